/*
 * Runs a searchable list of vehicle records, either as a dialog to pick from or embedded in a
 * panel. The member descriptor supplies the table, columns and options; the query, the editor and
 * the extra filters come from the member's own methods. The constructor builds the controls,
 * filters are then added, and FinishCreate sets the mode and columns. LoadResult copies the
 * query's rows into mdSearch, and UpdateRowState derives CurrentId and the buttons from the
 * current row. The m_loading flag is shared by these steps and keeps change signals from acting
 * while the code itself alters filters or rows.
 */
#include "vehiclesales/records/vhcrecordlistframe.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zdateedit.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zcomboedit.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "vehiclesales/common/columndefviews.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString rlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Numbers under which the grid's own settings are stored in a saved criteria set. Saving and
// applying must use the same number, and changing one cuts off the sets already stored.
enum : int {
    kRlFooter = 9995,
    kRlGroupBox = 9996,
    kRlGroupFooters = 9997,
    kRlColumnFilter = 9998,
    kRlLayout = 1000,
    kRlFields = 1100
};

} // namespace

TVhcRecordListFrame::TVhcRecordListFrame(QWidget *owner, TZRpcClientDBSession *session, TVhcRecordListMember member,
                                         ChangeCallback onChange)
    : TZForm(owner), m_onChange(std::move(onChange)), m_member(std::move(member))
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A session handed in wins; otherwise the application's session is used, or none when there is
    // no data module.
    m_session = session ? session : (dm ? dm->GetAppSession() : nullptr);
    setWindowTitle(rlText(m_member.captionId, m_member.caption.toUtf8().constData()));
    resize(1200, 680);
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(m_session);
    m_layout = std::make_unique<TZMemTable>();
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = new TDataSource;
    dsSearch->SetDataSet(mdSearch);

    auto *layout = new QVBoxLayout(this);
    pSearch = new QWidget(this);
    pSearch->setObjectName(QStringLiteral("pSearch"));
    auto *searchLayout = new QVBoxLayout(pSearch);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    gridFilters = new QGridLayout;
    searchLayout->addLayout(gridFilters);
    auto *row = new QHBoxLayout;
    const auto button = [this, row](QPushButton *&b, const char *name, int id, const char *text) {
        b = new QPushButton(rlText(id, text), pSearch);
        b->setObjectName(QLatin1String(name));
        // In a dialog, a push button with autoDefault would take the Enter key when focused. It is
        // off here because UpdateRowState decides which button Enter presses.
        b->setAutoDefault(false);
        row->addWidget(b);
    };
    button(btnSearch, "btnSearch", 1000038, "Keres");
    button(b_criteria_delete, "b_criteria_delete", 2102015, "Feltételek törlése");
    button(b_sscsave, "b_sscsave", 1002285, "Feltétel &mentése");
    button(btn_feltetelek, "btn_feltetelek", 1002286, "Feltételek");
    chkSelectAll = new QCheckBox(rlText(2204571, "Mindent kijelöl"), pSearch);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    row->addWidget(chkSelectAll);
    lbFields = new QLabel(rlText(1003178, "Mezők"), pSearch);
    row->addWidget(lbFields);
    button(btnDefineFields, "btnDefineFields", 1003197, "Mezők kiválasztása");
    row->addStretch();
    searchLayout->addLayout(row);
    lboxFields = new QListWidget(pSearch);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setVisible(false);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    layout->addWidget(pSearch);

    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    tvSearch->SetDataSource(dsSearch);
    tvSearch->installEventFilter(this);
    layout->addWidget(tvSearch, 1);
    buildButtons();
    layout->addWidget(pButtons);
    layout->addWidget(pButtonsOkCancel);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tvSearch->SelectAll();
        else
            tvSearch->ClearSelection();
    });
    // Focus moves while rows are being loaded are ignored; LoadResult calls UpdateRowState once
    // when the rows are in place.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            UpdateRowState();
    });
    // With a visible select button a double click picks the row; otherwise it opens the record in
    // show mode. A chooser that hides btnOk thus turns into a browsing list.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (pButtonsOkCancel->isVisible() && btnOk->isVisible())
            accept();
        else if (btnShow->isEnabled())
            btnShowClick();
    });
}

