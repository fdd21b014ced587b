/*
 * Lets a translator search, edit and count the texts of a language source in one modal window, and
 * lists repeated reference texts. OpenLangEditor creates the window on first use, fills it through
 * Prepare and runs it; done passes changes on to the source's OnSave. One numbering ties the parts
 * together: 0 is the id and n is language n - 1, for the table fields, grid columns, edit boxes
 * and language rights. RefreshView loads the filtered rows, fillstrings copies the focused one
 * into the boxes, and startEdit and endEdit switch between browsing and editing. Counting and the
 * duplicate search read the grid's rows, so they depend on the last refresh.
 */
#include "admin/langeditor.h"

#include "admin/adminhelpers.h"
#include "admin/proofreading.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/idletimer.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Holds the one window in a function-local static, empty until OpenLangEditor fills it. The
// reference lets callers create, read and reset the same pointer.
std::unique_ptr<Tlangeditor_frm> &lngWindow()
{
    static std::unique_ptr<Tlangeditor_frm> window;
    return window;
}

QString lngUpper(const QString &text)
{
    return text.toUpper();
}

} // namespace

// Builds the fixed part of the window. Grid columns and edit boxes depend on the source's
// languages, so Prepare creates them each time.
Tlangeditor_frm::Tlangeditor_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("langeditor_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Nyelvi adatok szerkesztése")));
    m_view = std::make_unique<TZMemTable>();
    m_viewSource = std::make_unique<TDataSource>();
    m_viewSource->SetDataSet(m_view.get());
    m_dupl = std::make_unique<TZMemTable>();
    m_duplSource = std::make_unique<TDataSource>();
    m_duplSource->SetDataSet(m_dupl.get());

    pctrl_words = new QTabWidget(this);
    pctrl_words->setObjectName(QStringLiteral("pctrl_words"));
    auto *ts_w_edit = new QWidget(pctrl_words);
    ts_w_edit->setObjectName(QStringLiteral("ts_w_edit"));
    auto *ts_wdupl = new QWidget(pctrl_words);
    ts_wdupl->setObjectName(QStringLiteral("ts_wdupl"));
    pctrl_words->addTab(ts_w_edit, GetLangText(0, QStringLiteral("Sze&rkesztés")));
    pctrl_words->addTab(ts_wdupl, GetLangText(0, QStringLiteral("&Dupla nevek")));

    gx = new TZcxGrid(ts_w_edit);
    gx->setObjectName(QStringLiteral("gx"));
    grid = gx->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetDataSource(m_viewSource.get());
    b_new = NamedButton(ts_w_edit, "b_new", GetLangText(0, QStringLiteral("&Uj")));
    b_mod = NamedButton(ts_w_edit, "b_mod", GetLangText(0, QStringLiteral("&Módosít")));
    b_close = NamedButton(ts_w_edit, "b_close", GetLangText(0, QStringLiteral("Kilép")));
    chk_no_list = new QCheckBox(GetLangText(0, QStringLiteral("Felsorolás ID-ket szerkeszt")), ts_w_edit);
    chk_no_list->setObjectName(QStringLiteral("chk_no_list"));
    // The outer panel keeps b_ok and b_cancel apart from the inner editpanel, whose layout Prepare
    // empties and deletes on each call.
    editpanel_1 = new QWidget(ts_w_edit);
    editpanel_1->setObjectName(QStringLiteral("editpanel_1"));
    editpanel = new QWidget(editpanel_1);
    editpanel->setObjectName(QStringLiteral("editpanel"));
    // Prepare fetches this layout back with a static_cast to QGridLayout, so the type must stay
    // the same in both places.
    new QGridLayout(editpanel);
    b_ok = NamedButton(editpanel_1, "b_ok", GetLangText(0, QStringLiteral("&Ok")));
    b_cancel = NamedButton(editpanel_1, "b_cancel", GetLangText(0, QStringLiteral("Mégsem")));
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(b_ok);
    okRow->addWidget(b_cancel);
    auto *editLayout = new QVBoxLayout(editpanel_1);
    editLayout->addWidget(editpanel);
    editLayout->addLayout(okRow);

    cb_search = new QComboBox(ts_w_edit);
    cb_search->setObjectName(QStringLiteral("cb_search"));
    e_id = new QLineEdit(ts_w_edit);
    e_id->setObjectName(QStringLiteral("e_id"));
    b_find_id = NamedButton(ts_w_edit, "b_find_id", GetLangText(0, QStringLiteral("&Keres")));
    // The counters double as storage: b_okClick reads the numbers back from the boxes to raise
    // them by one. Read-only keeps typed text out of that sum.
    auto counter = [ts_w_edit](const char *name) {
        auto *e = new QLineEdit(ts_w_edit);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setMaximumWidth(90);
        return e;
    };
    e_sum_tet = counter("e_sum_tet");
    e_sum_tranlated = counter("e_sum_tranlated");
    e_percent = counter("e_percent");
    p_nottranslated = new QWidget(ts_w_edit);
    p_nottranslated->setObjectName(QStringLiteral("p_nottranslated"));
    cb_lang_nottranslated = new QComboBox(p_nottranslated);
    cb_lang_nottranslated->setObjectName(QStringLiteral("cb_lang_nottranslated"));
    chk_not_translated = new QCheckBox(GetLangText(0, QStringLiteral("Nincs nyelvesítve")), p_nottranslated);
    chk_not_translated->setObjectName(QStringLiteral("chk_not_translated"));
    auto *notRow = new QHBoxLayout(p_nottranslated);
    notRow->setContentsMargins(0, 0, 0, 0);
    notRow->addWidget(cb_lang_nottranslated);
    notRow->addWidget(chk_not_translated);
    auto *search = new QHBoxLayout;
    search->addWidget(cb_search);
    search->addWidget(e_id, 1);
    search->addWidget(b_find_id);
    search->addWidget(p_nottranslated);
    search->addWidget(new QLabel(GetLangText(0, QStringLiteral("Összes")), ts_w_edit));
    search->addWidget(e_sum_tet);
    search->addWidget(new QLabel(GetLangText(0, QStringLiteral("Fordítva")), ts_w_edit));
    search->addWidget(e_sum_tranlated);
    search->addWidget(e_percent);
    auto *funcRow = new QHBoxLayout;
    funcRow->addWidget(b_new);
    funcRow->addWidget(chk_no_list);
    funcRow->addWidget(b_mod);
    funcRow->addStretch(1);
    funcRow->addWidget(b_close);
    auto *editPage = new QVBoxLayout(ts_w_edit);
    editPage->addLayout(search);
    editPage->addWidget(gx, 1);
    editPage->addWidget(editpanel_1);
    editPage->addLayout(funcRow);

    cb_lang_dupl = new QComboBox(ts_wdupl);
    cb_lang_dupl->setObjectName(QStringLiteral("cb_lang_dupl"));
    pg_dupl = new QProgressBar(ts_wdupl);
    pg_dupl->setObjectName(QStringLiteral("pg_dupl"));
    b_stop_dupl = NamedButton(ts_wdupl, "b_stop_dupl", GetLangText(0, QStringLiteral("&Leállít")));
    b_load_dupl = NamedButton(ts_wdupl, "b_load_dupl", GetLangText(0, QStringLiteral("&Keres")));
    gx_dupl = new TZcxGrid(ts_wdupl);
    gx_dupl->setObjectName(QStringLiteral("gx_dupl"));
    grid_dupl = gx_dupl->CreateView();
    grid_dupl->setObjectName(QStringLiteral("grid_dupl"));
    grid_dupl->SetDataSource(m_duplSource.get());
    auto *duplRow = new QHBoxLayout;
    duplRow->addWidget(cb_lang_dupl);
    duplRow->addWidget(b_load_dupl);
    duplRow->addWidget(b_stop_dupl);
    duplRow->addWidget(pg_dupl, 1);
    auto *duplPage = new QVBoxLayout(ts_wdupl);
    duplPage->addLayout(duplRow);
    duplPage->addWidget(gx_dupl, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pctrl_words);
    resize(900, 600);

    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_find_id, &QPushButton::clicked, this, [this] { b_find_idClick(); });
    // Enter in the search box presses the search button, the default while the box is
    // entered; a found id hands Enter back to the grid.
    e_id->installEventFilter(this);
    // Typing alone does not filter; the search button does. Emptying the box lifts the filter at
    // once and keeps the focused id.
    connect(e_id, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            RefreshView(FocusedId());
    });
    // Index 0 is the id and the languages follow. Choosing a language shows the untranslated panel
    // but leaves the rows as they are until the next refresh.
    connect(cb_search, &QComboBox::currentIndexChanged, this, [this](int index) {
        p_nottranslated->setVisible(index > 0);
        if (index == 0)
            RefreshView(FocusedId());
    });
    connect(chk_not_translated, &QCheckBox::toggled, this, [this] { RefreshView(FocusedId()); });
    // Clearing m_idList leaves the view of one enumeration's parts, so the grid again offers the
    // ids that pass the other filters.
    connect(chk_no_list, &QCheckBox::toggled, this, [this] {
        m_idList.clear();
        RefreshView(FocusedId());
    });
    connect(cb_lang_nottranslated, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_rebuilding)
            find_not_translateds();
    });
    // A focus change during a refill would read a half-filled table, and one during an edit would
    // overwrite what was typed.
    connect(grid, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_rebuilding && !m_editing)
            fillstrings(false);
    });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { b_modClick(); });
    // The search offers the column the user sorted by (after the view took the click).
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // Falls back to the id when no column has sort index 0. Grid columns and the entries of
        // cb_search share the same order, so the column number serves as the combo index.
        int sorted = 0;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->GetColumn(c)->SortIndex() == 0)
                sorted = c;
        if (sorted < cb_search->count())
            cb_search->setCurrentIndex(sorted);
    });
    connect(b_load_dupl, &QPushButton::clicked, this, [this] { load_dupl(); });
    // Sets a flag only; load_dupl sees it after its next processEvents call.
    connect(b_stop_dupl, &QPushButton::clicked, this, [this] { m_stop = true; });
    ConfigureIdleTimer(0, false);
    FinishCreate();
}

