/*
 * Edits the task types in a modal grid bound to the CRM data module's shared table. The
 * constructor binds the rows and builds the columns; the overrides then load, check, lock, write
 * and restore one row at a time. BeginRowEdit takes the server lock and keeps its id in
 * m_lockedId; EndRowEdit and the destructor give it back. Category names reach the grid through
 * fillCategories, which runs once the lookup is loaded and again after a save.
 */
#include "crm/activitytypes.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace {

// Locking and unlocking both pass this name, so the two must stay the same for a lock to be
// released.
constexpr const char *atLockTable = "TASK_TYPE";

QString atText(const TDataSet *rows, const char *field)
{
    return rows->FieldByName(QString::fromLatin1(field))->AsString();
}

} // namespace

Ttasktype_frm::Ttasktype_frm(QWidget *owner)
    : TListEditorForm(owner), m_1_data(std::make_unique<TZRpcClientDBDataset>())
{
    SetName(QStringLiteral("tasktype_frm"));
    setWindowTitle(GetLangText(3000003, QStringLiteral("Tevékenység típusok")));
    chk_deleted = new QCheckBox(GetLangText(3000014, QStringLiteral("Inaktív tételek is")), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_ok->hide();
    ButtonRow()->insertWidget(3, chk_deleted);
    // The position is counted after the check box went in, so the hidden button lands just before
    // the row's last item.
    ButtonRow()->insertWidget(ButtonRow()->count() - 1, b_ok);

    // While m_busy is set, chk_deletedClick starts no reload; it is held until the rows are bound
    // and the columns and their lookup are in place.
    m_busy = true;
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (crm)
        BindRows(crm->m_tasktype);

    TZcxGridDBColumn *description = tv->CreateColumn();
    description->SetFieldName(QStringLiteral("DESCRIPTION"));
    description->SetCaption(GetLangText(1000053, QStringLiteral("Megnevezés")));
    description->SetWidth(260);
    description->SetSortOrder(qiro::grid::SortOrder::Ascending);
    description->SetSortIndex(0);
    TZcxGridDBColumn *category = tv->CreateColumn();
    category->SetFieldName(QStringLiteral("tasktype_type_id"));
    category->SetCaption(GetLangText(1000861, QStringLiteral("Kategória")));
    category->SetWidth(160);
    TZcxGridDBColumn *color = tv->CreateColumn();
    color->SetFieldName(QStringLiteral("color"));
    color->SetCaption(GetLangText(3000001, QStringLiteral("Háttér szín")));
    color->SetPropertiesClassName(QStringLiteral("TcxColorComboBoxProperties"));
    color->NoColorText = GetLangText(2002707, QStringLiteral("Nincs szín"));
    color->SetWidth(110);
    // Both check columns hold "y" or "n"; LeavesListAfterWrite compares the deleted field with the
    // same "y".
    for (const auto &[field, caption, width] :
         {std::tuple{"cat_color", QStringLiteral("Kategoria színe"), 110},
          std::tuple{"deleted", GetLangText(3000002, QStringLiteral("Inaktív")), 70}}) {
        TZcxGridDBColumn *box = tv->CreateColumn();
        box->SetFieldName(QString::fromLatin1(field));
        box->SetCaption(caption);
        box->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
        box->CheckedValue = QStringLiteral("y");
        box->UncheckedValue = QStringLiteral("n");
        box->SetWidth(width);
    }
    // The key column is hidden and also kept out of the customisation list, so a user cannot bring
    // it up.
    TZcxGridDBColumn *key = tv->CreateColumn();
    key->SetFieldName(QStringLiteral("task_type_id"));
    key->SetVisible(false);
    key->SetVisibleForCustomization(false);

    // A row is not whole without its name and category: the eye finds the gap.
    tv->OnCustomDrawCell = [this, description, category](int row, int column, bool, QColor &, QColor &brush) {
        // These are the tests CheckRow makes before a save: a name of blanks counts as empty, and
        // a category id of 0 or less as missing.
        const bool missing =
            (column == description->Index() && tv->CellValue(row, column).toString().trimmed().isEmpty()) ||
            (column == category->Index() && tv->CellValue(row, column).toInt() <= 0);
        if (missing)
            brush = qiro::ColorFromBGR(0xB0B0FF);
    };

    // The saved layout is applied after the columns exist, and the category lookup is loaded
    // before fillCategories reads it. The layout key is the one ShowActivityTypes saves under.
    if (crm) {
        crm->LoadTaskTypeTypeLookup();
        crm->LoadGridLayout(QStringLiteral("TASKTYPE_GRID"), tv);
        crm->LoadFormDimensions(this);
    }
    fillCategories();
    m_busy = false;
    connect(chk_deleted, &QCheckBox::clicked, this, [this] { chk_deletedClick(); });
    resize(std::max(width(), 760), height());
    FinishCreate();
}

// A window destroyed in the middle of an edit still gives its lock back. Inside a destructor the
// call resolves to this class's own EndRowEdit.
Ttasktype_frm::~Ttasktype_frm()
{
    if (m_lockedId > 0)
        EndRowEdit(m_lockedId);
}

void Ttasktype_frm::fillCategories()
{
    TGridLookupItems items;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        TZMemTable *types = crm->m_tasktype_type;
        // Active() is tested first, so a closed lookup table gives no items and the column gets an
        // empty list.
        for (int i = 0; types->Active() && i < types->RecordCount(); ++i)
            items.append({types->ValueAt(i, types->FieldByName(QStringLiteral("tasktype_type_id"))).toInt(),
                          types->ValueAt(i, types->FieldByName(QStringLiteral("description"))).toString()});
    }
    SetColumnLookupItems(tv->ColumnByFieldName(QStringLiteral("tasktype_type_id")), items);
}