TVhcRecordListFrame::~TVhcRecordListFrame()
{
    // The view is a child widget and outlives this body, since QWidget deletes children
    // afterwards. It must let go of the source first, and the source goes before the table it
    // points to.
    tvSearch->SetDataSource(nullptr);
    delete dsSearch;
    delete mdSearch;
}

void TVhcRecordListFrame::buildButtons()
{
    pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    auto *h = new QHBoxLayout(pButtons);
    h->setContentsMargins(0, 0, 0, 0);
    const auto button = [](QWidget *parent, QHBoxLayout *into, const char *name, int id, const char *text) {
        auto *b = new QPushButton(rlText(id, text), parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        into->addWidget(b);
        return b;
    };
    btnNew = button(pButtons, h, "btnNew", 1000045, "Új");
    btnModify = button(pButtons, h, "btnModify", 1000046, "Módosít");
    btnDelete = button(pButtons, h, "btnDelete", 1000047, "Töröl");
    btnShow = button(pButtons, h, "btnShow", 2204389, "Részletek");
    btnHistory = button(pButtons, h, "btnHistory", 1000352, "Napló");
    btnPrint = button(pButtons, h, "btnPrint", 2001060, "Nyomtatás");
    btnReports = button(pButtons, h, "btnReports", 4000066, "Riportok");
    cbDeletedToo = new QCheckBox(rlText(1000146, "&Törölttek is"), pButtons);
    cbDeletedToo->setObjectName(QStringLiteral("cbDeletedToo"));
    h->addWidget(cbDeletedToo);
    h->addStretch();
    pButtonsOkCancel = new QWidget(this);
    pButtonsOkCancel->setObjectName(QStringLiteral("pButtonsOkCancel"));
    auto *ok = new QHBoxLayout(pButtonsOkCancel);
    ok->setContentsMargins(0, 0, 0, 0);
    ok->addStretch();
    btnOk = button(pButtonsOkCancel, ok, "btnOk", 1000519, "&Kiválaszt");
    btnClose = button(pButtonsOkCancel, ok, "btnClose", 1000142, "Kilép");

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnReports, &QPushButton::clicked, this, [this] { btnReportsClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // Needs a new query, as the rows in memory may lack the deleted ones. The m_loading check lets
    // b_criteria_deleteClick untick the box without starting a search.
    connect(cbDeletedToo, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            searched();
    });
}

// Finds the label through the buddy link that AddFilter sets, so a control placed in another way
// gives an empty caption.
QString TVhcRecordListFrame::FilterCaption(const QWidget *control) const
{
    for (QLabel *l : pSearch->findChildren<QLabel *>())
        if (l->buddy() == control)
            return VhcRecordCaption(l);
    return QString();
}

// Lays the filters out three to a row, with a label column and a control column for each. The
// fourth filter (count 3) lands in row 1, column 0. A first filter with span 2 has its control in
// columns 1 to 3, and the next one starts at column 4. A span should not pass the row's end, since
// it is not wrapped. The control needs its object name beforehand, as the label's name is built
// from it.
QLabel *TVhcRecordListFrame::AddFilter(int textId, const char *caption, QWidget *control, int span)
{
    auto *label = new QLabel(rlText(textId, caption), pSearch);
    label->setObjectName(QStringLiteral("lb_") + control->objectName());
    label->setBuddy(control);
    control->setParent(pSearch);
    const int perRow = 3;
    const int row = m_filterCount / perRow, column = m_filterCount % perRow;
    gridFilters->addWidget(label, row, column * 2);
    gridFilters->addWidget(control, row, column * 2 + 1, 1, span * 2 - 1);
    m_filterCount += span;
    // Only line edits are connected here. Another kind of control has to report its changes
    // itself, as the edits of AddDateRange do.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    return label;
}

// The two edits are handed back through from and to. The handlers keep a pointer to preset, so it
// must be a variable that lives as long as the frame, such as a member, and not a local of the
// caller.
QWidget *TVhcRecordListFrame::AddDateRange(int textId, const char *caption, TZDateEdit *&from, TZDateEdit *&to,
                                           int &preset)
{
    auto *box = new QWidget(pSearch);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    from = new TZDateEdit(box);
    to = new TZDateEdit(box);
    auto *button = new QPushButton(QStringLiteral("&---"), box);
    button->setAutoDefault(false);
    button->setMaximumWidth(36);
    h->addWidget(from);
    h->addWidget(new QLabel(QStringLiteral("-"), box));
    h->addWidget(to);
    h->addWidget(button);
    // -1 stands for no preset, meaning dates that were typed or never chosen.
    preset = -1;
    TZDateEdit *fromEdit = from, *toEdit = to;
    int *presetOf = &preset;
    const QString title = rlText(textId, caption);
    connect(button, &QPushButton::clicked, this, [this, fromEdit, toEdit, presetOf, title] {
        int chosen = *presetOf;
        // While the dialog is open, changes to the two edits are held back from the handler below,
        // which would reset the preset to -1 and drop the result for each date. One FilterChanged
        // follows once the choice is accepted.
        m_loading = true;
        const bool ok = ShowDateIntervalDialog(title, fromEdit, toEdit, chosen);
        m_loading = false;
        if (ok) {
            *presetOf = chosen;
            FilterChanged();
        }
    });
    for (TZDateEdit *e : {from, to})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, presetOf] {
            if (m_loading)
                return;
            // A date typed by hand is no preset.
            *presetOf = -1;
            FilterChanged();
        });
    AddFilter(textId, caption, box);
    return box;
}