// The data sources and tables are members and die before the child grids, which Qt deletes later
// in the base destructor. Detaching first keeps the views from reaching freed objects.
Tlangeditor_frm::~Tlangeditor_frm()
{
    grid->SetDataSource(nullptr);
    grid_dupl->SetDataSource(nullptr);
}

// Parses a composite text, a comma-separated list of ids, strictly: one bad part makes the whole
// result empty. "12,15" gives 12 and 15, while "12, 15", "12,,15" and "+12" give nothing. The
// trimmed comparison is needed because toInt accepts surrounding spaces. A lone number such as
// "12" counts as a list of one.
QList<int> Tlangeditor_frm::Getlist(const QString &text)
{
    QList<int> ids;
    const QStringList parts = text.split(u',');
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (!ok || part.isEmpty() || part.trimmed() != part || part.startsWith(u'+'))
            return {};
        ids << id;
    }
    return ids;
}

// Tells whether the reference text still needs a translation. For "Mentés", an empty text or the
// same "Mentés" gives true, and "Save" gives false. Id lists such as "12,15" and references
// shorter than two characters are left out, since they may rightly be equal in both languages. The
// comparison is case-sensitive, so "mentés" counts as translated.
bool Tlangeditor_frm::not_translated(const QString &reference, const QString &other)
{
    return Getlist(reference).isEmpty() && reference.size() >= 2 && (other.isEmpty() || other == reference);
}

