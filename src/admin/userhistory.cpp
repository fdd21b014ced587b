/*
 * Builds the windows that list a worker's record changes, merges and logins, each a filter bar
 * over a read-only grid. TUserHistoryForm holds the shared filters, the search and the saved
 * criteria, while the derived windows supply the SQL text, the fields and extra parameters. A
 * search asks sqlText for the statement and the names of the parameters it used, binds those, lets
 * bindExtra add its own and opens m_query, which feeds the grid through m_source. m_fields drives
 * both the grid columns and the select list, so new fields need a new search. Editing a filter by
 * hand closes the query, so rows found under older conditions do not stay on screen.
 */
#include "admin/userhistory.h"

#include "admin/worker.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/zdateutils.h"

namespace {

// Every field of the change history; the ones marked false are offered, not shown at first.
const QList<TUserHistoryForm::Field> changeFields = {
    // Always selected by the query itself.
    {"CHRONOLOGICAL_ORDER", "Időrendi sorrend", -30000, "tbl.ID"},
    {"RECORD_MODIFY_DATE", "Módosítás dátum", 4000189, "tbl.RECORD_MODIFY_DATE"},
    {"RECORD_MODIFY_USER_NAME", "Módosító ügyintéző", 4000190, "tbl.RECORD_MODIFY_USER_NAME"},
    {"RECORD_MODIFY_SITE_NAME", "Módosító telephely név", 4000191,
     "GET_SITE_NAME_BY_CODE(tbl.RECORD_MODIFY_SITE_CODE)"},
    {"RECORD_MODIFY_SITE_CODE", "Módosító telephely kód", 4000192, "tbl.RECORD_MODIFY_SITE_CODE", false},
    {"RECORD_CREATE_DATE", "Rögzítés dátum", 4000193, "tbl.RECORD_CREATE_DATE"},
    {"RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző", 4000194, "tbl.RECORD_CREATE_USER_NAME"},
    {"RECORD_CREATE_SITE_NAME", "Rögzítő telephely név", 4000195,
     "GET_SITE_NAME_BY_CODE(tbl.RECORD_CREATE_SITE_CODE)", false},
    {"RECORD_CREATE_SITE_CODE", "Rögzítő telephely kód", 4000196, "tbl.RECORD_CREATE_SITE_CODE", false},
    {"MERGED", "Összevezetett rekord", 4000266, "decode(tbl.MERGED, null, 'N', 'Y')", false, 'c'},
    {"MERGED_DATE", "Összevezetés dátum", 4000260, "tbl.MERGED_DATE", false},
    {"TITLE", "Titulus", 4000198, "paramsname('CUS_TITLE', :plang_id, tbl.TITLE_ID)"},
    {"NAME", "Név", 4000199, "tbl.NAME"},
    {"POSTCODE", "Irányítószám", 4000200, "tbl.POSTCODE"},
    {"CITY", "Város", 4000201, "tbl.CITY"},
    {"ADDRESS", "Cím", 4000202, "tbl.ADDRESS"},
    {"PHONE", "Telefon", 4000205, "tbl.PHONE"},
    {"MOBILE", "Mobil", 4000206, "tbl.MOBILE"},
    {"FAX", "Telefax", 4000207, "tbl.FAX"},
    {"EMAIL", "E-mail", 4000208, "tbl.EMAIL"},
    {"POSITION", "Beosztás", 4000225, "tbl.POSITION", false},
    // The wage type by its name (the names are bound: see bindExtra).
    {"BERTYPE", "Bér típus", 4000267,
     "decode(to_char(tbl.BERTYPE), '2', :pbertype2, '3', :pbertype3, :pbertype1)", false},
    {"HOURBER", "Órabér", 4000268, "tbl.HOURBER", false, 'a'},
    {"TELJBER", "Teljesítménybér", 4000269, "tbl.TELJBER", false, 'a'},
    {"SERVICE_MIN_MARGIN", "Raktár / Szerviz - Minimum nyereség (%)", 4000270, "tbl.min_margin", false, 'a'},
    {"MAX_DEADLINE", "Raktár / Szerviz - Maximum fizetési határidő (nap)", 4000271, "tbl.MAX_DEADLINE", false,
     'a'},
    {"MAX_DISCOUNT", "Raktár / Szerviz - Maximum engedmény (%)", 4000272, "tbl.MAX_DISCOUNT", false, 'a'},
    {"UGK_MAX_DISCOUNT_PERCENT", "UGK - Maximum engedmény (%)", 4000273, "tbl.UGK_MAX_DISCOUNT_PERCENT",
     false, 'a'},
    {"UGK_MAX_RESERVING_DAY", "UGK - Maximum foglalás (nap)", 4000274, "tbl.UGK_MAX_RESERVING_DAY", false,
     'a'},
    {"SERIAL_CARDCODE", "Kártya kód", 4000275, "tbl.SERIAL_CARDCODE", false},
    {"SKILL", "Szakértelem", 4000277, "paramsname('LABOUR_SKILL', :plang_id, tbl.SKILL_ID)", false},
    {"SIGNATURE", "Aláírás", 4000278,
     "(select p.picturename from biz_form_picture_name p where p.pictureid = tbl.SIGNATURE_ID)", false},
    {"AGAZAT", "Üzletág", 4000279, "paramsname('AGAZAT', :plang_id, tbl.AGAZAT_ID)", false},
    {"STARTTIME", "Feladat naptár - Kezdő dátum", 4000280, "tbl.STARTTIME", false},
    {"ENDTIME", "Feladat naptár - Záró dátum", 4000281, "tbl.ENDTIME", false},
    {"TIMESCALE", "Feladat naptár - Idő beosztás", 4000282, "tbl.TIMESCALE", false, 'a'},
    {"BEGIN_STATE", "Státusz kezdete", 4000283, "tbl.BEGIN_STATE"},
    {"END_STATE", "Státusz vége", 4000284, "tbl.END_STATE"},
    {"ENABLED", "Engedélyezett", 4000285, "decode(tbl.ENABLED, null, 'N', 'Y')", true, 'c'},
    {"DELETED", "Törölt", 4000256, "decode(tbl.DELETED, null, 'N', 'Y')", true, 'c'},
    {"PERSON_NUMBER", "Szem.szám", 2102021, "tbl.PERSON_NUMBER"},
    // No column of the history holds the workstation yet.
    {"TERMINAL", "Terminál", 1000893, "NULL"},
};

// Keeps the order of changeFields, which puts CHRONOLOGICAL_ORDER in the first column;
// sortFirstVisibleColumn then sorts by it as long as no other sort or column layout has been
// applied.
QList<TUserHistoryForm::Field> defaultChangeFields()
{
    QList<TUserHistoryForm::Field> out;
    for (const TUserHistoryForm::Field &f : changeFields)
        if (f.byDefault)
            out << f;
    return out;
}

// The key of a field is both its alias in the select list and the field name of its grid column,
// so it has to be a valid SQL identifier and unique within its list. The expressions refer to the
// table by the alias tbl, which each sqlText must therefore keep.
const QList<TUserHistoryForm::Field> mergeFields = {
    {"RECORD_CREATE_DATE", "Összevezetés dátum", 4000260, "tbl.RECORD_CREATE_DATE"},
    {"RECORD_CREATE_USER_NAME", "Összevezető ügyintéző", 4000261, "tbl.RECORD_CREATE_USER_NAME"},
    {"RECORD_CREATE_SITE_NAME", "Összevezető telephely név", 4000262,
     "GET_SITE_NAME_BY_CODE(tbl.RECORD_CREATE_SITE_CODE)"},
    {"RECORD_CREATE_SITE_CODE", "Összevezető telephely kód", 4000263, "tbl.RECORD_CREATE_SITE_CODE"},
    {"SOURCE_NAME", "Összevezetés (mit)", 4000264, "tbl.OLD_USR_NAME"},
    {"TARGET_NAME", "Összevezetés (mire)", 4000265, "tbl.NEW_USR_NAME"},
};

// A date field's day, null when empty or not a date.
QDate historyDate(TZDateEdit *e)
{
    const TDateTime d = e->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

} // namespace

// A nonzero workerId ties the window to that worker: the name field and its chooser button are
// disabled, and showEvent starts the first search by itself. With 0 the user picks the worker
// here. The base creates no grid columns; the derived constructors do that.
TUserHistoryForm::TUserHistoryForm(QWidget *owner, const QString &name, int captionId, const QString &caption,
                                   int workerId, const QString &workerName)
    : TZForm(owner), m_workerId(workerId)
{
    SetName(name);
    setWindowTitle(GetLangText(captionId, caption));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_query->SetSession(dm->GetAppSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    e_worker = new TZEdit(this);
    e_worker->setObjectName(QStringLiteral("e_worker"));
    e_worker->setText(workerName);
    e_worker->setEnabled(workerId == 0);
    b_worker = new TZButton(QStringLiteral("..."), this);
    b_worker->setObjectName(QStringLiteral("b_worker"));
    b_worker->setEnabled(workerId == 0);
    e_modifier = new TZEdit(this);
    e_modifier->setObjectName(QStringLiteral("e_modifier"));
    b_modifier = new TZButton(QStringLiteral("..."), this);
    b_modifier->setObjectName(QStringLiteral("b_modifier"));
    b_modifier->setAutoDefault(false);
    e_date_from = new TZDateEdit(this);
    e_date_from->setObjectName(QStringLiteral("e_date_from"));
    e_date_to = new TZDateEdit(this);
    e_date_to->setObjectName(QStringLiteral("e_date_to"));
    b_date_interval = new TZButton(QStringLiteral("&---"), this);
    b_date_interval->setObjectName(QStringLiteral("b_date_interval"));
    b_date_interval->setAutoDefault(false);
    cb_merged = new QCheckBox(GetLangText(4000185, QStringLiteral("Összevezetett rekordok napója is")), this);
    cb_merged->setObjectName(QStringLiteral("cb_merged"));
    cb_merge_cells = new QCheckBox(GetLangText(2205257, QStringLiteral("Azonos cellák összevonása")), this);
    cb_merge_cells->setObjectName(QStringLiteral("cb_merge_cells"));
    btn_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    btn_search->setObjectName(QStringLiteral("btn_search"));
    // Enter in a filter field starts the search. Buttons such as b_print have autoDefault switched
    // off so that giving them the focus does not make them the default instead.
    btn_search->setDefault(true);
    b_sscsave = new TZButton(GetLangText(1002285, QStringLiteral("Feltétel &mentése")), this);
    b_sscsave->setObjectName(QStringLiteral("b_sscsave"));
    btn_feltetelek = new TZButton(GetLangText(1002286, QStringLiteral("Feltételek...")), this);
    btn_feltetelek->setObjectName(QStringLiteral("btn_feltetelek"));
    b_criteria_delete = new TZButton(GetLangText(2102015, QStringLiteral("Feltételek törlése")), this);
    b_criteria_delete->setObjectName(QStringLiteral("b_criteria_delete"));
    // The buttons for saved criteria stay hidden until enableCriteria shows them, so a window that
    // does not call it, like the login history, does not offer them.
    for (TZButton *b : {b_sscsave, btn_feltetelek, b_criteria_delete}) {
        b->setAutoDefault(false);
        b->setVisible(false);
    }
    b_print = new TZButton(GetLangText(1010063, QStringLiteral("Nyomtatás")), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_print->setAutoDefault(false);
    b_export = new TZButton(GetLangText(2204459, QStringLiteral("Export")), this);
    b_export->setObjectName(QStringLiteral("b_export"));
    b_export->setAutoDefault(false);
    b_close = new TZButton(GetLangText(-104, QStringLiteral("&Kilép")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetDataSource(m_source.get());

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(GetLangText(4000286, QStringLiteral("Dolgozó / Felhasználó")), this), 0, 0);
    auto *worker = new QHBoxLayout;
    worker->addWidget(e_worker, 1);
    worker->addWidget(b_worker);
    filters->addLayout(worker, 0, 1);
    // TfrmUserHistoryLogins replaces the content of cells (0,2) and (0,3), so this label and the
    // field beside it cannot be moved without changing that constructor as well.
    m_secondLabel = new QLabel(GetLangText(4000183, QStringLiteral("Módosító ügyintéző")), this);
    filters->addWidget(m_secondLabel, 0, 2);
    auto *modifier = new QHBoxLayout;
    modifier->addWidget(e_modifier, 1);
    modifier->addWidget(b_modifier);
    filters->addLayout(modifier, 0, 3);
    m_dateLabel = new QLabel(GetLangText(4000184, QStringLiteral("Módosítás dátum")), this);
    filters->addWidget(m_dateLabel, 1, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(e_date_from);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(e_date_to);
    dates->addWidget(b_date_interval);
    filters->addLayout(dates, 1, 1);
    filters->addWidget(cb_merged, 1, 2);
    filters->addWidget(cb_merge_cells, 1, 3);
    filters->addWidget(btn_search, 1, 4);
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(b_sscsave);
    criteria->addWidget(btn_feltetelek);
    criteria->addWidget(b_criteria_delete);
    filters->addLayout(criteria, 0, 4);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b_print);
    bottom->addWidget(b_export);
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    // The order matters to derived windows: TfrmUserHistory inserts its field list at index 1,
    // between filters and grid, and TfrmUserHistoryLogins finds the filter grid as item 0.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv, 1);
    layout->addLayout(bottom);
    resize(1000, 560);

    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    // Printing and exporting share one dialog call and differ only in the last two flags. Title
    // and subtitle are worked out at the click, so they describe the filters as they stand then.
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), Subtitle(), true, false); });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), Subtitle(), false, true); });
    connect(cb_merge_cells, &QCheckBox::toggled, this, [this](bool on) { MergeCells(on); });
    connect(b_worker, &QPushButton::clicked, this, [this] { chooseWorkerInto(e_worker, &m_workerId); });
    connect(b_modifier, &QPushButton::clicked, this, [this] { chooseWorkerInto(e_modifier, &m_modifierId); });
    // A key of 0 means that the name was typed and not chosen. Qt emits textEdited for the user's
    // typing only, not for setText, so chooseWorkerInto and applySet can fill the field without
    // losing the key.
    connect(e_modifier, &QLineEdit::textEdited, this, [this] {
        m_modifierId = 0;
        m_query->Close();
    });
    // The statements filter by m_workerId and not by this text, so the key has to go as soon as
    // the name is edited; otherwise the search would list one worker under another one's name.
    connect(e_worker, &QLineEdit::textEdited, this, [this] {
        m_workerId = 0;
        m_query->Close();
    });
    // Leaving a name that was typed but not chosen opens the chooser with it; the
    // fields' own buttons are no tab stops, as a button inside a field is not.
    b_worker->setFocusPolicy(Qt::ClickFocus);
    b_modifier->setFocusPolicy(Qt::ClickFocus);
    e_worker->installEventFilter(this);
    e_modifier->installEventFilter(this);
    // Typed dates are no preset any more.
    for (TZDateEdit *e : {e_date_from, e_date_to})
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_datePreset = -1;
            m_query->Close();
        });
    // The rows are dropped only when the dialog reports a change; a cancelled dialog leaves the
    // result on screen.
    connect(b_date_interval, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(m_dateLabel->text(), e_date_from, e_date_to, m_datePreset))
            m_query->Close();
    });
    connect(cb_merged, &QCheckBox::toggled, this, [this] { m_query->Close(); });
}