// Call it once, after the member's filters exist, because search mode may fill them from a default
// criteria set. With a panel the frame becomes part of a card page; without one it stays a window
// that the caller runs. No rows are loaded here.
void TVhcRecordListFrame::FinishCreate(QWidget *panel, bool searchMode, bool canInsert, bool canEdit)
{
    // Held until the end, so that filters and columns set up here neither reset a result nor start
    // a search.
    m_loading = true;
    CanInsert = canInsert;
    CanEdit = canEdit;
    SearchMode = searchMode;
    pSearch->setVisible(searchMode);
    pButtonsOkCancel->setVisible(searchMode);
    btnOk->setVisible(searchMode);
    tvSearch->SetMultiSelect(searchMode);
    btnReports->setVisible(m_member.hasReports);
    // Fields can be chosen only where the member defines columns and does not fix them.
    const bool chosen = m_member.columns && !m_member.fixedColumns;
    lbFields->setVisible(chosen);
    btnDefineFields->setVisible(chosen);
    b_sscsave->setVisible(m_member.formId > 0);
    btn_feltetelek->setVisible(m_member.formId > 0);
    if (m_member.columns && lboxFields->count() == 0)
        FillFieldChooser();
    // LoadDefaultCriteria builds the columns itself on both of its ways out, so the other branch
    // is the only one that has to do it here.
    if (searchMode)
        LoadDefaultCriteria();
    else
        BuildGridColumns();
    if (panel) {
        setWindowFlags(Qt::Widget);
        setParent(panel);
        if (!panel->layout()) {
            auto *fill = new QVBoxLayout(panel);
            fill->setContentsMargins(0, 0, 0, 0);
        }
        panel->layout()->addWidget(this);
        layout()->setContentsMargins(0, 0, 0, 0);
        // Changing a widget's parent hides it, so it has to be shown again.
        show();
    }
    m_loading = false;
    UpdateRowState();
}