// Returns an empty list without a source. Callers read it with value(), which yields an empty
// string past the end, so a short list needs no extra check.
QStringList Tlangeditor_frm::textsOf(int id) const
{
    QStringList texts;
    if (m_source)
        m_source->GetTextsOfID(texts, id);
    return texts;
}

// Rebuilds everything that depends on the languages: table fields, grid columns, combo entries and
// edit boxes. They must be added in the same order, because the other methods move between them by
// index alone. OpenLangEditor calls this only while the window is hidden.
void Tlangeditor_frm::Prepare(TZLanguageSource *source, int startId)
{
    m_source = source;
    m_startId = startId;
    m_rebuilding = true;
    const QStringList languages = source ? source->Languages() : QStringList();
    // The grid's rows: the id and one column per language; only the reference and the
    // active language are shown.
    grid->SetDataSource(nullptr);
    // A new table: the languages may have changed.
    m_view = std::make_unique<TZMemTable>();
    m_viewSource->SetDataSet(m_view.get());
    m_view->AddField(QStringLiteral("ID"), ftInteger, 0);
    for (const QString &name : languages)
        m_view->AddField(name, ftString, 1024);
    m_view->Open();
    while (grid->ColumnCount() > 0)
        grid->DeleteColumn(grid->GetColumn(0));
    // -1 means that the language was not found. Valid columns start at 1, so the other methods
    // test for values above 0.
    m_referenceColumn = -1;
    m_activeColumn = -1;
    cb_search->clear();
    cb_search->addItem(GetLangText(0, QStringLiteral("Id")));
    cb_lang_dupl->clear();
    cb_lang_nottranslated->clear();
    TZcxGridDBColumn *idColumn = grid->CreateColumn();
    idColumn->SetFieldName(QStringLiteral("ID"));
    idColumn->SetCaption(QStringLiteral("Id"));
    idColumn->SetWidth(100);
    idColumn->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // Deleting the edit boxes also takes them out of the layout, which leaves the labels for the
    // loop below. takeAt hands over the layout item but not its widget, so both are deleted there.
    qDeleteAll(edits);
    edits.clear();
    auto *panel = static_cast<QGridLayout *>(editpanel->layout());
    while (QLayoutItem *item = panel->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto addEdit = [this, panel](int n, const QString &label) {
        auto *l = new QLabel(label, editpanel);
        l->setObjectName(QStringLiteral("l%1").arg(n));
        auto *e = new QLineEdit(editpanel);
        e->setObjectName(QStringLiteral("E%1").arg(n));
        panel->addWidget(l, n, 0);
        panel->addWidget(e, n, 1);
        edits << e;
    };
    addEdit(0, QStringLiteral("Id"));
    // The id is set by code alone: from the focused row, or by b_newClick for a new record.
    edits.first()->setEnabled(false);
    for (int i = 0; i < languages.size(); ++i) {
        const int n = i + 1;
        // The language named MAGYAR, in any letter case, is the reference that untranslated and
        // repeated texts are judged by. Without it the counters stay at 0 and load_dupl returns at
        // once.
        if (languages.at(i).toUpper() == QLatin1String("MAGYAR"))
            m_referenceColumn = n;
        if (source && i == source->ActiveLanguage())
            m_activeColumn = n;
        cb_lang_dupl->addItem(languages.at(i));
        cb_lang_nottranslated->addItem(languages.at(i));
        cb_search->addItem(languages.at(i));
        TZcxGridDBColumn *column = grid->CreateColumn();
        column->SetFieldName(languages.at(i));
        column->SetCaption(languages.at(i));
        column->SetWidth(600);
        column->SetVisible(n == m_referenceColumn || n == m_activeColumn);
        addEdit(n, languages.at(i) + QLatin1Char(':'));
        // A language the translator has no right for stays read-only.
        edits.last()->setReadOnly(!HasLanguageRight(n));
    }
    grid->SetDataSource(m_viewSource.get());
    const int active = source ? source->ActiveLanguage() : -1;
    cb_lang_nottranslated->setCurrentIndex(active);
    cb_lang_dupl->setCurrentIndex(active);
    // Counting into another language is started from the reference language only.
    cb_lang_nottranslated->setEnabled(active + 1 == m_referenceColumn || m_referenceColumn < 0);
    cb_search->setCurrentIndex(0);
    p_nottranslated->setVisible(false);
    b_new->setVisible(HasLanguageRight(0));
    chk_no_list->setVisible(b_new->isVisible());
    b_stop_dupl->setEnabled(false);
    b_load_dupl->setEnabled(cb_lang_dupl->currentIndex() >= 0);
    m_rebuilding = false;
    m_idList.clear();
    endEdit();
    RefreshView(startId);
    // Counts the rows in the grid, so it has to follow RefreshView.
    find_not_translateds();
}

// Refills the table from the source, applying three filters in turn: the parts in m_idList, the
// search text and the untranslated check. It then focuses focusId, or the first row when that id
// is 0 or filtered out. It does nothing before Prepare has set a source and opened the table.
void Tlangeditor_frm::RefreshView(int focusId)
{
    if (!m_source || !m_view->Active())
        return;
    m_rebuilding = true;
    TLanguageIDs ids;
    m_source->GetLanguageIDs(ids);
    std::sort(ids.begin(), ids.end());
    const int column = cb_search->currentIndex();
    const QString wanted = lngUpper(e_id->text().trimmed());
    const bool notTranslated = chk_not_translated->isChecked() && m_referenceColumn > 0;
    const int checked = cb_lang_nottranslated->currentIndex() + 1;
    m_view->DisableControls();
    m_view->EmptyTable();
    for (int id : std::as_const(ids)) {
        if (!m_idList.isEmpty() && !m_idList.contains(id))
            continue;
        const QStringList texts = textsOf(id);
        if (!wanted.isEmpty()) {
            // Matches part of the value, ignoring case. In the id column "12" keeps 12, 112 and
            // 120; for language n the text is at index n - 1.
            const QString value = column == 0 ? QString::number(id) : texts.value(column - 1);
            if (!lngUpper(value).contains(wanted))
                continue;
        }
        if (notTranslated && !not_translated(texts.value(m_referenceColumn - 1), texts.value(checked - 1)))
            continue;
        m_view->Append();
        m_view->FieldByName(QStringLiteral("ID"))->SetValue(id);
        // The second condition stops at the table's last field if the source returns more texts
        // than there were languages in Prepare.
        for (int i = 0; i < texts.size() && i + 1 < m_view->FieldCount(); ++i)
            m_view->Fields(i + 1)->SetAsString(texts.at(i));
        m_view->Post();
    }
    m_view->EnableControls();
    m_rebuilding = false;
    if (!(focusId > 0 && locateView(focusId)) && grid->RowCount() > 0)
        grid->SetFocusedRowIndex(0);
    // Needed even without a focus change, for instance when the same row index stays focused but
    // now holds another id. With no focused id it blanks the boxes.
    fillstrings(false);
}

// Moves the grid focus to id and returns true; false means the id is not among the rows shown, and
// the focus stays put. The search runs over grid rows and maps each to its table position, because
// sorting makes the two differ.
bool Tlangeditor_frm::locateView(int id)
{
    const TField *key = m_view->FindField(QStringLiteral("ID"));
    for (int row = 0; key && row < grid->RowCount(); ++row) {
        const int position = grid->RowPosition(row);
        if (position >= 0 && m_view->ValueAt(position, key).toInt() == id) {
            grid->SetFocusedRowIndex(row);
            return true;
        }
    }
    return false;
}

// Returns 0 when no row is focused or the table is closed, and callers treat 0 as no id.
int Tlangeditor_frm::FocusedId() const
{
    const int row = grid->FocusedRowIndex();
    const int position = row >= 0 ? grid->RowPosition(row) : -1;
    if (position < 0 || !m_view->Active())
        return 0;
    return m_view->ValueAt(position, m_view->FindField(QStringLiteral("ID"))).toInt();
}

// Reads the texts from the source rather than the grid, so a call after typing drops unsaved
// input; endEdit uses this to cancel. With clear set, the id box is blanked too.
void Tlangeditor_frm::fillstrings(bool clear)
{
    const int id = FocusedId();
    const QStringList texts = clear || id == 0 ? QStringList() : textsOf(id);
    for (int n = 0; n < edits.size(); ++n)
        edits.at(n)->setText(clear || id == 0 ? QString() : n == 0 ? QString::number(id) : texts.value(n - 1));
}

// Locks the grid, search and buttons so that the focused row cannot change under the open edit,
// then puts the cursor in the active language's box, or the first language's if none is active.
void Tlangeditor_frm::startEdit(bool isNew)
{
    m_newRecord = isNew;
    m_editing = true;
    gx->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{b_new, b_mod, b_close, chk_no_list, cb_search, e_id, b_find_id,
                                                      p_nottranslated})
        w->setEnabled(false);
    // Comes before setFocus, since a disabled widget does not take the keyboard focus.
    editpanel_1->setEnabled(true);
    const int active = m_activeColumn > 0 ? m_activeColumn : 1;
    if (active < edits.size())
        edits.at(active)->setFocus();
    const int checked = cb_lang_nottranslated->currentIndex() + 1;
    const QStringList texts = textsOf(edits.first()->text().toInt());
    // Remembers whether the stored text was untranslated before the edit. b_okClick compares this
    // with the new text to correct the counters without a recount.
    m_counted = checked != m_referenceColumn && m_referenceColumn > 0 && !isNew &&
                not_translated(texts.value(m_referenceColumn - 1), texts.value(checked - 1));
}

