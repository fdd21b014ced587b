/*
 * Runs a grid whose rows are edited in place, switching between a browse mode and an edit mode and
 * asking the user before a changed row is written. b_modifyClick and b_newClick enter edit mode,
 * while posts and cell typing enable the save button. Saving by button and moving off a changed
 * row both go through write_data, which calls the virtual hooks for checks, question and write.
 * m_currentId follows the focused row and m_editedId the row under edit, so the two can differ
 * while a move is handled. Code that moves or posts rows itself raises m_busy, which keeps the
 * grid and table handlers from taking those steps for the user's.
 */
#include "crm/listeditor.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zsheetexport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

TListEditorForm::TListEditorForm(QWidget *owner) : TZForm(owner)
{
    m_table = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    m_rows = m_table.get();
    m_source->SetDataSet(m_rows);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetDataSource(m_source.get());
    b_modify = NamedButton(this, "b_modify", 1000033, "Módosít");
    b_modify->setEnabled(false);
    b_new = NamedButton(this, "b_new", 1000032, "Új tétel");
    cus_save = NamedButton(this, "cus_save", 1001341, "Mentés");
    cus_save->setEnabled(false);
    user_print = NamedButton(this, "user_print", 1008670, "Nyomtatás");
    user_export = NamedButton(this, "user_export", 1001140, "Export xls");
    user_close = NamedButton(this, "user_close", 1000689, "Bezárás");
    connect(b_modify, &QPushButton::clicked, this, &TListEditorForm::b_modifyClick);
    connect(b_new, &QPushButton::clicked, this, &TListEditorForm::b_newClick);
    connect(cus_save, &QPushButton::clicked, this, &TListEditorForm::cus_saveClick);
    connect(user_print, &QPushButton::clicked, this, &TListEditorForm::user_printClick);
    connect(user_export, &QPushButton::clicked, this, &TListEditorForm::user_exportClick);
    connect(user_close, &QPushButton::clicked, this, &TListEditorForm::user_closeClick);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { gridFocusedRecordChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { gridDblClick(); });
    m_rows->AfterPost = [this](TDataSet *) { cellPosted(); };
    // A cell being typed into may be saved at once, before the typing is written to the row.
    tv->OnEditChanged = [this](int, int) {
        if (!m_busy && m_editMode)
            cus_save->setEnabled(true);
    };

    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(b_modify);
    m_buttons->addWidget(b_new);
    m_buttons->addWidget(cus_save);
    m_buttons->addStretch(1);
    m_buttons->addWidget(user_print);
    m_buttons->addWidget(user_export);
    m_buttons->addWidget(user_close);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(grid, 1);
    m_layout->addLayout(m_buttons);
    resize(720, 480);
}

TListEditorForm::~TListEditorForm()
{
    // The installed handler captures this form, so it has to come off a table that lives on. A
    // bound table must therefore still exist when the form is destroyed.
    m_rows->AfterPost = m_rows == m_table.get() ? nullptr : m_boundAfterPost;
    // The data source is a member and is destroyed before the child widgets are, so the view has
    // to let go of it here.
    tv->SetDataSource(nullptr);
}

void TListEditorForm::BindRows(TDataSet *rows)
{
    // The old table gets its handler back before m_rows changes. This order also lets the same
    // shared table be bound twice: its own handler is back in place when it is saved again below,
    // not this form's.
    m_rows->AfterPost = m_rows == m_table.get() ? nullptr : m_boundAfterPost;
    m_rows = rows;
    // A shared table keeps what others hung on it once this window is gone.
    m_boundAfterPost = rows == m_table.get() ? nullptr : rows->AfterPost;
    rows->AfterPost = [this](TDataSet *) { cellPosted(); };
    m_source->SetDataSet(rows);
}

QString TListEditorForm::CancelCaption() const
{
    return GetLangText(1000036, QStringLiteral("Mégsem"));
}

int TListEditorForm::ChangeQuestion(const QVariantMap &saved, QString &defaultText) const
{
    for (const QString &field : SavedFields())
        if (m_rows->FieldByName(field)->Value() != saved.value(field)) {
            defaultText = QStringLiteral("Biztosan módosítja a tételt?");
            return 3000100;
        }
    return 0;
}

int TListEditorForm::focusedId() const
{
    // A closed table, an empty one and a missing current row all give 0, which is also the id of a
    // new unwritten row. Callers that need to tell these apart check IsEmpty as well.
    if (!m_rows->Active() || m_rows->IsEmpty() || m_rows->RecNo() <= 0)
        return 0;
    return m_rows->FieldByName(KeyField())->AsInteger();
}

void TListEditorForm::locateId(int id)
{
    if (m_rows->Active() && !m_rows->IsEmpty())
        m_rows->Locate(KeyField(), id, 0);
}

void TListEditorForm::updateModify()
{
    b_modify->setEnabled(m_rows->Active() && !m_rows->IsEmpty());
    UpdateExtraButtons();
}