// Fixed columns are simply listed, so ChosenFields returns the captions of the whole set.
// Otherwise the list and the two-sided field dialog both start from the member's default fields.
void TVhcRecordListFrame::FillFieldChooser()
{
    if (!m_member.columns)
        return;
    if (m_member.fixedColumns) {
        lboxFields->clear();
        for (const TZColumnDef &d : *m_member.columns)
            lboxFields->addItem(qiro::vhcrecords::VhcRecordColumnCaption(d));
        return;
    }
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, *m_member.columns, DefaultFields());
}

QStringList TVhcRecordListFrame::ChosenFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

void TVhcRecordListFrame::BuildGridColumns()
{
    if (!m_member.columns)
        return;
    // The columns are rebuilt with the view detached, and the guard attaches it again even if
    // building throws.
    tvSearch->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch); });
    TSearchFieldViews views;
    views.table = tvSearch;
    // The wait window stands only over a search; the list of a card page rebuilds quietly.
    BuildSearchFieldViewsShowingProgress(views, *m_member.columns, ChosenFields(), this, SearchMode);
}

void TVhcRecordListFrame::btnDefineFieldsClick()
{
    // The accepted fields go into lboxFields in the dialog's order, and BuildGridColumns reads
    // them from there. The old rows are closed before the columns change, so a new search is
    // needed to see data.
    if (AskSearchFields(dlistdiagFields, ChosenFields())) {
        mdSearch->Close();
        lboxFields->clear();
        lboxFields->addItems(dlistdiagFields->DstItems);
        BuildGridColumns();
    }
    ResetResult();
}