TUserHistoryForm::~TUserHistoryForm() = default;

// Opens the chooser with the text of the field and stores name and key together, so the two stay
// in step. An id of 0 means that nothing was chosen, and then the field, the key and the open
// result remain as they were.
void TUserHistoryForm::chooseWorkerInto(TZEdit *edit, int *key)
{
    // Opening the chooser takes the focus from the field; the flag keeps eventFilter from queuing
    // a second chooser for that. The rollback restores it on every way out, an exception included.
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    QString name;
    const int id =
        ChooseWorker(0, edit->text(), true, true, &name, nullptr, nullptr, false, true, 0, QString());
    if (id != 0) {
        *key = id;
        edit->setText(name);
        m_query->Close();
    }
}

// Watches the two name fields for losing the focus while they hold a typed but unresolved name.
// The event itself is never swallowed: the result is that of the base class.
bool TUserHistoryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_choosing && (watched == e_worker || watched == e_modifier)) {
        auto *edit = static_cast<TZEdit *>(watched);
        // Points at a member of the form, so the queued call below can still use it after this
        // function has returned.
        int *key = edit == e_worker ? &m_workerId : &m_modifierId;
        TZButton *own = edit == e_worker ? b_worker : b_modifier;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Not when the window itself lost the focus, nor when the field's own button
        // takes it: that opens the chooser anyway.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && edit->isEnabled() &&
            *key == 0 && !edit->text().trimmed().isEmpty() && QApplication::focusWidget() != own)
            QMetaObject::invokeMethod(
                this,
                [this, edit, key] {
                    // Not after the window was closed by the click that took the focus.
                    if (isVisible() && *key == 0 && !edit->text().trimmed().isEmpty())
                        chooseWorkerInto(edit, key);
                },
                Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

// Preset -1 stands for typed dates and leaves the fields alone. Other values are applied, but a
// negative one is not remembered: -2, passed by b_criteria_deleteClick, goes to
// ApplyDateIntervalPreset and then m_datePreset becomes -1, while 0 is applied and stays 0.
void TUserHistoryForm::setDatePreset(int preset)
{
    if (preset == -1)
        return;
    m_datePreset = preset;
    ApplyDateIntervalPreset(e_date_from, e_date_to, preset);
    if (preset < 0)
        m_datePreset = -1;
}

// Throws away all columns and creates new ones, so widths, sorting, visibility and cell merging
// set on the old columns are lost. Callers that need them must apply them again afterwards, as
// applySet does with the saved layout and ChooseFields with the merging.
void TUserHistoryForm::setFields(const QList<Field> &fields)
{
    m_fields = fields;
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(tv->ColumnCount() - 1));
    for (const Field &f : fields) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(QString::fromLatin1(f.key));
        c->SetCaption(GetLangText(f.textId, QString::fromUtf8(f.caption)));
        // Kind 'a' is a number with two decimals and grouped thousands: 1234.5 shows as 1,234.50
        // where the comma is the separator. Kind 'c' is a check box over an expression that yields
        // 'Y' or 'N'. Other kinds keep the plain column.
        if (f.kind == 'a') {
            c->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
            c->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        } else if (f.kind == 'c') {
            c->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
        }
    }
}

void TUserHistoryForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can receive several show events, so the flag limits the automatic search to the
    // first. It is queued so that the window is up before the wait window or a message appears
    // over it.
    if (!m_searchedOnShow && m_workerId != 0) {
        m_searchedOnShow = true;
        QMetaObject::invokeMethod(this, [this] { Search(); }, Qt::QueuedConnection);
    }
}

// Returns true only when rows were found. Without fields, without a required worker, after a
// failed query or with an empty result it tells the user and returns false.
bool TUserHistoryForm::Search()
{
    if (m_fields.isEmpty()) {
        AppMessageDlgByID(1011267, mtInformation, mbOK, QStringLiteral("Nincs megjelenítendő mező kiválasztva"));
        return false;
    }
    if (workerRequired() && m_workerId == 0) {
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                              {GetLangText(4000286, QStringLiteral("Dolgozó / Felhasználó"))}),
                      mtError, mbOK);
        // A worker fixed by the caller leaves the field disabled, and a disabled field cannot take
        // the focus.
        if (e_worker->isEnabled())
            e_worker->setFocus();
        return false;
    }
    // sqlText adds a name to binds for each filter it writes into the statement, and the tests
    // further down set only the parameters named there. A new shared filter therefore needs three
    // things: its condition, its name in binds and its binding here.
    QStringList binds;
    const QStringList sql = sqlText(binds);
    // Closed on every way out, a failing query too.
    std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    // The incremental search needs a sorted column: without one, the first shown is sorted.
    sortFirstVisibleColumn();
    try {
        m_query->Close();
        // The text is set before any ParamByName call, since the parameters looked up belong to
        // the new statement and not to the previous one.
        m_query->SetSql(sql);
        auto bind = [this](const char *name, const QVariant &value, TFieldType type) {
            qiro::Param *p = m_query->ParamByName(QString::fromLatin1(name));
            p->dataType = type;
            p->value = value;
        };
        if (binds.contains(QStringLiteral("pworker")))
            bind("pworker", m_workerId, ftInteger);
        if (binds.contains(QStringLiteral("pmodifier")))
            bind("pmodifier", e_modifier->text().trimmed(), ftString);
        // The dates travel as text, and this format has to match the TO_DATE mask in the sqlText
        // methods: 5 March 2024 is sent as 2024-03-05 and read back with YYYY-MM-DD.
        if (binds.contains(QStringLiteral("pfrom")))
            bind("pfrom", historyDate(e_date_from).toString(QStringLiteral("yyyy-MM-dd")), ftString);
        if (binds.contains(QStringLiteral("pto")))
            bind("pto", historyDate(e_date_to).toString(QStringLiteral("yyyy-MM-dd")), ftString);
        if (binds.contains(QStringLiteral("plang_id"))) {
            // The names in the session's language, as the registers read them.
            const TZLanguageSource *source = GetLanguageSource();
            // The application counts languages from 0 and the database function gets them from 1:
            // active language 0 is bound as 1, and 2 as 3. Without a language source the value is
            // 1 as well.
            bind("plang_id", source ? source->ActiveLanguage() + 1 : 1, ftInteger);
        }
        // Parameters that are not announced in binds, such as those for the sites or the wage type
        // names, are filled here; this has to happen before Open.
        bindExtra(m_query.get());
        m_query->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    if (m_query->IsEmpty()) {
        // The wait window is closed by hand before the message; otherwise it would stay up until
        // the user had answered.
        wait.reset();
        AppMessageDlgByID(1008416, mtInformation, mbOK, QStringLiteral("Nem talált adatot"));
        return false;
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    MergeCells(cb_merge_cells->isChecked());
    return true;
}

// Looks at all columns, hidden ones too: a sort on a hidden column counts as a sort and is left
// alone. Only when none is sorted does the first visible column get an ascending order.
void TUserHistoryForm::sortFirstVisibleColumn()
{
    for (int i = 0; i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i)->SortOrder() != qiro::grid::SortOrder::None)
            return;
    if (tv->VisibleColumnCount() > 0)
        tv->VisibleColumns(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
}

void TUserHistoryForm::MergeCells(bool on)
{
    MergeEqualGridCells(tv, on);
}

// Derived constructors call this with the fields they offer. The defaults are applied first, so
// the window has its columns even when there is no default set or it cannot be opened; a set that
// does open then replaces them.
void TUserHistoryForm::enableCriteria(int formId, const QList<Field> &offered, const QList<Field> &defaults)
{
    m_criteriaFormId = formId;
    m_offered = offered;
    m_defaults = defaults;
    for (TZButton *b : {b_sscsave, btn_feltetelek, b_criteria_delete})
        b->setVisible(true);
    applyFields(defaults);
    if (const QString setId = DefaultSavedSearchSetId(formId); !setId.isEmpty()) {
        // The dialog is never shown here and only serves as the reader that applySet takes its
        // values from.
        Tsscload_frm form(this);
        form.Set_formid(formId);
        if (form.open_ssc(setId))
            applySet(&form);
    }
}

// A set keeps the modifying user (1, with its key 2), the date preset (3; -1 when the
// dates were typed, which a set does not keep), cell merging (4), the grid's options, its
// column layout (1000) and the chosen fields by their captions (1100).
void TUserHistoryForm::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(m_criteriaFormId, QString());
    form.add_str(1, e_modifier->text());
    form.add_int(2, m_modifierId);
    form.add_int(3, m_datePreset);
    form.add_checkbox(4, cb_merge_cells->isChecked(), false);
    AddGridViewOptions(form, tv);
    form.add_grid_layout(1000, tv);
    QStringList captions;
    // Fields are saved by the caption GetLangText gives at this moment. A caption that reads
    // differently later no longer matches in applySet, and when none matches the default fields
    // come back.
    for (const Field &f : std::as_const(m_fields))
        captions << GetLangText(f.textId, QString::fromUtf8(f.caption));
    form.add_strings(1100, captions, nullptr);
    form.exec();
}