void TListEditorForm::takeSaved()
{
    m_saved.clear();
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    for (const QString &field : SavedFields())
        m_saved.insert(field, m_rows->FieldByName(field)->Value());
}

void TListEditorForm::re_fresh()
{
    {
        m_busy = true;
        // The guard drops the flag even when LoadRows throws; otherwise the handlers would stay
        // mute for good.
        const auto done = qScopeGuard([this] { m_busy = false; });
        if (m_rows->Active())
            m_rows->Close();
        LoadRows();
        tv->ApplyArrangement();
        if (m_currentId != 0)
            locateId(m_currentId);
        else
            m_rows->First();
    }
    // The focus handler was muted during the reload, so the current id is read again here. It may
    // differ from before if the former row is no longer in the list.
    m_currentId = focusedId();
    const bool any = m_rows->Active() && !m_rows->IsEmpty();
    b_modify->setEnabled(any);
    user_print->setEnabled(any);
    user_export->setEnabled(any);
    UpdateExtraButtons();
}

bool TListEditorForm::enterEditMode()
{
    // Refusal by BeginRowEdit comes before any state changes, so the form simply stays in browse
    // mode. A new row has no stored counterpart and skips this step.
    if (!m_newPending && m_currentId > 0 && !BeginRowEdit(m_currentId))
        return false;
    m_editMode = true;
    tv->OptionsSelection.CellSelect = true;
    tv->OptionsData.Editing = true;
    tv->setSelectionBehavior(QAbstractItemView::SelectItems);
    b_new->setEnabled(false);
    user_print->setEnabled(false);
    user_export->setEnabled(false);
    SetBrowseControlsEnabled(false);
    b_modify->setText(CancelCaption());
    // For an existing row the values are captured now, as the basis for both the change question
    // and the restore. For a new row b_newClick sets the edited id to 0 itself.
    if (!m_newPending) {
        m_editedId = m_currentId;
        takeSaved();
    }
    UpdateExtraButtons();
    EditModeChanged(true);
    tv->setFocus();
    return true;
}

void TListEditorForm::leaveEditMode()
{
    m_editMode = false;
    tv->OptionsSelection.CellSelect = false;
    tv->OptionsData.Editing = false;
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    b_new->setEnabled(true);
    SetBrowseControlsEnabled(true);
    m_newPending = false;
    b_modify->setText(GetLangText(1000033, QStringLiteral("Módosít")));
    m_editedId = -1;
    cus_save->setEnabled(false);
    // This must precede the next two lines, because print and export copy the enabled state it
    // gives to b_modify.
    updateModify();
    user_print->setEnabled(b_modify->isEnabled());
    user_export->setEnabled(b_modify->isEnabled());
    EditModeChanged(false);
    tv->setFocus();
}

void TListEditorForm::b_modifyClick()
{
    if (!m_editMode) {
        enterEditMode();
        return;
    }
    // "Mégsem": nothing of the edit stays.
    {
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        if (m_editedId == 0) {
            locateId(0);
            // Id 0 can also mean that no row is focused, and a failed locate may leave another row
            // current, so both are checked before deleting.
            if (focusedId() == 0 && !m_rows->IsEmpty())
                m_rows->Delete();
        } else if (m_editedId > 0) {
            restore_item();
            EndRowEdit(m_editedId);
        }
    }
    leaveEditMode();
    m_currentId = focusedId();
}

void TListEditorForm::restore_item()
{
    locateId(m_editedId);
    if (focusedId() != m_editedId || m_saved.isEmpty())
        return;
    // The former value is put back instead of false, since callers such as write_data and
    // b_modifyClick are themselves still busy and rely on the flag afterwards.
    const bool busy = m_busy;
    m_busy = true;
    m_rows->Edit();
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        m_rows->FieldByName(it.key())->SetValue(it.value());
    m_rows->Post();
    m_busy = busy;
}

void TListEditorForm::b_newClick()
{
    BeforeNew();
    {
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        if (!m_rows->Active())
            LoadRows();
        m_rows->Append();
        // The key 0 marks the row as not yet written; locateId(0) finds it by this value and
        // write_data takes the insert path for it.
        m_rows->FieldByName(KeyField())->SetValue(0);
        m_rows->Post();
        tv->ApplyArrangement();
        locateId(0);
    }
    // Set before enterEditMode, which then skips BeginRowEdit and the capture of saved values.
    m_newPending = true;
    // The button serves as cancel from here on, so it has to work even if the list was empty
    // before.
    b_modify->setEnabled(true);
    user_print->setEnabled(false);
    user_export->setEnabled(false);
    enterEditMode();
    m_editedId = 0;
    m_currentId = 0;
    SetBrowseControlsEnabled(false);
    UpdateExtraButtons();
    // The new row's first cell takes the typing.
    for (int c = 0; c < tv->ColumnCount(); ++c)
        if (tv->GetColumn(c)->Visible()) {
            tv->setCurrentIndex(tv->model()->index(tv->FocusedRowIndex(), c));
            break;
        }
}