// Replaces the rows with a fresh query result. The order matters: note the focused row, close the
// old rows, set up sorting, fill the table with the view detached, then focus a row and update the
// buttons. It works for both modes, but only search mode shows a wait window and a message for an
// empty result.
void TVhcRecordListFrame::LoadResult()
{
    if (m_member.columns && !m_member.fixedColumns && lboxFields->count() == 0) {
        AppMessageDlg(rlText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // The wait window needs a widget application. It is painted at once with repaint, because the
    // event loop does not run while the query is being opened.
    if (SearchMode && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(rlText(1000900, "Adatok betöltése..."));
        wait->show();
        wait->repaint();
    }
    m_loading = true;
    // Covers an exception from the query, which would otherwise leave the frame deaf to filter and
    // row changes.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // Has to be read before the table is closed; -1 means there was no earlier result.
    const int remembered = mdSearch->Active() ? tvSearch->FocusedRowIndex() : -1;
    mdSearch->Close();
    const qiro::vhcrecords::TVhcRecordQuery q = SearchQuery();
    TZRpcClientDBQuery &query = *m_query;
    ResetQuery(&query);
    query.SetSql(QStringList{q.sql});
    for (const auto &[name, value] : q.params)
        qiro::masterdata::SetRegisterParam(query, name, value);
    // The server's order shows as it comes when the member asks for it; otherwise, without
    // a sorted column the first visible one sorts, so typing searches it.
    if (KeepServerOrder())
        for (int i = 0; i < tvSearch->ColumnCount(); ++i)
            tvSearch->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
    if (!KeepServerOrder())
        SortFirstVisibleColumnWhenUnsorted(tvSearch);
    tvSearch->SetDataSource(nullptr);
    {
        // On leaving the block, whether filled or failed, the query is released and the view
        // attached again. The rows live on in mdSearch, so the query is not needed to show them.
        const auto reattach = qScopeGuard([this, &query] {
            ResetQuery(&query);
            tvSearch->SetDataSource(dsSearch);
        });
        query.Open();
        ResetDataSetFields(mdSearch);
        mdSearch->CopyFromDataSet(&query);
    }
    FormatGridColumns(tvSearch, 2);
    tvSearch->ClearSelection();
    // With keepsRowIndex the position is kept, not the record: if row 4 had the focus, row 4 gets
    // it again whatever record now stands there. afterEdit corrects this for an edited record.
    if (!mdSearch->IsEmpty()) {
        mdSearch->First();
        if (m_member.keepsRowIndex)
            SelectGridRow(tvSearch, remembered);
        else
            tvSearch->SetFocusedRowIndex(0);
    }
    // Cleared here and not left to the guard, which runs only at the end of the method: the
    // message below must not appear while changes are still being ignored.
    m_loading = false;
    UpdateRowState();
    // Taken down before the message, so the wait window does not stand beside it.
    wait.reset();
    if (mdSearch->IsEmpty() && SearchMode)
        AppMessageDlg(rlText(1008416, "Nem talált adatot"), mtInformation, mbOK);
    if (SearchMode && pSearch->isVisible())
        tvSearch->setFocus();
}

void TVhcRecordListFrame::LoadDeal(TZComboEdit *orderFilter, const QString &basicDataId, const QString &orderNo,
                                   bool canInsert, bool canEdit)
{
    // A page that is not on screen skips the query and also leaves its filter and rights
    // unchanged, so the call has to be repeated when the page is shown.
    if (!isVisible())
        return;
    // Setting the text in code does not raise textEdited, so the key set next is not cleared again
    // and the result is not reset as it would be by typing.
    orderFilter->setText(orderNo);
    orderFilter->SetCustomValue(basicDataId);
    CanInsert = canInsert;
    CanEdit = canEdit;
    LoadResult();
}

void TVhcRecordListFrame::FilterChanged()
{
    if (!m_member.filtersKeepResult)
        ResetResult();
}

// Rows that no longer match the filters are closed instead of being left on view. During loading
// this does nothing, since the running step handles the table itself.
void TVhcRecordListFrame::ResetResult()
{
    if (m_loading)
        return;
    mdSearch->Close();
    UpdateRowState();
}

// Gives an empty value when there is no row or the query has no such field. A list without a
// DELETED field therefore treats its rows as not deleted, and one without ID leaves CurrentId at
// 0.
QVariant TVhcRecordListFrame::rowValue(const QString &field) const
{
    if (!mdSearch->Active() || mdSearch->IsEmpty())
        return {};
    TField *f = mdSearch->FindField(field);
    return f ? f->Value() : QVariant();
}

// The one place where CurrentId and the buttons follow the current row; 0 means no record. For a
// row with ID 15 marked deleted and CanEdit set, modify is off while delete stays on to take the
// mark back. Call it after any change of rows or rights. RowChanged comes last, so the member
// already sees the new CurrentId.
void TVhcRecordListFrame::UpdateRowState()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    CurrentId = any ? rowValue(QStringLiteral("ID")).toInt() : 0;
    const bool deleted = any && !rowValue(QStringLiteral("DELETED")).toString().isEmpty();
    btnNew->setEnabled(CanInsert);
    btnModify->setEnabled(CanEdit && CurrentId != 0 && !deleted);
    btnDelete->setEnabled(CanEdit && CurrentId != 0);
    // On a row marked deleted the button offers to take the mark back.
    btnDelete->setText(deleted ? rlText(1000143, "Töröl") : rlText(1000141, "Töröl"));
    for (QPushButton *b : {btnShow, btnHistory, btnReports})
        b->setEnabled(CurrentId != 0);
    btnPrint->setEnabled(any);
    btnOk->setEnabled(any);
    // Enter picks the row once there is a result and a visible select button; in other cases it
    // starts a search.
    btnOk->setDefault(any && btnOk->isVisible());
    btnSearch->setDefault(!any || !btnOk->isVisible());
    RowChanged();
}

// Without a marked selection the current row counts as chosen, so a plain double click or Enter
// still yields one id. The list is empty only when there is no current record either.
QStringList TVhcRecordListFrame::SelectedIds() const
{
    QStringList ids;
    GridSelectedFieldValues(tvSearch, QStringLiteral("ID"), ids);
    if (ids.isEmpty() && CurrentId != 0)
        ids << QString::number(CurrentId);
    return ids;
}

QString TVhcRecordListFrame::EditRight() const
{
    return VehicleKind == 2 ? QStringLiteral("ucar_func_edit") : QStringLiteral("ncar_func_edit");
}

void TVhcRecordListFrame::Reload()
{
    LoadResult();
}

// Common end of adding, modifying and deleting. After a save the list is reloaded, the record is
// sought by its id and the owner is told with true; searched reports false instead. A record that
// the filters exclude is not located, and the focus stays where LoadResult put it. The grid takes
// the focus back even when nothing was saved.
void TVhcRecordListFrame::afterEdit(bool saved, int id)
{
    if (saved) {
        Reload();
        // The row of the located record, which a sorted list shows elsewhere than its place.
        if (id > 0 && mdSearch->Active() && mdSearch->Locate(QStringLiteral("ID"), id, {})) {
            // RecNo counts from 1 and grid positions from 0. A record that is third in the table
            // has RecNo 3 and position 2, which the engine turns into the row where the current
            // sorting shows it, perhaps row 0.
            const int row = tvSearch->Engine().indexOfPosition(mdSearch->RecNo() - 1);
            // Where the search came back on a row index, the located row takes its selection too.
            if (m_member.keepsRowIndex)
                SelectGridRow(tvSearch, row);
            else
                tvSearch->SetFocusedRowIndex(row);
            // Called directly, so that CurrentId is right even if setting the row raised no focus
            // signal.
            UpdateRowState();
        }
        if (m_onChange)
            m_onChange(true);
    }
    tvSearch->setFocus();
}

void TVhcRecordListFrame::btnNewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The right is asked only if the button is enabled and a data module exists, as the conditions
    // are tested from left to right.
    if (!btnNew->isEnabled() || !dm || !dm->CheckRight(EditRight()))
        return;
    int id = 0;
    // The id the editor wrote is read only after it returned.
    const bool saved = EditRecord(0, id);
    afterEdit(saved, id);
}