// The order of the steps matters. The query is closed before the columns change, the columns are
// rebuilt before the saved layout is laid over them, and the merging comes last so that it reaches
// the new columns.
void TUserHistoryForm::applySet(Tsscload_frm *form)
{
    m_query->Close();
    e_modifier->setText(form->get_str(1));
    // Set after the text; setText does not emit textEdited, so the key is not reset by the handler
    // in the constructor.
    m_modifierId = form->get_int(2, 0);
    // A set without a preset reads as -1, which leaves the dates now in the fields untouched.
    setDatePreset(form->get_int(3, -1));
    cb_merge_cells->setChecked(form->get_bool(4, false));
    LoadGridViewOptions(*form, tv);
    TZMemTable layout;
    form->load_layout_table(1000, &layout);
    QStringList captions;
    form->load_strings(1100, QChar(), nullptr, nullptr, captions);
    // The fields are known by their captions; ones the window no longer offers are left out.
    QList<Field> fields;
    // The outer loop runs over the saved captions, so the fields come back in the order in which
    // they were saved and not in that of m_offered.
    for (const QString &caption : std::as_const(captions))
        for (const Field &f : std::as_const(m_offered))
            if (GetLangText(f.textId, QString::fromUtf8(f.caption)) == caption)
                fields << f;
    applyFields(fields.isEmpty() ? m_defaults : fields);
    // An empty layout is not applied, which leaves the freshly created columns as applyFields made
    // them.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tv, &layout);
    MergeCells(cb_merge_cells->isChecked());
}