// Returns to browsing after a save, a cancel or a failed save. Unsaved typing is lost here because
// fillstrings reloads the stored texts.
void Tlangeditor_frm::endEdit()
{
    m_editing = false;
    for (QWidget *w : std::initializer_list<QWidget *>{b_new, b_mod, b_close, chk_no_list, cb_search, e_id, b_find_id,
                                                      p_nottranslated})
        w->setEnabled(true);
    editpanel_1->setEnabled(false);
    gx->setEnabled(true);
    fillstrings(false);
    grid->setFocus();
}

void Tlangeditor_frm::b_newClick()
{
    // The first free id after the run of consecutive ids from the focused one.
    TLanguageIDs ids;
    if (m_source)
        m_source->GetLanguageIDs(ids);
    // With ids 5, 6, 7 and 10 and the focus on 5, the loop stops at 7 and the new id becomes 8.
    int id = FocusedId();
    while (ids.contains(id + 1))
        ++id;
    while (FocusedId() != id && locateView(id))
        break;
    fillstrings(true);
    edits.first()->setText(QString::number(id + 1));
    m_idList.clear();
    startEdit(true);
}

// Starts an edit, or opens an enumeration. If the active language's text is "12,15", the grid is
// narrowed to ids 12 and 15 with 12 focused, and no edit begins. With chk_no_list checked, the
// list "12,15" itself is edited as text.
void Tlangeditor_frm::b_modClick()
{
    const int id = FocusedId();
    if (id == 0 && !m_editing)
        return;
    // An enumeration is edited part by part: the grid shows its ids.
    const QStringList texts = textsOf(id);
    const QList<int> parts = chk_no_list->isChecked() || m_activeColumn <= 0
                                 ? QList<int>()
                                 : Getlist(texts.value(m_activeColumn - 1));
    if (!parts.isEmpty()) {
        m_idList = parts;
        RefreshView(parts.first());
        grid->setFocus();
        return;
    }
    fillstrings(false);
    startEdit(false);
}