void TVhcRecordListFrame::btnModifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnModify->isEnabled() || CurrentId == 0 || !dm || !dm->CheckRight(EditRight()))
        return;
    // A copy, because the reload in afterEdit changes CurrentId while the edited record's id is
    // still needed to find it again.
    int id = CurrentId;
    const bool saved = EditRecord(1, id);
    afterEdit(saved, id);
}

void TVhcRecordListFrame::btnShowClick()
{
    if (CurrentId == 0)
        return;
    int id = CurrentId;
    // Show mode changes nothing, so the result is ignored and the list is not reloaded.
    EditRecord(2, id);
    tvSearch->setFocus();
}

// Sets or takes back the deletion mark; the record itself is not removed by this code. The row's
// present mark decides both the question asked and the value written.
void TVhcRecordListFrame::btnDeleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnDelete->isEnabled() || CurrentId == 0 || !dm || !dm->CheckRight(EditRight()))
        return;
    const bool deleted = !rowValue(QStringLiteral("DELETED")).toString().isEmpty();
    const QString question = deleted ? rlText(1001095, "Biztos, hogy visszavonja a rekord törlését?")
                                     : rlText(1001094, "Biztos, hogy törlésre jelöli a rekordot?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The lock comes after the question, so it is not held while the user makes up their mind. The
    // id is copied so that locking, writing, unlocking and relocating all refer to the same
    // record.
    const int id = CurrentId;
    const QString info = windowTitle() + QStringLiteral(" - ") + RowName();
    if (!dm->LockRecord(m_member.table, id, info, rlText(1011093, "A rekordot egy másik felhasználó zárolta!")))
        return;
    {
        // Released on every way out, a failing write included.
        const auto unlock = qScopeGuard([dm, this, id] { dm->UnlockRecord(m_member.table, id); });
        // A null pDELETED takes the mark back, and "y" sets it. The lock is released at the end of
        // this block, before the list is reloaded.
        qiro::masterdata::RunRegisterProc(
            m_member.deleteProcedure,
            {{QStringLiteral("pID"), id},
             {QStringLiteral("pDELETED"), deleted ? QVariant() : QVariant(QStringLiteral("y"))}});
    }
    afterEdit(true, id);
}