void TUserHistoryForm::btn_feltetelekClick()
{
    // The old result goes before the dialog opens, so a new search is needed even when the choice
    // is cancelled.
    m_query->Close();
    Tsscload_frm form(this);
    form.Set_formid(m_criteriaFormId);
    if (form.exec() == QDialog::Accepted)
        applySet(&form);
}

void TUserHistoryForm::b_criteria_deleteClick()
{
    m_query->Close();
    // A worker the window was opened for stays.
    if (e_worker->isEnabled()) {
        e_worker->clear();
        // clear does not emit textEdited, so the key has to be reset by hand; otherwise the next
        // search would still filter by the worker whose name has just gone.
        m_workerId = 0;
    }
    e_modifier->clear();
    setDatePreset(-2);
    m_modifierId = 0;
    cb_merge_cells->setChecked(false);
    applyFields(m_defaults);
}

// Puts the worker first, then the filters of the calling window, then the dates, joined by commas.
// Filters left empty add no part, so an unfiltered window gives an empty text.
QString TUserHistoryForm::subtitleWith(const QStringList &filters) const
{
    // "label = value" per filter given, the dates as "label = from-to".
    QStringList parts;
    if (!e_worker->text().trimmed().isEmpty())
        parts << FormatB(
            QStringLiteral("%s = %s"),
            {GetLangText(4000286, QStringLiteral("Dolgozó / Felhasználó")), e_worker->text().trimmed()});
    parts << filters;
    // The dates as the fields show them; an empty one gives nothing.
    const auto shown = [](const TZDateEdit *e) { return e->HasDateText() ? e->text().trimmed() : QString(); };
    // One date is enough for this part, and the dash stays: a start alone reads "label = from-"
    // and an end alone "label = -to".
    if (e_date_from->HasDateText() || e_date_to->HasDateText())
        parts << FormatB(QStringLiteral("%s = %s-%s"),
                         {m_dateLabel->text(), shown(e_date_from), shown(e_date_to)});
    return parts.join(QStringLiteral(", "));
}

QString TUserHistoryForm::Subtitle() const
{
    QStringList filters;
    if (!e_modifier->text().trimmed().isEmpty())
        filters << FormatB(QStringLiteral("%s = %s"), {m_secondLabel->text(), e_modifier->text().trimmed()});
    // isVisibleTo asks whether the box would show if the form did, so the result does not depend
    // on the form being on screen. Windows that hide the box leave it out of the subtitle.
    if (cb_merged->isVisibleTo(this) && cb_merged->isChecked())
        filters << cb_merged->text();
    return subtitleWith(filters);
}

