#pragma once
// The activity types of the CRM ("Tevékenység típusok"): the task types with their
// category and background colour, edited in the grid of the in-grid list editors.
//
// The grid is bound to the CRM data module's shared task-type table, so the other
// windows that offer task types see them as this window leaves them. A row is locked
// on the server from the moment its editing begins until it is written, reverted,
// left unchanged or the window closes; a type the system relies on (a system type is
// set) can be renamed and recoloured but never made inactive.

#include "crm/listeditor.h"

class QCheckBox;
class TZRpcClientDBDataset;

class Ttasktype_frm : public TListEditorForm
{
    Q_OBJECT
public:
    explicit Ttasktype_frm(QWidget *owner = nullptr);
    ~Ttasktype_frm() override;

    QCheckBox *chk_deleted = nullptr;
    TZButton *b_ok = nullptr;

    // The id of the row whose lock this window holds (0: none).
    int LockedId() const { return m_lockedId; }

protected:
    QString KeyField() const override { return QStringLiteral("task_type_id"); }
    void LoadRows() override;
    QStringList SavedFields() const override;
    int ChangeQuestion(const QVariantMap &saved, QString &defaultText) const override;
    void WriteRow(int &id) override;
    bool LeavesListAfterWrite() const override;
    void SetBrowseControlsEnabled(bool enabled) override;
    bool BeginRowEdit(int id) override;
    void EndRowEdit(int id) override;
    bool CheckRow() override;
    bool LeavingUnchangedEndsEdit() const override { return true; }
    void AfterSave() override;
    void EditModeChanged(bool editing) override;
    void restore_item() override;

private:
    void chk_deletedClick();
    void fillCategories();
    std::unique_ptr<TZRpcClientDBDataset> m_1_data;
    int m_lockedId = 0;
};

// The maintenance menu's "Esemény típusok", modal; the layout and size are kept.
void ShowActivityTypes();