void TVhcRecordListFrame::btnHistoryClick()
{
    if (btnHistory->isEnabled() && CurrentId != 0)
        ShowMixedLog(m_member.table, CurrentId, windowTitle() + QStringLiteral(" - ") + RowName());
}

void TVhcRecordListFrame::btnPrintClick()
{
    if (btnPrint->isEnabled())
        ShowGridExportPrint(this, tvSearch, windowTitle(), PrintSubtitle(), true, true);
}

void TVhcRecordListFrame::btnReportsClick()
{
    if (btnReports->isEnabled() && CurrentId != 0)
        OpenReports(CurrentId);
}

void TVhcRecordListFrame::btnSearchClick()
{
    // Moving the focus makes a filter edit finish its editing. A combo wired by WireVhcRecordCombo
    // then looks up the key for a typed text before the query reads it, which matters when Enter
    // presses the button without leaving the edit.
    btnSearch->setFocus();
    searched();
}

// Used by the search button and the deleted-too box. Unlike afterEdit it reports false, meaning
// new rows but no changed record, and only for members that ask for it.
void TVhcRecordListFrame::searched()
{
    Reload();
    if (m_member.reportsSearch && m_onChange)
        m_onChange(false);
}

void TVhcRecordListFrame::b_criteria_deleteClick()
{
    m_loading = true;
    {
        // Unticking cbDeletedToo would otherwise start a search through its toggled handler, and
        // cleared filters could reset the result again.
        const auto done = qScopeGuard([this] { m_loading = false; });
        mdSearch->Close();
        ClearMemberFilters();
        cbDeletedToo->setChecked(false);
        FillFieldChooser();
        BuildGridColumns();
    }
    UpdateRowState();
}

// Keys pressed in the grid are offered to the show, modify, new and delete buttons first. A key
// taken there does not reach the grid.
bool TVhcRecordListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress &&
        qiro::masterdata::RouteListKeyToButton(event, btnShow, btnModify, btnNew, btnDelete))
        return true;
    return TZForm::eventFilter(watched, event);
}

// --- Saved criteria ---