TfrmUserHistory::TfrmUserHistory(QWidget *owner, int workerId, const QString &workerName)
    : TUserHistoryForm(owner, QStringLiteral("frmUserHistory"), 4000298,
                       QStringLiteral("Dolgozók / Felhasználók módosítás napló"), workerId, workerName)
{
    lb_fields = new QListWidget(this);
    lb_fields->setObjectName(QStringLiteral("lb_fields"));
    lb_fields->setMaximumHeight(90);
    b_define = new TZButton(GetLangText(1003197, QStringLiteral("Kiválaszt")), this);
    b_define->setObjectName(QStringLiteral("b_define"));
    b_define->setAutoDefault(false);
    dld_fields = new TZDualListDialog(this);
    dld_fields->SetName(QStringLiteral("dld_fields"));
    dld_fields->Title = GetLangText(3000107, QStringLiteral("Mezők kiválasztása"));
    dld_fields->Label1Caption()->SetText(GetLangText(1003356, QStringLiteral("Kiválasztható mezők")));
    dld_fields->Label2Caption()->SetText(GetLangText(1003357, QStringLiteral("Listázandó mezők")));
    // The picker must keep the order it is given, as the fields are listed in the order of
    // changeFields and not alphabetically.
    dld_fields->Sorted = false;
    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(GetLangText(1003178, QStringLiteral("Mezők")), this));
    fields->addWidget(lb_fields, 1);
    fields->addWidget(b_define, 0, Qt::AlignTop);
    // Index 1 lies between the filter grid and the table in the layout that the base constructor
    // built.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertLayout(1, fields);
    connect(b_define, &QPushButton::clicked, this, [this] { b_defineClick(); });
    // Runs after the widgets above exist, because it already applies fields and possibly a saved
    // set. The number is the form id under which sets are saved and looked up; the merge history
    // uses another one, so their sets stay apart.
    enableCriteria(139, changeFields, defaultChangeFields());
    // Comes last in each derived constructor here, once the widgets and columns are in place.
    FinishCreate();
}

TfrmUserHistory::~TfrmUserHistory() = default;

const QList<TUserHistoryForm::Field> &TfrmUserHistory::FieldDefinitions()
{
    return changeFields;
}

// The query is closed first because its rows were read with the old select list and lack any newly
// chosen field. The new fields are read at the next search, when sqlText goes through m_fields.
// Merging is set again since the columns are new.
void TfrmUserHistory::ChooseFields(const QList<Field> &fields)
{
    m_query->Close();
    setFields(fields);
    lb_fields->clear();
    for (const Field &f : fields)
        lb_fields->addItem(GetLangText(f.textId, QString::fromUtf8(f.caption)));
    MergeCells(cb_merge_cells->isChecked());
}

void TfrmUserHistory::b_defineClick()
{
    // The fields are known by their shown captions.
    QStringList captions;
    for (const Field &f : changeFields)
        captions << GetLangText(f.textId, QString::fromUtf8(f.caption));
    // Holds positions in changeFields, which are also positions in captions because both follow
    // the same order. The current fields are looked up by key, in the order of m_fields; the keys
    // are C strings, so qstrcmp compares their text where == would compare addresses.
    QList<int> chosen;
    for (const Field &f : std::as_const(m_fields))
        for (int i = 0; i < changeFields.size(); ++i)
            if (qstrcmp(changeFields.at(i).key, f.key) == 0)
                chosen << i;
    if (!dld_fields->ExecuteItems(captions, chosen))
        return;
    QList<Field> fields;
    for (int i : std::as_const(chosen))
        fields << changeFields.at(i);
    // An empty choice is accepted here; Search then refuses to run and says that no field is
    // chosen.
    ChooseFields(fields);
}

// The three parameters occur only in the expression of BERTYPE. When that field is not chosen the
// statement does not contain them, so there is nothing to bind.
void TfrmUserHistory::bindExtra(TZRpcClientDBQuery *query) const
{
    const bool wageType = std::any_of(m_fields.cbegin(), m_fields.cend(),
                                      [](const Field &f) { return qstrcmp(f.key, "BERTYPE") == 0; });
    if (!wageType)
        return;
    // The decode in the field's expression gives value 2 the second name and 3 the third; any
    // other value, null included, falls through to the first.
    const struct
    {
        const char *param;
        int textId;
        const char *text;
    } names[] = {{"pbertype1", 4000290, "Csak órabér"},
                 {"pbertype2", 4000288, "Csak teljesítménybér"},
                 {"pbertype3", 4000289, "Órabér + telj.bér"}};
    for (const auto &n : names) {
        qiro::Param *p = query->ParamByName(QString::fromLatin1(n.param));
        p->dataType = ftString;
        p->value = GetLangText(n.textId, QString::fromUtf8(n.text));
    }
}

// Builds the select list from m_fields and adds one condition per filter that is set. ID and
// CUS_LINK_ID are read whatever fields are chosen.
QStringList TfrmUserHistory::sqlText(QStringList &binds) const
{
    QStringList sql{QStringLiteral("SELECT tbl.ID AS chronological_order, tbl.ID, tbl.CUS_LINK_ID")};
    // CHRONOLOGICAL_ORDER is already in the first line, and adding it again would give two columns
    // of the same name. Other fields become lines such as ", tbl.CITY AS CITY".
    for (const Field &f : m_fields)
        if (qstrcmp(f.key, "CHRONOLOGICAL_ORDER") != 0)
            sql << QStringLiteral("  , %1 AS %2")
                       .arg(QString::fromLatin1(f.expression), QString::fromLatin1(f.key));
    sql << QStringLiteral("FROM cus_link_history tbl WHERE tbl.CUS_LINK_ID IS NOT NULL");
    binds << QStringLiteral("plang_id");
    if (m_workerId != 0) {
        sql << QStringLiteral("  AND tbl.CUS_LINK_ID = :pworker");
        binds << QStringLiteral("pworker");
    }
    // The filter goes by the text and not by m_modifierId, so a part of a name is enough and case
    // does not matter: "ann" also finds "Joanna".
    if (!e_modifier->text().trimmed().isEmpty()) {
        sql << QStringLiteral("  AND NLS_UPPER(tbl.RECORD_MODIFY_USER_NAME) LIKE '%'||NLS_UPPER(:pmodifier)||'%'");
        binds << QStringLiteral("pmodifier");
    }
    // Rows marked as merged are left out unless the box is checked.
    if (!cb_merged->isChecked())
        sql << QStringLiteral("  AND tbl.MERGED IS NULL");
    // An empty or unreadable date gives an invalid QDate, and then that end of the period stays
    // open.
    if (historyDate(e_date_from).isValid()) {
        sql << QStringLiteral("  AND tbl.RECORD_MODIFY_DATE >= TO_DATE(:pfrom, 'YYYY-MM-DD')");
        binds << QStringLiteral("pfrom");
    }
    // In Oracle date arithmetic 1 is a day, so 0.99999 adds 86399.136 seconds. An end date of 5
    // March thus takes in rows up to 23:59:59 on that day, where the bare date would stop at its
    // midnight.
    if (historyDate(e_date_to).isValid()) {
        sql << QStringLiteral("  AND tbl.RECORD_MODIFY_DATE <= TO_DATE(:pto, 'YYYY-MM-DD') + 0.99999");
        binds << QStringLiteral("pto");
    }
    sql << QStringLiteral("ORDER BY tbl.ID");
    return sql;
}