// Checks the input first and returns with the edit still open when it is refused, so nothing typed
// is lost. Then WriteTexts must succeed before the language source is changed; a failure there or
// an exception later ends the edit.
void Tlangeditor_frm::b_okClick()
{
    bool ok = false;
    const int id = edits.first()->text().toInt(&ok);
    if (!ok) {
        AppMessageDlg(GetLangText(0, QStringLiteral("Hibás Id!")), mtWarning, mbOK);
        return;
    }
    QStringList texts;
    for (int n = 1; n < edits.size(); ++n)
        texts << edits.at(n)->text();
    // mid(1) drops the id box, so that box i, text i and language i belong together.
    if (!RefuseUnstorableTexts(texts, m_source->Languages(), edits.mid(1)))
        return;
    m_changed = true;
    if (!WriteTexts(id, texts)) {
        AppMessageDlg(GetLangText(0, QStringLiteral("A lektorálási szerver nem tárolta a szövegeket.")), mtError, mbOK);
        endEdit();
        return;
    }
    try {
        if (m_newRecord) {
            // A new id gets its record before its texts.
            auto *dataSet = LanguageDataSet();
            auto *db = dynamic_cast<TZCustomDbLanguageSource *>(m_source);
            if (dataSet && db) {
                // The lock covers just the append and is released at the end of this block, before
                // SetTextsOfID runs.
                QMutexLocker lock(&db->DataLock());
                dataSet->Append();
                dataSet->FieldByName(QStringLiteral("ID"))->SetValue(id);
                dataSet->Post();
            }
        }
        m_source->SetTextsOfID(texts, id);
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
        endEdit();
        return;
    }
    const int checked = cb_lang_nottranslated->currentIndex() + 1;
    // Raises the count only when the text went from untranslated to translated. With 49 of 200
    // done, saving one more shows 50 and 25.00%.
    if (m_counted && m_referenceColumn > 0 &&
        !not_translated(texts.value(m_referenceColumn - 1), texts.value(checked - 1))) {
        e_sum_tranlated->setText(QString::number(e_sum_tranlated->text().toInt() + 1));
        const int total = e_sum_tet->text().toInt();
        if (total > 0)
            e_percent->setText(QString::number(e_sum_tranlated->text().toInt() * 100.0 / total, 'f', 2) + u'%');
    }
    // Runs before endEdit so that the saved id has the focus when endEdit fills the boxes. If a
    // filter now hides that id, such as the untranslated check, the first row takes its place.
    RefreshView(id);
    endEdit();
}