void TVhcRecordListFrame::b_sscsaveClick()
{
    if (m_member.formId <= 0)
        return;
    Tssc_saveform save(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    save.Set_formid(m_member.formId, QString());
    // The member's own filters go into the same set as the grid settings that follow;
    // ApplySavedCriteria reads the two back in the same order.
    SaveMemberCriteria(save);
    save.add_checkbox(kRlFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kRlGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kRlGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kRlColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kRlLayout, tvSearch);
    if (m_member.columns && !m_member.fixedColumns) {
        // The captions of the whole column set are passed along with the chosen ones.
        // ApplySavedCriteria builds the same list for reading, so the two have to stay alike.
        QStringList offered;
        for (const TZColumnDef &d : *m_member.columns)
            offered << qiro::vhcrecords::VhcRecordColumnCaption(d);
        save.add_strings(kRlFields, ChosenFields(), &offered);
    }
    save.exec();
}

void TVhcRecordListFrame::btn_feltetelekClick()
{
    if (m_member.formId <= 0)
        return;
    ResetResult();
    Tsscload_frm load(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    load.Set_formid(m_member.formId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedCriteria(load);
}

void TVhcRecordListFrame::LoadDefaultCriteria()
{
    // Exactly one default set (the user's own before everybody's) is applied; none or
    // several leave the default fields.
    const QString setId = m_member.formId > 0 ? DefaultSavedSearchSetId(m_member.formId) : QString();
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        // A set that cannot be opened falls through to the default fields, so the grid gets its
        // columns in any case.
        if (load.open_ssc(setId)) {
            ApplySavedCriteria(load);
            return;
        }
    }
    FillFieldChooser();
    BuildGridColumns();
}

// Puts a saved set into the filters, the grid options, the field list and the layout, in that
// order. The layout comes last because BuildGridColumns would replace the columns it was applied
// to. No search is started; the old rows are closed.
void TVhcRecordListFrame::ApplySavedCriteria(Tsscload_frm &load)
{
    // Restored and not just cleared, because FinishCreate calls this with the flag already set and
    // needs it to stay set, while the criteria button calls it with the flag off.
    const bool wasLoading = m_loading;
    m_loading = true;
    const auto done = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    mdSearch->Close();
    ApplyMemberCriteria(load);
    tvSearch->OptionsView.Footer = load.get_bool(kRlFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load.get_bool(kRlGroupBox, false));
    tvSearch->SetGroupFootersMode(load.get_int(kRlGroupFooters, 0));
    tvSearch->SetColumnFiltering(load.get_bool(kRlColumnFilter, false));
    m_layout->Close();
    load.load_layout_table(kRlLayout, m_layout.get());
    if (m_member.columns && !m_member.fixedColumns) {
        QStringList offered;
        for (const TZColumnDef &d : *m_member.columns)
            offered << qiro::vhcrecords::VhcRecordColumnCaption(d);
        QStringList fields;
        load.load_strings(kRlFields, u'|', &offered, nullptr, fields);
        fields.removeAll(QString());
        // The defaults are filled in first and replaced only if the set holds field names, so a
        // set without any still gives a usable list.
        FillFieldChooser();
        if (!fields.isEmpty()) {
            lboxFields->clear();
            lboxFields->addItems(fields);
        }
        BuildGridColumns();
    }
    // A set saved without a layout leaves the columns as they were just built.
    if (m_layout->Active() && m_layout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, m_layout.get());
}

TVhcRecordChooser VhcRecordSearchWindow(int vehicleKind)
{
    TVhcRecordChooser request;
    request.owner = QApplication::activeWindow();
    request.vehicleKind = vehicleKind;
    request.hideSelect = true;
    return request;
}

// Takes ownership of the frame and deletes it on return, so the caller must not use it afterwards.
// FinishCreate has to have run already, as it sets the visibility of btnOk that is overridden
// here. On a cancel ids stays untouched.
bool RunVhcRecordChooser(const TVhcRecordChooser &request, TVhcRecordListFrame *frame, QStringList &ids)
{
    std::unique_ptr<TVhcRecordListFrame> owned(frame);
    frame->btnOk->setVisible(!request.hideSelect);
    auto *order = frame->findChild<TZComboEdit *>(QStringLiteral("cmbeOwnOrderNo"));
    // A given order number ties the list to that vehicle: text and key are set together and the
    // edit is locked, so typing cannot clear the key. A frame without this edit simply ignores the
    // number.
    if (order && !request.orderNo.isEmpty()) {
        order->setText(request.orderNo);
        order->SetCustomValue(VhcRecordOrderKey(request.vehicleKind, request.orderNo));
        order->SetReadOnly(true);
    }
    if (frame->exec() != QDialog::Accepted)
        return false;
    ids = frame->SelectedIds();
    return true;
}

// Gathers what a deal record's editor needs and passes it to edit. For a new record (mode 0) the
// id is sent as 0 whatever the caller holds. Without an order edit the order and motor fields keep
// their defaults, motorSerial included.
bool TVhcRecordListFrame::EditDealRecord(int mode, int &id, const TZComboEdit *order,
                                         const QString &motorSerial,
                                         const std::function<bool(TVhcDealRecordEdit &)> &edit)
{
    TVhcDealRecordEdit request;
    request.owner = this;
    request.id = mode == 0 ? 0 : id;
    request.mode = mode;
    request.searchMode = SearchMode;
    request.vehicleKind = VehicleKind;
    if (order) {
        request.orderKey = order->CustomValue().toString();
        request.orderNo = order->text();
        request.motorSerial = motorSerial;
    }
    request.session = Session();
    const bool saved = edit(request);
    if (saved)
        id = request.newId;
    return saved;
}