void Ttasktype_frm::chk_deletedClick()
{
    if (!m_busy)
        re_fresh();
}

void Ttasktype_frm::LoadRows()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadTaskTypes(true, chk_deleted->isChecked());
}

QStringList Ttasktype_frm::SavedFields() const
{
    // A row is brought back from the server, not from values kept here.
    return {};
}

// Returns the id of the question's text and hands back a wording through defaultText. The saved
// values are ignored, so the question is the same whatever changed.
int Ttasktype_frm::ChangeQuestion(const QVariantMap &, QString &defaultText) const
{
    defaultText = QStringLiteral("Biztosan módosítja a tételt?");
    return 3000100;
}

// Stops at the first gap, so the user gets one message at a time: the name first, then the
// category.
bool Ttasktype_frm::CheckRow()
{
    const TDataSet *rows = Rows();
    if (atText(rows, "DESCRIPTION").trimmed().isEmpty()) {
        AppMessageDlgByID(1000275, mtWarning, mbOK, QStringLiteral("Megnevezés kötelezö!"));
        return false;
    }
    if (rows->FieldByName(QStringLiteral("tasktype_type_id"))->AsInteger() <= 0) {
        AppMessageDlgByID(1000863, mtWarning, mbOK, QStringLiteral("Kategória kötelezö!"));
        return false;
    }
    return true;
}

void Ttasktype_frm::WriteRow(int &id)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveTaskType(Rows());
    // Read after the save, so the caller gets the key the current row holds by then.
    id = Rows()->FieldByName(KeyField())->AsInteger();
}

bool Ttasktype_frm::LeavesListAfterWrite() const
{
    // With the box clear, a row just saved with deleted "y" no longer belongs in the list; with
    // the box ticked it stays. The row tests come before the field is read.
    return !chk_deleted->isChecked() && Rows()->Active() && !Rows()->IsEmpty() &&
           atText(Rows(), "deleted") == QLatin1String("y");
}

void Ttasktype_frm::SetBrowseControlsEnabled(bool enabled)
{
    chk_deleted->setEnabled(enabled);
}

bool Ttasktype_frm::BeginRowEdit(int id)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QString info =
        GetLangText(3000003, QStringLiteral("Tevékenység típusok")) + QStringLiteral(" - ") + atText(Rows(), "DESCRIPTION");
    if (!dm->LockRecord(QString::fromLatin1(atLockTable), id, info,
                        GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return false;
    // Set only once the lock is granted, so a refused lock leaves nothing for EndRowEdit to
    // release.
    m_lockedId = id;
    return true;
}

void Ttasktype_frm::EndRowEdit(int id)
{
    // Ignores ids this window does not hold. With 12 locked, the first EndRowEdit(12) unlocks it
    // and a second returns here, because m_lockedId is 0 by then.
    if (id <= 0 || id != m_lockedId)
        return;
    m_lockedId = 0;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecord(QString::fromLatin1(atLockTable), id);
}

void Ttasktype_frm::EditModeChanged(bool editing)
{
    // A type the system relies on stays active whatever else changes on it.
    const bool systemType =
        editing && Rows()->Active() && !Rows()->IsEmpty() && !atText(Rows(), "system_type").trimmed().isEmpty();
    // Outside editing systemType is false, so the column becomes editable again for the next row.
    tv->ColumnByFieldName(QStringLiteral("deleted"))->Editing = !systemType;
}

void Ttasktype_frm::restore_item()
{
    const int id = EditedId();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (id <= 0 || !crm)
        return;
    // The row goes into the private m_1_data, not the shared table. Inactive rows are asked for
    // whatever the check box says, so an inactive row can be restored too.
    crm->LoadTaskTypes(true, true, id, m_1_data.get());
    if (m_1_data->IsEmpty())
        return;
    locateId(id);
    // If the grid could not move to the row, the values below would be written over another one.
    if (focusedId() != id)
        return;
    const bool busy = m_busy;
    m_busy = true;
    // The guard puts back the earlier value instead of false, so a caller that had already set
    // m_busy keeps it.
    const auto done = qScopeGuard([this, busy] { m_busy = busy; });
    TDataSet *rows = Rows();
    rows->Edit();
    for (const char *field : {"DESCRIPTION", "null_type", "tasktype_type_id", "color", "deleted", "cat_color"})
        rows->FieldByName(QString::fromLatin1(field))
            ->SetValue(m_1_data->FieldByName(QString::fromLatin1(field))->Value());
    rows->Post();
}

void Ttasktype_frm::AfterSave()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // The categories are loaded again and handed to the column before the rows are refreshed.
        crm->LoadTaskTypeTypeLookup(true);
        fillCategories();
    }
    re_fresh();
}

void ShowActivityTypes()
{
    Ttasktype_frm window(QApplication::activeWindow());
    // The rows are loaded when the modal window shows; the layout is saved after exec returns,
    // while the window still exists.
    window.OnShowModal = [&window](QObject *) { window.re_fresh(); };
    window.exec();
    window.SaveLayoutAndSize(QStringLiteral("TASKTYPE_GRID"));
}