void Tlangeditor_frm::b_cancelClick()
{
    endEdit();
}

// Searching a language column filters the rows. Searching by id only moves the focus, and needs
// the exact number: "12" does not stop at 120. When the id is not found, the cursor stays in the
// search box for another try.
void Tlangeditor_frm::b_find_idClick()
{
    if (cb_search->currentIndex() > 0) {
        RefreshView(FocusedId());
        grid->setFocus();
        return;
    }
    if (locateView(e_id->text().trimmed().toInt())) {
        b_find_id->setDefault(false);
        grid->setFocus();
    }
}

bool Tlangeditor_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes the focus event; passing it on below lets the box handle it as usual.
    if (watched == e_id && event->type() == QEvent::FocusIn)
        b_find_id->setDefault(true);
    return TZForm::eventFilter(watched, event);
}

// Counts how many rows have a text in the chosen language that not_translated accepts as done.
// With 200 rows and 50 missing it shows 200, 150 and 75.00%. Id lists and one-character references
// add to the translated number. Comparing the reference language with itself makes no sense, so
// that case shows zeros.
void Tlangeditor_frm::find_not_translateds()
{
    const int checked = cb_lang_nottranslated->currentIndex() + 1;
    if (!m_source || checked <= 0 || m_referenceColumn <= 0 || checked == m_referenceColumn) {
        e_sum_tet->setText(QStringLiteral("0"));
        e_sum_tranlated->setText(QStringLiteral("0"));
        e_percent->clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows the grid shows: a search narrows the count too.
    const TField *reference = m_view->Active() ? m_view->Fields(m_referenceColumn) : nullptr;
    const TField *other = m_view->Active() ? m_view->Fields(checked) : nullptr;
    int total = 0, missing = 0;
    for (int row = 0; reference && other && row < grid->RowCount(); ++row) {
        const int position = grid->RowPosition(row);
        if (position < 0)
            continue;
        ++total;
        if (not_translated(m_view->ValueAt(position, reference).toString(), m_view->ValueAt(position, other).toString()))
            ++missing;
    }
    QApplication::restoreOverrideCursor();
    e_sum_tet->setText(QString::number(total));
    e_sum_tranlated->setText(QString::number(total - missing));
    if (total > 0)
        e_percent->setText(QString::number((total - missing) * 100.0 / total, 'f', 2) + u'%');
}

// Lists reference texts that occur under more than one id, ignoring case and the & of shortcut
// keys. If ids 5, 9 and 14 hold "&Mentés", "Mentés" and "Mentés", id 5 is remembered as the first,
// id 9 adds a row with ID 5, and id 14 is skipped because that spelling is already listed.
void Tlangeditor_frm::load_dupl()
{
    if (!m_source || m_referenceColumn <= 0)
        return;
    // processEvents below lets clicks through during the search, so the button is disabled to keep
    // a second run from starting inside the first.
    b_load_dupl->setEnabled(false);
    b_stop_dupl->setEnabled(true);
    m_stop = false;
    grid_dupl->SetDataSource(nullptr);
    m_dupl = std::make_unique<TZMemTable>();
    m_duplSource->SetDataSet(m_dupl.get());
    m_dupl->AddField(QStringLiteral("ID"), ftInteger, 0);
    const QStringList languages = m_source->Languages();
    for (const QString &name : languages)
        m_dupl->AddField(name, ftString, 1024);
    m_dupl->Open();
    // The rows the grid shows, in its order: a search narrows the duplicates too.
    QList<int> ids;
    const TField *key = m_view->FindField(QStringLiteral("ID"));
    for (int row = 0; key && row < grid->RowCount(); ++row)
        if (const int position = grid->RowPosition(row); position >= 0)
            ids << m_view->ValueAt(position, key).toInt();
    pg_dupl->setMaximum(int(ids.size()));
    QHash<QString, int> firstOf;  // upper-cased reference text -> first id
    QSet<QString> listed;
    int done = 0;
    for (int id : std::as_const(ids)) {
        pg_dupl->setValue(++done);
        const QStringList texts = textsOf(id);
        const QString reference = QString(texts.value(m_referenceColumn - 1)).remove(u'&');
        // References of at most one character, counted after the & is removed, are not worth
        // listing as repeats.
        if (reference.size() <= 1 || listed.contains(reference))
            continue;
        const QString key = reference.toUpper();
        const auto seen = firstOf.constFind(key);
        if (seen == firstOf.constEnd()) {
            firstOf.insert(key, id);
            continue;
        }
        listed.insert(reference);
        m_dupl->Append();
        m_dupl->FieldByName(QStringLiteral("ID"))->SetValue(seen.value());
        for (int i = 0; i < languages.size(); ++i)
            m_dupl->Fields(i + 1)->SetAsString(i + 1 == m_referenceColumn ? reference : texts.value(i));
        m_dupl->Post();
        // Lets the window repaint and the stop button's click arrive while the loop is running.
        QApplication::processEvents();
        if (m_stop) {
            // A closed table marks the search as stopped: the Active check below then creates no
            // columns and the grid stays empty.
            m_dupl->Close();
            break;
        }
    }
    grid_dupl->SetDataSource(m_duplSource.get());
    while (grid_dupl->ColumnCount() > 0)
        grid_dupl->DeleteColumn(grid_dupl->GetColumn(0));
    if (m_dupl->Active()) {
        TZcxGridDBColumn *idColumn = grid_dupl->CreateColumn();
        idColumn->SetFieldName(QStringLiteral("ID"));
        idColumn->SetCaption(QStringLiteral("Id"));
        idColumn->SetWidth(100);
        idColumn->SetSortOrder(qiro::grid::SortOrder::Ascending);
        for (int i = 0; i < languages.size(); ++i) {
            TZcxGridDBColumn *column = grid_dupl->CreateColumn();
            column->SetFieldName(languages.at(i));
            column->SetCaption(languages.at(i));
            column->SetWidth(400);
            // The language is read when the columns are built, so another choice in cb_lang_dupl
            // takes effect with the next search.
            column->SetVisible(i == cb_lang_dupl->currentIndex());
        }
    }
    b_load_dupl->setEnabled(true);
    b_stop_dupl->setEnabled(false);
    pg_dupl->setValue(0);
}

void Tlangeditor_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. They must not reset the search or start an edit.
    if (event->spontaneous())
        return;
    // Reminders, a re-login or the idle action would interrupt the translator.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->StopMainFormTimers();
    // Clearing text left from an earlier session also refreshes the rows through textChanged, so
    // this has to precede the search for m_startId.
    e_id->clear();
    pctrl_words->setCurrentIndex(0);
    // A window opened for a certain id goes straight into editing it, or into its parts when the
    // text is an enumeration.
    if (m_startId != 0 && locateView(m_startId)) {
        b_modClick();
    } else {
        grid->setFocus();
    }
}

