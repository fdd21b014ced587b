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
    m_source->SetDataSet(m_table.get());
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
    m_table->AfterPost = [this](TDataSet *) { cellPosted(); };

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
    m_table->AfterPost = nullptr;
    tv->SetDataSource(nullptr);
}

QString TListEditorForm::CancelCaption() const
{
    return GetLangText(1000036, QStringLiteral("Mégsem"));
}

int TListEditorForm::ChangeQuestion(const QVariantMap &saved, QString &defaultText) const
{
    for (const QString &field : SavedFields())
        if (m_table->FieldByName(field)->Value() != saved.value(field)) {
            defaultText = QStringLiteral("Biztosan módosítja a tételt?");
            return 3000100;
        }
    return 0;
}

int TListEditorForm::focusedId() const
{
    if (!m_table->Active() || m_table->IsEmpty() || m_table->RecNo() <= 0)
        return 0;
    return m_table->FieldByName(QStringLiteral("id"))->AsInteger();
}

void TListEditorForm::locateId(int id)
{
    if (m_table->Active() && !m_table->IsEmpty())
        m_table->Locate(QStringLiteral("id"), id, 0);
}

void TListEditorForm::updateModify()
{
    b_modify->setEnabled(m_table->Active() && !m_table->IsEmpty());
    UpdateExtraButtons();
}

void TListEditorForm::takeSaved()
{
    m_saved.clear();
    if (!m_table->Active() || m_table->IsEmpty())
        return;
    for (const QString &field : SavedFields())
        m_saved.insert(field, m_table->FieldByName(field)->Value());
}

void TListEditorForm::re_fresh()
{
    {
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        if (m_table->Active())
            m_table->Close();
        LoadRows();
        tv->ApplyArrangement();
        if (m_currentId != 0)
            locateId(m_currentId);
        else
            m_table->First();
    }
    m_currentId = focusedId();
    const bool any = m_table->Active() && !m_table->IsEmpty();
    b_modify->setEnabled(any);
    user_print->setEnabled(any);
    user_export->setEnabled(any);
    UpdateExtraButtons();
}

void TListEditorForm::enterEditMode()
{
    m_editMode = true;
    tv->OptionsSelection.CellSelect = true;
    tv->OptionsData.Editing = true;
    tv->setSelectionBehavior(QAbstractItemView::SelectItems);
    b_new->setEnabled(false);
    user_print->setEnabled(false);
    user_export->setEnabled(false);
    SetBrowseControlsEnabled(false);
    b_modify->setText(CancelCaption());
    if (!m_newPending) {
        m_editedId = m_currentId;
        takeSaved();
    }
    UpdateExtraButtons();
    tv->setFocus();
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
    updateModify();
    user_print->setEnabled(b_modify->isEnabled());
    user_export->setEnabled(b_modify->isEnabled());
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
            if (focusedId() == 0 && !m_table->IsEmpty())
                m_table->Delete();
        } else if (m_editedId > 0) {
            restore_item();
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
    const bool busy = m_busy;
    m_busy = true;
    m_table->Edit();
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        m_table->FieldByName(it.key())->SetValue(it.value());
    m_table->Post();
    m_busy = busy;
}

void TListEditorForm::b_newClick()
{
    BeforeNew();
    {
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        if (!m_table->Active())
            LoadRows();
        m_table->Append();
        m_table->FieldByName(QStringLiteral("id"))->SetValue(0);
        m_table->Post();
        tv->ApplyArrangement();
        locateId(0);
    }
    m_newPending = true;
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
    if (PostEnablesSave())
        m_editedId = focusedId();
}

bool TListEditorForm::write_data(int editedId)
{
    m_busy = true;
    bool leaves = false;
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
    if (editedId > 0) {
        QString text;
        const int question = ChangeQuestion(m_saved, text);
        if (question == 0)
            return true;
        if (AppMessageDlgByID(question, mtConfirmation, mbYes | mbNo, text) == mrYes) {
            int id = editedId;
            WriteRow(id);
            leaves = LeavesListAfterWrite();
        } else {
            restore_item();
        }
        return true;
    }
    if (AppMessageDlgByID(3000096, mtConfirmation, mbYes | mbNo, QStringLiteral("Felírja a tételt?")) == mrYes) {
        int id = 0;
        WriteRow(id);
        m_table->Edit();
        m_table->FieldByName(QStringLiteral("id"))->SetValue(id);
        m_table->Post();
        m_currentId = id;
        AfterInsert();
        leaves = LeavesListAfterWrite();
    } else {
        m_table->Delete();
        if (m_currentId == 0)
            m_currentId = focusedId();
    }
    return true;
}

void TListEditorForm::cus_saveClick()
{
    try {
        if (!write_data(m_editedId)) {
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
}

void TListEditorForm::gridFocusedRecordChanged()
{
    if (m_busy)
        return;
    const int id = focusedId();
    if (id == m_currentId && !m_newPending)
        return;
    m_currentId = id;
    if (!m_editMode || !cus_save->isEnabled() || m_currentId == m_editedId)
        return;
    bool written = false;
    try {
        written = write_data(m_editedId);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    if (!written) {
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
    m_closing = true;
    TZForm::reject();
}

void TListEditorForm::user_printClick()
{
    ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false);
}

void TListEditorForm::user_exportClick()
{
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    ExportGridViewToSheet(this, tv, windowTitle());
}

void TListEditorForm::SaveLayoutAndSize(const QString &gridName)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    try {
        crm->SaveGridLayout(gridName, tv);
    } catch (const std::exception &) {
        // The layout is a convenience: the rows themselves are written already.
    }
    crm->SaveFormDimensions(this, QString(), true);
}