TfrmUserHistoryConcatenation::TfrmUserHistoryConcatenation(QWidget *owner, int workerId, const QString &workerName)
    : TUserHistoryForm(owner, QStringLiteral("frmUserHistoryConcatenation"), 4000299,
                       QStringLiteral("Dolgozók / Felhasználók összevezetés napló"), workerId, workerName)
{
    cb_merged->setVisible(false);
    // All merge fields are shown from the start, so the same list serves as the offer and as the
    // default.
    enableCriteria(140, mergeFields, mergeFields);
    FinishCreate();
}

// If 5 was merged into 7 and 7 into 9, a search for 9 puts 9, 7 and 5 into the chain. The outer
// query then lists the merges whose target is one of these, here 7 into 9 and 5 into 7.
QStringList TfrmUserHistoryConcatenation::sqlText(QStringList &binds) const
{
    // The merges into the worker and, back through the chain, into those merged into it
    // (a recursive subquery: what CONNECT BY walks).
    QStringList sql{QStringLiteral("WITH chain (usr_id) AS (SELECT :pworker FROM dual"),
                    QStringLiteral("  UNION SELECT c.OLD_USR_ID FROM cus_link_concatenate c, chain h "
                                   "WHERE c.NEW_USR_ID = h.usr_id)"),
                    QStringLiteral("SELECT tbl.NEW_USR_ID")};
    // The worker is bound unconditionally, unlike in the other histories, because the chain starts
    // from it and the statement has no form without it.
    binds << QStringLiteral("pworker");
    for (const Field &f : m_fields)
        sql << QStringLiteral("  , %1 AS %2").arg(QString::fromLatin1(f.expression), QString::fromLatin1(f.key));
    sql << QStringLiteral("FROM cus_link_concatenate tbl WHERE tbl.NEW_USR_ID IS NOT NULL")
        << QStringLiteral("  AND tbl.NEW_USR_ID IN (SELECT usr_id FROM chain)");
    // A merge is recorded when it is made, so the shared user and date filters compare with the
    // create columns here, where the change history uses the modify columns.
    if (!e_modifier->text().trimmed().isEmpty()) {
        sql << QStringLiteral("  AND NLS_UPPER(tbl.RECORD_CREATE_USER_NAME) LIKE '%'||NLS_UPPER(:pmodifier)||'%'");
        binds << QStringLiteral("pmodifier");
    }
    if (historyDate(e_date_from).isValid()) {
        sql << QStringLiteral("  AND tbl.RECORD_CREATE_DATE >= TO_DATE(:pfrom, 'YYYY-MM-DD')");
        binds << QStringLiteral("pfrom");
    }
    if (historyDate(e_date_to).isValid()) {
        sql << QStringLiteral("  AND tbl.RECORD_CREATE_DATE <= TO_DATE(:pto, 'YYYY-MM-DD') + 0.99999");
        binds << QStringLiteral("pto");
    }
    sql << QStringLiteral("ORDER BY tbl.RECORD_CREATE_DATE");
    return sql;
}

namespace {

// The language of the logout reason is written into the expression as 1, so this statement has no
// plang_id parameter. A login without a site passes -1 to GET_SITE_NAME in place of null.
const QList<TUserHistoryForm::Field> loginFields = {
    {"LOGIN_DATE", "Bejelentkezés dátum", 4200242, "tbl.LOGIN_DATE"},
    {"LOGOUT_DATE", "Kijelentkezés dátum", 4200243, "tbl.LOGOUT_DATE"},
    {"LOGOUT_REASON", "Kijelentkezés oka", 0, "paramsname('LOGOUT_REASON', 1, tbl.LOGOUT_REASON)"},
    {"USR_NAME", "Dolgozó / Felhasználó", 4200244, "GET_USER_NAME(tbl.USR_ID)"},
    {"APPLICATION", "Alkalmazás", 0, "tbl.APPLICATION"},
    {"SITE_NAME", "Telephely", 4300248, "GET_SITE_NAME(NVL(tbl.SITE_ID, -1))"},
    {"COMPUTER_IP", "Host IP cím", 4200245, "tbl.COMPUTER_IP"},
    {"COMPUTER_NAME", "Host név", 4200246, "tbl.COMPUTER_NAME"},
    {"SESSION_GUID", "Session azonosító", 4200247, "tbl.SESSION_GUID"},
};

// The checked sites as integers (the keys of the cached site list).
QList<int> loginSites(TZDBCheckComboBox *sites)
{
    QList<int> out;
    // The condition calls toInt for its ok flag and then tests that flag: key "12" is kept as 12,
    // while an empty or non-numeric key is dropped silently.
    for (const QString &key : CheckComboSelectedKeys(sites))
        if (bool ok = false; key.toInt(&ok), ok)
            out << key.toInt();
    return out;
}

} // namespace