void TListEditorForm::cellPosted()
{
    if (m_busy || !m_editMode)
        return;
    cus_save->setEnabled(true);
    // The edited id moves to the row just posted: if editing began on row 7 and the first change
    // is made on row 9, the id becomes 9.
    if (PostEnablesSave())
        m_editedId = focusedId();
}

bool TListEditorForm::write_data(int editedId)
{
    m_busy = true;
    bool leaves = false;
    // Runs on every exit, exceptions included. Normally it returns to m_currentId: if the user
    // moved from edited row 7 to row 9, row 7 is located for writing and the focus then goes back
    // to 9. When the written row leaves the list, the rows are read again instead.
    const auto closing = qScopeGuard([this, &leaves] {
        m_busy = false;
        if (leaves)
            re_fresh();
        else
            locateId(m_currentId);
        updateModify();
    });
    locateId(editedId);
    if (focusedId() != editedId)
        return true;
    if (!CheckRow())
        return false;
    if (editedId > 0) {
        // A write that fails leaves the row's lock to whatever ends its editing later.
        QString text;
        const int question = ChangeQuestion(m_saved, text);
        // With question 0 nothing is asked or written, but the row's editing still ends and the
        // result is true.
        if (question != 0) {
            if (AppMessageDlgByID(question, mtConfirmation, mbYes | mbNo, text) == mrYes) {
                int id = editedId;
                WriteRow(id);
                leaves = LeavesListAfterWrite();
            } else {
                restore_item();
            }
        }
        EndRowEdit(editedId);
        return true;
    }
    if (AppMessageDlgByID(3000096, mtConfirmation, mbYes | mbNo, QStringLiteral("Felírja a tételt?")) == mrYes) {
        // WriteRow replaces the 0 with the new id, say 58, which is then posted as the row's key.
        // With m_currentId also 58, the closing guard stays on the new row even if the user had
        // moved to another.
        int id = 0;
        WriteRow(id);
        m_rows->Edit();
        m_rows->FieldByName(KeyField())->SetValue(id);
        m_rows->Post();
        m_currentId = id;
        AfterInsert();
        leaves = LeavesListAfterWrite();
    } else {
        m_rows->Delete();
        if (m_currentId == 0)
            m_currentId = focusedId();
    }
    return true;
}

void TListEditorForm::cus_saveClick()
{
    try {
        if (!write_data(m_editedId)) {
            // A refused check keeps edit mode and returns the focus to the row that needs
            // correcting.
            locateId(m_editedId);
            return;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    m_editedId = -1;
    leaveEditMode();
    m_currentId = focusedId();
    AfterSave();
}

void TListEditorForm::gridFocusedRecordChanged()
{
    if (m_busy)
        return;
    const int id = focusedId();
    if (id == m_currentId && !m_newPending)
        return;
    m_currentId = id;
    // Moving off an existing row with nothing to save ends its editing without a question, if the
    // derived form wants that.
    if (m_editMode && !cus_save->isEnabled() && LeavingUnchangedEndsEdit() && m_editedId > 0 &&
        m_currentId != m_editedId) {
        EndRowEdit(m_editedId);
        leaveEditMode();
        m_currentId = focusedId();
        return;
    }
    if (!m_editMode || !cus_save->isEnabled() || m_currentId == m_editedId)
        return;
    bool written = false;
    try {
        written = write_data(m_editedId);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    if (!written) {
        // The move back is not muted: when the view reports it, this handler runs again, sets
        // m_currentId to the edited id and stops there because the two are equal.
        locateId(m_editedId);
        return;
    }
    m_editedId = -1;
    leaveEditMode();
    m_currentId = focusedId();
    takeSaved();
}

void TListEditorForm::gridDblClick()
{
    if (!m_editMode && b_modify->isEnabled())
        enterEditMode();
}

void TListEditorForm::user_closeClick()
{
    reject();
}

void TListEditorForm::reject()
{
    if (m_editMode && !m_closing) {
        if (AppMessageDlgByID(2001912, mtConfirmation, mbYes | mbNo, QStringLiteral("Valóban kilép?")) != mrYes) {
            tv->setFocus();
            return;
        }
    }
    // Set once the user has agreed, so that a further call does not ask again.
    m_closing = true;
    if (m_editMode && m_editedId > 0)
        EndRowEdit(m_editedId);
    TZForm::reject();
}

void TListEditorForm::user_printClick()
{
    ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false);
}

void TListEditorForm::user_exportClick()
{
    // Row moves during the export must not be taken for the user leaving a row.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    ExportGridViewToSheet(this, tv, windowTitle());
}

void TListEditorForm::SaveLayoutAndSize(const QString &gridName)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    // Without the data module neither layout nor size is kept. A failed layout save, by contrast,
    // does not stop the size from being saved.
    if (!crm)
        return;
    try {
        crm->SaveGridLayout(gridName, tv);
    } catch (const std::exception &) {
        // The layout is a convenience: the rows themselves are written already.
    }
    crm->SaveFormDimensions(this, QString(), true);
}
