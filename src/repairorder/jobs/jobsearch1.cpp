/*
 * Shows a search window for workshop jobs and hands the chosen one back to the caller.
 * ChooseWorkshopJob builds the form, lets Preset fill it, may start a search and reads the current
 * row after the window closes with OK. Within the form, a changed filter goes through
 * FilterChanged, which closes the result set q_wkf, and refresh builds the SQL from the fields and
 * opens it again; the buttons follow from whether that set is open and has rows. m_filling holds
 * FilterChanged back during Preset. e_filter works apart from this and hides rows already loaded.
 */
#include "repairorder/jobs/jobsearch1.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "controls/zgrid.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString js1Text(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QLineEdit *js1Edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

TZDateEdit *js1Date(QWidget *parent, const char *name)
{
    auto *d = new TZDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

QDate js1DateOf(const TZDateEdit *d)
{
    // An empty field gives a null QDate. The cast lets Date() be called through a const pointer.
    return d->HasDateText() ? qiro::ToQDate(const_cast<TZDateEdit *>(d)->Date()) : QDate();
}

} // namespace

Tjob_search_1_frm::Tjob_search_1_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("job_search_1_frm"));
    setWindowTitle(js1Text(1004052, "Jobok"));
    q_wkf = std::make_unique<TZRpcClientDBQuery>();
    q_wkf->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_wkf.get());

    e_plate = js1Edit(this, "e_plate");
    e_vin = js1Edit(this, "e_vin");
    ce_payer = new TZComboEdit(this);
    ce_payer->setObjectName(QStringLiteral("ce_payer"));
    ce_owner = new TZComboEdit(this);
    ce_owner->setObjectName(QStringLiteral("ce_owner"));
    cdb_worktype = new QComboBox(this);
    cdb_worktype->setObjectName(QStringLiteral("cdb_worktype"));
    cdb_paytype = new QComboBox(this);
    cdb_paytype->setObjectName(QStringLiteral("cdb_paytype"));
    e_wkf_from = js1Edit(this, "e_wkf_from");
    e_wkf_to = js1Edit(this, "e_wkf_to");
    e_own_order = js1Edit(this, "e_own_order");
    e_damage = js1Edit(this, "e_damage");
    de_note_from = js1Date(this, "de_note_from");
    de_note_to = js1Date(this, "de_note_to");
    de_arrival_from = js1Date(this, "de_arrival_from");
    de_arrival_to = js1Date(this, "de_arrival_to");
    b_note_interval = WsButton(this, "b_note_interval", 0, QStringLiteral("&---"));
    b_arrival_interval = WsButton(this, "b_arrival_interval", 0, QStringLiteral("&---"));
    // The foremen (advisors) to look for, several at once.
    q_foremen = std::make_unique<TZRpcClientDBQuery>();
    q_foremen->SetSession(qiro::masterdata::RegisterSession());
    // Users without a display name are listed by user name, deleted ones are left out, and order
    // by 2 sorts by the shown text.
    q_foremen->SetSql({QStringLiteral("select user_id, coalesce(user_displayname, user_username) description from "
                                      "zsm_user where user_deleted_ind = 'N' order by 2")});
    m_foremenSource = std::make_unique<TDataSource>();
    m_foremenSource->SetDataSet(q_foremen.get());
    dbc_foremen = new TZDBCheckComboBox(this);
    dbc_foremen->setObjectName(QStringLiteral("dbc_foremen"));
    dbc_foremen->SetKeyField(QStringLiteral("USER_ID"));
    dbc_foremen->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_foremen->SetListSource(m_foremenSource.get());
    try {
        q_foremen->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    e_quick = js1Edit(this, "e_quick");
    chk_open = new QCheckBox(js1Text(0, "Csak nyitott munkák"), this);
    chk_open->setObjectName(QStringLiteral("chk_open"));
    chk_deferred = new QCheckBox(js1Text(0, "Csak halasztottak"), this);
    chk_deferred->setObjectName(QStringLiteral("chk_deferred"));
    chk_rejected = new QCheckBox(js1Text(0, "Csak elutasítottak"), this);
    chk_rejected->setObjectName(QStringLiteral("chk_rejected"));
    chk_checklist = new QCheckBox(js1Text(1012730, "Interaktív munkafelvételről átvett"), this);
    chk_checklist->setObjectName(QStringLiteral("chk_checklist"));
    e_filter = js1Edit(this, "e_filter");
    b_search = WsButton(this, "b_search", 1005305, QStringLiteral("Search"));
    b_workform = WsButton(this, "b_workform", 0, QStringLiteral("Munkalap"));
    b_akt_workform = WsButton(this, "b_akt_workform", 0, QStringLiteral("Aktuális munkalap"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("OK"));
    b_cancel = WsButton(this, "b_cancel", -103, QStringLiteral("&Mégsem"));

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One entry gives one column, in this order. refresh and ApplyRowFilter look columns up by
    // these field names and skip a name they do not find, so a rename here must be made there too.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"LIC_PLATE_NUM", 1000842, "Rendszám"},
                   {"MODELL", 0, "Modell"},
                   {"COLOUR", 0, "Szín"},
                   {"CUS_NAME", 0, "Partner"},
                   {"WORKFORM_NUMBER", 0, "Munkalap szám"},
                   {"DESCRIPTION", 1004052, "Jobok"},
                   {"WORKTYPE", 1011478, "Szerviz kategória"},
                   {"CRE_DATE", 1000293, "Dátum"},
                   {"ADVISOR", 0, "Munkafelvevő"},
                   {"CLOSE_DATE", 0, "Zárás dátuma"},
                   {"DEFERRED_DATE", 0, "Elhalasztva:"},
                   {"DEFERRED_REASON", 0, "Halsaztás oka"},
                   {"AKT_WORKFORM", 0, "Aktuális munkalap"},
                   {"DENIAL_REASON", 0, "Elutasítás oka"},
                   {"FROM_CHECKLIST", 0, "Interaktív munkafelvételről átvett"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(js1Text(c.id, c.caption));
    }
    tv->SetDataSource(m_source.get());

    auto *filters = new QGridLayout;
    int row = 0;
    // Adds a captioned line of one or two fields and steps row on, so a widget added afterwards to
    // the same line has to use row - 1.
    const auto pair = [&](const char *caption, QWidget *a, QWidget *b = nullptr) {
        filters->addWidget(new QLabel(js1Text(0, caption), this), row, 0);
        filters->addWidget(a, row, 1);
        if (b)
            filters->addWidget(b, row, 2);
        ++row;
    };
    pair("Rendszám / alvázszám", e_plate, e_vin);
    pair("Fizető / üzembentartó", ce_payer, ce_owner);
    pair("Javítás típusa / fizetési mód", cdb_worktype, cdb_paytype);
    pair("Munkalap szám", e_wkf_from, e_wkf_to);
    pair("Saját rendelésszám / kárszám", e_own_order, e_damage);
    pair("Munkafelvevők", dbc_foremen);
    pair("Feljegyzés dátuma", de_note_from, de_note_to);
    // The note dates went in at row 6 and row is now 7, so row - 1 puts the button beside them.
    filters->addWidget(b_note_interval, row - 1, 3);
    pair("Gépkocsi beérkezése", de_arrival_from, de_arrival_to);
    filters->addWidget(b_arrival_interval, row - 1, 3);
    pair("Gyors keresés", e_quick);
    auto *states = new QHBoxLayout;
    for (QCheckBox *c : {chk_open, chk_deferred, chk_rejected, chk_checklist})
        states->addWidget(c);
    filters->addLayout(states, row++, 0, 1, 3);
    auto *filterRow = new QHBoxLayout;
    auto *filterLabel = new QLabel(js1Text(0, "&Szűrés"), this);
    filterLabel->setBuddy(e_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(e_filter, 1);
    filterRow->addWidget(b_search);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_workform);
    buttons->addWidget(b_akt_workform);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addLayout(filterRow);
    main->addWidget(tv, 1);
    main->addLayout(buttons);

    // The combos are filled before their signals are connected below, so filling them does not
    // count as a changed filter.
    JobFillCombo(cdb_worktype, JobLookupRows(QStringLiteral("get_work_type")), {"WORKTYPE_ID", "ID"},
                 {"WORKTYPENAME", "DESCRIPTION"});
    JobFillCombo(cdb_paytype, JobLookupRows(QStringLiteral("get_workform_paytype")), {"WPTYPE_ID", "ID"},
                 {"WPTYPENAME", "DESCRIPTION"});

    // textEdited comes from typing and not from setText, so the handlers below can write these
    // fields without calling FilterChanged again.
    for (QLineEdit *e : {e_plate, e_vin, e_wkf_from, e_wkf_to, e_own_order, e_damage})
        connect(e, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    for (QLineEdit *e : {e_plate, e_vin})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
            // setText moves the cursor to the end; putting it back lets the user correct a letter
            // in the middle.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    // A single number is a range of one: what is typed in the from field replaces the to field,
    // also when that was filled before.
    connect(e_wkf_from, &QLineEdit::textEdited, this, [this](const QString &t) { e_wkf_to->setText(t); });
    for (TZDateEdit *d : {de_note_from, de_note_to, de_arrival_from, de_arrival_to})
        connect(d, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
    // A "from" date typed is the "to" date too, until that is changed; a period chosen in
    // the interval dialog sets both.
    for (const auto &range : {std::pair{de_note_from, de_note_to}, std::pair{de_arrival_from, de_arrival_to}})
        connect(range.first, &QLineEdit::textChanged, this, [this, to = range.second](const QString &text) {
            if (!m_settingInterval)
                to->setText(text);
        });
    const auto interval = [this](const char *title, TZDateEdit *from, TZDateEdit *to, int &preset) {
        // While the flag is up, a from date set by the dialog is not copied over the to date.
        // FilterChanged runs afterwards whether or not the dialog changed anything.
        m_settingInterval = true;
        ShowDateIntervalDialog(js1Text(0, title), from, to, preset);
        m_settingInterval = false;
        FilterChanged();
    };
    connect(b_note_interval, &QPushButton::clicked, this,
            [this, interval] { interval("Feljegyzés dátuma", de_note_from, de_note_to, m_notePreset); });
    connect(b_arrival_interval, &QPushButton::clicked, this,
            [this, interval] { interval("Gépkocsi beérkezése", de_arrival_from, de_arrival_to, m_arrivalPreset); });
    connect(dbc_foremen, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { FilterChanged(); });
    connect(dbc_foremen, &TZDBLookupControl::OnKeyValueChanged, this, [this] { FilterChanged(); });
    for (QComboBox *c : {cdb_worktype, cdb_paytype})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { FilterChanged(); });
    for (QCheckBox *c : {chk_open, chk_deferred, chk_rejected})
        connect(c, &QCheckBox::toggled, this, [this, c] { StateToggled(c); });
    connect(chk_checklist, &QCheckBox::toggled, this, [this] { FilterChanged(); });
    const auto customer = [this](TZComboEdit *edit, int &id) {
        // The chooser works on a copy, so the stored id changes when it returns true and not
        // before.
        int chosen = id;
        if (ChooseCustomer(chosen, edit, nullptr, nullptr, false, false))
            id = chosen;
        FilterChanged();
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    // The pairs carry pointers to the member ids, so the lambdas write into the form itself and
    // not into a loop copy.
    for (const auto &[edit, id] : {std::pair{ce_payer, &m_payerId}, std::pair{ce_owner, &m_ownerId}}) {
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [customer, edit, id] { customer(edit, *id); });
        // A typed name is a search: long enough it opens the chooser by itself.
        connect(edit, &QLineEdit::textEdited, this, [this, customer, edit, id, autoChars] {
            *id = 0;
            // The id was cleared just before: an edited name no longer stands for the customer
            // chosen earlier. With auto_cussearch_char at 4, the fourth letter opens the chooser;
            // at 0 typing does not open it.
            FilterChanged();
            if (autoChars > 0 && edit->text().size() >= autoChars)
                customer(edit, *id);
        });
        // A name left without its customer is chosen on leaving, unless the search is cancelled.
        connect(edit, &QLineEdit::editingFinished, this, [this, customer, edit, id] {
            // Nothing is asked while Preset fills, when a customer is already known, when the
            // field is empty, or when focus went to the cancel button, where a chooser would get
            // in the way of closing.
            if (m_filling || *id > 0 || edit->text().trimmed().isEmpty() || QApplication::focusWidget() == b_cancel)
                return;
            customer(edit, *id);
        });
    }
    // Delete empties a list's choice, as a new filter.
    for (QComboBox *c : {cdb_worktype, cdb_paytype})
        c->installEventFilter(this);
    e_quick->installEventFilter(this);
    connect(e_quick, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typing here also narrows the loaded rows at once through e_filter. Then
        // JobSearch1TypingTriggers decides between a new limited search and merely closing the old
        // results.
        e_filter->setText(t);
        if (JobSearch1TypingTriggers(t))
            refresh(true);
        else
            FilterChanged();
    });
    connect(e_filter, &QLineEdit::textChanged, this, [this] { ApplyRowFilter(); });
    connect(b_search, &QPushButton::clicked, this, [this] {
        refresh(false);
        tv->setFocus();
    });
    connect(b_workform, &QPushButton::clicked, this, [this] {
        OpenWorkform(Current("WKF_ID").toInt());
        tv->setFocus();
    });
    connect(b_akt_workform, &QPushButton::clicked, this, [this] { OpenWorkform(Current("AKT_WKF_ID").toInt()); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // With m_browse set the OK button is hidden, so a double click opens the repair order;
        // otherwise it accepts the row. A disabled button makes it do nothing.
        if (m_browse) {
            if (b_workform->isEnabled())
                b_workform->click();
        } else if (b_ok->isEnabled()) {
            b_ok->click();
        }
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

Tjob_search_1_frm::~Tjob_search_1_frm() = default;

// Sees the keys of the two combos and the quick search before they do; true keeps a handled key
// from them, and everything else goes to TZForm.
bool Tjob_search_1_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (key == Qt::Key_Delete && (combo == cdb_worktype || combo == cdb_paytype)) {
            // findData gives -1 when no entry has 0 as its data; max then falls back to the first
            // entry. FilterChanged is called by hand because Qt sends no index change if that
            // entry was already current.
            combo->setCurrentIndex(std::max(0, combo->findData(0)));
            FilterChanged();
            return true;
        }
        // Down from the quick search goes into the rows it found.
        if (key == Qt::Key_Down && watched == e_quick && q_wkf->Active()) {
            tv->setFocus();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tjob_search_1_frm::Preset(const TWorkshopJobChoice &c)
{
    // The checkbox and combo signals are live here, so m_filling makes FilterChanged return at
    // once. The state flags are tested in order: with onlyOpen and onlyDeferred both set, open
    // wins.
    m_filling = true;
    if (c.onlyOpen)
        chk_open->setChecked(true);
    else if (c.onlyDeferred)
        chk_deferred->setChecked(true);
    else if (c.onlyRejected)
        chk_rejected->setChecked(true);
    m_browse = c.browse;
    m_hideCopied = c.hideCopied;
    b_ok->setVisible(!c.browse);
    e_plate->setText(c.plate.toUpper());
    e_vin->setText(c.vin.toUpper());
    ce_payer->setText(c.payerText);
    ce_owner->setText(c.ownerText);
    // refresh searches by these ids and not by the names set above, so a name without its id does
    // not narrow the search.
    m_payerId = c.customerId;
    m_ownerId = c.ownerId;
    e_quick->setText(c.quickSearchText);
    JobSelect(cdb_worktype, c.workTypeId);
    JobSelect(cdb_paytype, c.payTypeId);
    tv->SetMultiSelect(c.multiple);
    if (c.foremanId > 0)
        CheckComboSelectKeys(dbc_foremen, QString::number(c.foremanId), QStringLiteral(","), true);
    m_filling = false;
}

QVariant Tjob_search_1_frm::Current(const char *field) const
{
    return JobFieldValue(q_wkf.get(), field);
}

int Tjob_search_1_frm::RowCount() const
{
    // A closed set counts as empty, which is how the buttons and ChooseWorkshopJob notice that
    // there is no valid result.
    return q_wkf->Active() ? q_wkf->RecordCount() : 0;
}

int Tjob_search_1_frm::CurrentJobId() const
{
    return Current("JOB_ID").toInt();
}

QString Tjob_search_1_frm::CurrentDescription() const
{
    return Current("DESCRIPTION").toString();
}

QString Tjob_search_1_frm::CurrentNumberAndPlate() const
{
    return Current("WORKFORM_NUMBER").toString() + QStringLiteral(" - ") + Current("LIC_PLATE_NUM").toString();
}

QList<int> Tjob_search_1_frm::SelectedJobIds() const
{
    QList<int> ids;
    for (int row : tv->SelectedRows()) {
        const int position = tv->RowPosition(row);
        if (position < 0)
            continue;
        // RowPosition counts from 0 and record numbers from 1, so position 4 is record 5. This
        // moves the current record, so Current answers for the last row visited here afterwards.
        q_wkf->SetRecNo(position + 1);
        ids << CurrentJobId();
    }
    return ids;
}

void Tjob_search_1_frm::FilterChanged()
{
    if (m_filling)
        return;
    // The rows no longer match the fields, so the set is closed: no job can be accepted from it
    // until refresh has run again.
    q_wkf->SetActive(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_ok->setEnabled(false);
    UpdateButtons();
}

void Tjob_search_1_frm::StateToggled(QCheckBox *box)
{
    if (box->isChecked()) {
        for (QCheckBox *other : {chk_open, chk_deferred, chk_rejected})
            if (other != box) {
                // The other boxes are cleared silently, otherwise unticking one would run
                // StateToggled and FilterChanged again. Ticking deferred while open is ticked
                // leaves deferred alone ticked, with one FilterChanged. chk_checklist is not part
                // of this group and combines with any state.
                const QSignalBlocker block(other);
                other->setChecked(false);
            }
    }
    FilterChanged();
}

// Runs the search with the current fields. byTyping marks a search started by typing in the quick
// field, which gets a row limit; the search button asks without one.
void Tjob_search_1_frm::refresh(bool byTyping)
{
    TJobSearch1Filter f;
    f.plate = e_plate->text();
    f.vin = e_vin->text();
    f.payerId = m_payerId;
    f.ownerId = m_ownerId;
    f.workTypeId = JobComboId(cdb_worktype);
    f.payTypeId = JobComboId(cdb_paytype);
    f.fromChecklist = chk_checklist->isChecked();
    f.state = chk_open->isChecked()       ? TJobSearchState::Open
              : chk_deferred->isChecked() ? TJobSearchState::Deferred
              : chk_rejected->isChecked() ? TJobSearchState::Rejected
                                          : TJobSearchState::All;
    f.hideCopied = m_hideCopied;
    f.ownOrderNo = e_own_order->text();
    f.damageNo = e_damage->text();
    for (const QString &key : CheckComboSelectedKeys(dbc_foremen))
        if (key.toInt() > 0)
            f.foremen << key.toInt();
    f.noteFrom = js1DateOf(de_note_from);
    f.noteTo = js1DateOf(de_note_to);
    f.arrivalFrom = js1DateOf(de_arrival_from);
    f.arrivalTo = js1DateOf(de_arrival_to);
    Tdata_mod *dm = Tdata_mod::Instance();
    // An empty number is accepted and leaves its filter fields at their defaults. One that cannot
    // be split, or no data module to split it, ends refresh before the query is touched.
    const auto split = [dm](QLineEdit *e, QString &prefix, int &year, int &serial) {
        if (e->text().trimmed().isEmpty())
            return true;
        return dm && dm->SplitVoucherNumber(e->text().trimmed(), prefix, year, serial, true);
    };
    if (!split(e_wkf_from, f.numberFromPrefix, f.numberFromYear, f.numberFromSerial) ||
        !split(e_wkf_to, f.numberToPrefix, f.numberToYear, f.numberToSerial))
        return;
    f.quickSearch = e_quick->text();
    f.languageId = WsLangId();
    // The limit comes from the height of the grid's visible area, with the row height held at 1 or
    // more.
    if (byTyping)
        f.rowLimit = JobSearch1RowsThatFit(tv->viewport()->height(), std::max(1, tv->verticalHeader()->defaultSectionSize()));
    const TJobSearch1Sql sql = BuildJobSearch1Sql(f);
    q_wkf->SetActive(false);
    q_wkf->SetSql({sql.sql});
    for (const auto &p : sql.params) {
        qiro::Param *param = q_wkf->ParamByName(p.first);
        param->dataType = qiro::ParamDataTypeOf(p.second);
        param->value = p.second;
    }
    try {
        q_wkf->SetActive(true);
    } catch (const std::exception &e) {
        // The window stays with its filters; the reason is shown as every server error.
        WsShowError(this, e);
        return;
    }
    const bool deferred = f.state == TJobSearchState::Deferred;
    const bool rejected = f.state == TJobSearchState::Rejected;
    const auto show = [this](const char *field, bool visible) {
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(field)))
            c->SetVisible(visible);
    };
    // The columns follow the state searched for, and are set after each successful search so that
    // those of the previous one disappear: CLOSE_DATE shows for deferred and rejected jobs,
    // AKT_WORKFORM just for deferred ones.
    show("CLOSE_DATE", deferred || rejected);
    show("DEFERRED_DATE", deferred);
    show("DEFERRED_REASON", deferred);
    show("AKT_WORKFORM", deferred);
    show("DENIAL_REASON", rejected);
    // A typed search that reached its limit may have left rows out, so the button stays usable for
    // a full one. With a limit of 20, 20 rows keep it enabled, 19 disable it and make OK the
    // default.
    b_search->setEnabled(byTyping && f.rowLimit > 0 && RowCount() >= f.rowLimit);
    b_ok->setEnabled(RowCount() > 0);
    if (!b_search->isEnabled())
        b_ok->setDefault(true);
    ApplyRowFilter();
    UpdateButtons();
}

void Tjob_search_1_frm::ApplyRowFilter()
{
    const QString text = e_filter->text();
    for (int row = 0; row < tv->RowCount(); ++row) {
        QStringList texts;
        for (const char *field : {"LIC_PLATE_NUM", "MODELL", "COLOUR", "CUS_NAME", "WORKFORM_NUMBER", "DESCRIPTION"})
            if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(field)))
                texts << tv->CellText(row, c->Index());
        // Hiding touches the view alone; the form's RowCount still counts the hidden records.
        tv->setRowHidden(row, !JobSearch1RowMatches(texts, text));
    }
}

void Tjob_search_1_frm::UpdateButtons()
{
    // The current row is not read while there are no rows. A row whose AKT_WKF_ID is null or 0
    // disables that button.
    const bool rows = RowCount() > 0;
    b_workform->setEnabled(rows && Current("WKF_ID").toInt() > 0);
    b_akt_workform->setEnabled(rows && Current("AKT_WKF_ID").toInt() > 0);
}

void Tjob_search_1_frm::OpenWorkform(int wkfId)
{
    if (wkfId <= 0)
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = wkfId;
    TNeighbourServices::OpenWorkform(request);
}

// Returns the id of the chosen job, or 0 when the window is cancelled or has no rows. The other
// results go back through choice.
int ChooseWorkshopJob(TWorkshopJobChoice &choice)
{
    Tjob_search_1_frm w(choice.owner ? choice.owner : QApplication::activeWindow());
    w.Preset(choice);
    if (choice.searchAtOnce) {
        w.refresh(false);
        if (!choice.noticeText.isEmpty()) {
            // With a notice text the window opens just when there is something to show: no rows
            // return 0 without opening it. Without a notice it opens even when empty.
            if (w.RowCount() == 0)
                return 0;
            WsMessage(0, choice.noticeText);
        }
    } else if (choice.searchAtShow || !choice.plate.isEmpty() || !choice.vin.isEmpty() || choice.customerId > 0 ||
               choice.ownerId > 0) {
        // exec has not started yet; a zero timer runs the click once its event loop does, so the
        // search happens with the window shown. Bound to w, it is dropped if w is gone.
        QTimer::singleShot(0, &w, [&w] { w.b_search->click(); });
    }
    w.e_quick->setFocus();
    w.e_quick->setCursorPosition(w.e_quick->text().length());
    if (w.exec() != QDialog::Accepted || w.RowCount() == 0)
        return 0;
    // These are read first: SelectedJobIds moves the current record, and the job id, description
    // and number could then belong to another row.
    const int job = w.CurrentJobId();
    choice.description = w.CurrentDescription();
    choice.repairOrderNumber = w.CurrentNumberAndPlate();
    if (choice.multiple)
        choice.chosen = w.SelectedJobIds();
    return job;
}