// Closing by button, Escape or the title bar ends up here. An open edit is dropped, OnSave runs
// once however many texts were changed, and the timers stopped in showEvent start again.
void Tlangeditor_frm::done(int result)
{
    if (m_editing)
        endEdit();
    m_dupl->Close();
    // The flag is cleared before the callback, so closing again without a new change does not save
    // twice.
    if (m_changed && m_source) {
        m_changed = false;
        if (m_source->OnSave)
            m_source->OnSave(this);
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->RestartMainFormTimers();
    TZForm::done(result);
}

// ---------------------------------------------------------------------------------

bool RefuseUnstorableTexts(const QStringList &texts, const QStringList &languages, const QList<QLineEdit *> &edits)
{
    // The language file holds one id per line, its columns split by ';'.
    for (int i = 0; i < texts.size(); ++i) {
        // An empty result means the text can be stored. The three lists run in parallel, with
        // index i standing for the same language in each.
        const QString problem = qiro::LanguageTextProblem(texts.at(i));
        if (problem.isEmpty())
            continue;
        AppMessageDlg(GetLangText(0, QStringLiteral("A(z) %1 szöveg nem menthető: %2")).arg(languages.value(i), problem),
                      mtWarning, mbOK);
        // value() gives a null pointer when there is no box for this text, so the caller may pass
        // fewer boxes than texts.
        if (QLineEdit *edit = edits.value(i))
            edit->setFocus();
        // False means refused. The check stops at the first bad text, and the caller must then
        // store none of them.
        return false;
    }
    return true;
}

// Blocks until the window is closed, unless prepareOnly is set, which fills the window and leaves
// it hidden. The window is kept between calls and prepared afresh for each one.
void OpenLangEditor(int id, TZLanguageSource *source, bool prepareOnly)
{
    std::unique_ptr<Tlangeditor_frm> &window = lngWindow();
    if (!window)
        window = std::make_unique<Tlangeditor_frm>(QApplication::activeWindow());
    // A call while the window is open must not reach Prepare, which would delete the edit boxes in
    // use.
    if (window->isVisible() || !source)
        return;
    window->Prepare(source, id);
    if (prepareOnly)
        return;
    // Marks the source as being edited for as long as the modal loop runs.
    source->SetEditing(true);
    window->exec();
    // The source may have gone while the window was shown.
    if (GetLanguageSource() == source)
        source->SetEditing(false);
}

// Null until OpenLangEditor has run, and again after FreeLangEditor. The caller does not own the
// window.
Tlangeditor_frm *LangEditorWindow()
{
    return lngWindow().get();
}

// Destroys the window at a time the program chooses instead of at static destruction; a later
// OpenLangEditor creates a new one.
void FreeLangEditor()
{
    lngWindow().reset();
}