// Uses setFields directly and does not call enableCriteria, so this window has a fixed set of
// fields and no saved criteria. The modifying-user filter is hidden and its place goes to a list
// of sites.
TfrmUserHistoryLogins::TfrmUserHistoryLogins(QWidget *owner, int workerId, const QString &workerName)
    : TUserHistoryForm(owner, QStringLiteral("frmUserHistoryLogins"), 4000302,
                       QStringLiteral("Dolgozók / Felhasználók bejelentkezés napló"), workerId, workerName)
{
    cb_merged->setVisible(false);
    e_modifier->setVisible(false);
    b_modifier->setVisible(false);
    setFields(loginFields);
    // The column exists only once setFields has run, so it cannot be hidden earlier.
    tv->ColumnByFieldName(QStringLiteral("SESSION_GUID"))->SetVisible(false);
    dbc_sites = new TZDBCheckComboBox(this);
    dbc_sites->SetName(QStringLiteral("dbc_sites"));
    dbc_sites->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_sites->SetListField(QStringLiteral("SITE_NAME"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // An error while loading or preselecting the sites is shown to the user, and the window opens
    // all the same.
    try {
        if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
            dbc_sites->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
        // The current site is checked in advance, so the first search covers that site alone until
        // the user checks others. The list source is set before this so that the keys have a list
        // to belong to.
        if (dm && dm->CurrentSiteId() > 0)
            CheckComboSelectKeys(dbc_sites, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The modifying-user filter's place takes the sites.
    if (auto *grid = qobject_cast<QGridLayout *>(e_modifier->parentWidget()->layout()->itemAt(0)->layout())) {
        if (QLayoutItem *label = grid->itemAtPosition(0, 2); label && label->widget())
            qobject_cast<QLabel *>(label->widget())->setText(GetLangText(4300248, QStringLiteral("Telephely")));
        // Shares the cell with the hidden name field and its button, which take no room while they
        // are invisible.
        grid->addWidget(dbc_sites, 0, 3);
    }
    connect(dbc_sites, &TZDBLookupControl::OnKeyValueChanged, this, [this] { m_query->Close(); });
    // Today's logins at first.
    setDatePreset(0);
    FinishCreate();
}

TfrmUserHistoryLogins::~TfrmUserHistoryLogins()
{
    // The source comes from the shared lookup module and not from this window. It is detached
    // here, while the combo box still exists; the box itself is deleted later, by the base class
    // destructor as a child widget.
    dbc_sites->SetListSource(nullptr);
}

QString TfrmUserHistoryLogins::Subtitle() const
{
    // The sites chosen stand where the other histories name the modifying user.
    QStringList filters;
    if (!dbc_sites->DisplayText().isEmpty())
        filters << FormatB(QStringLiteral("%s = %s"),
                           {GetLangText(4300248, QStringLiteral("Telephely")), dbc_sites->DisplayText()});
    return subtitleWith(filters);
}

// Filters by the sites, the worker and the login date. Every filter is optional, and with none set
// the statement reads all logins.
QStringList TfrmUserHistoryLogins::sqlText(QStringList &binds) const
{
    QStringList sql{QStringLiteral("SELECT tbl.ID, tbl.USR_ID, tbl.SITE_ID")};
    for (const Field &f : m_fields)
        sql << QStringLiteral("  , %1 AS %2").arg(QString::fromLatin1(f.expression), QString::fromLatin1(f.key));
    sql << QStringLiteral("FROM usr_logins tbl WHERE tbl.ID IS NOT NULL");
    const QList<int> sites = loginSites(dbc_sites);
    if (!sites.isEmpty()) {
        // Placeholders are numbered by position and not by site: sites 3, 8 and 12 give "IN
        // (:psite0, :psite1, :psite2)". Their names are not added to binds, as bindExtra fills
        // them. With no site checked the condition is left out, since an empty IN list is not
        // valid SQL.
        QStringList names;
        for (int i = 0; i < sites.size(); ++i)
            names << QStringLiteral(":psite%1").arg(i);
        sql << QStringLiteral("  AND tbl.SITE_ID IN (%1)").arg(names.join(QStringLiteral(", ")));
    }
    if (m_workerId != 0) {
        sql << QStringLiteral("  AND tbl.USR_ID = :pworker");
        binds << QStringLiteral("pworker");
    }
    if (historyDate(e_date_from).isValid()) {
        sql << QStringLiteral("  AND tbl.LOGIN_DATE >= TO_DATE(:pfrom, 'YYYY-MM-DD')");
        binds << QStringLiteral("pfrom");
    }
    if (historyDate(e_date_to).isValid()) {
        sql << QStringLiteral("  AND tbl.LOGIN_DATE <= TO_DATE(:pto, 'YYYY-MM-DD') + 0.99999");
        binds << QStringLiteral("pto");
    }
    sql << QStringLiteral("ORDER BY tbl.LOGIN_DATE DESC");
    return sql;
}

// Reads the checked sites again and relies on getting the same list in the same order as sqlText
// did, so that psite0 is the first site in both. A change to how one of them collects the sites
// must be made in the other.
void TfrmUserHistoryLogins::bindExtra(TZRpcClientDBQuery *query) const
{
    const QList<int> sites = loginSites(dbc_sites);
    for (int i = 0; i < sites.size(); ++i) {
        qiro::Param *p = query->ParamByName(QStringLiteral("psite%1").arg(i));
        p->dataType = ftInteger;
        p->value = sites[i];
    }
}

// The form lives on the stack and is gone when ShowModal returns. A null owner is replaced by the
// active window. A workerId of 0 lets the user choose the worker, and any other id starts the
// search at once.
void ShowUserHistoryLogins(QWidget *owner, int workerId, const QString &workerName)
{
    TfrmUserHistoryLogins form(owner ? owner : QApplication::activeWindow(), workerId, workerName);
    form.ShowModal();
}

void ShowUserHistory(QWidget *owner, int workerId, const QString &workerName)
{
    TfrmUserHistory form(owner ? owner : QApplication::activeWindow(), workerId, workerName);
    form.ShowModal();
}

// The worker passed in is the one others were merged into: the search starts its chain from that
// id and lists merges by their target.
void ShowUserHistoryConcatenation(QWidget *owner, int workerId, const QString &workerName)
{
    TfrmUserHistoryConcatenation form(owner ? owner : QApplication::activeWindow(), workerId, workerName);
    form.ShowModal();
}
