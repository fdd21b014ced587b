#pragma once
// The in-grid list editors of the CRM: a grid over an in-memory table whose cells are
// edited in place only after "Módosít", with "Mentés", a question before every write
// and a write when the user leaves an edited row. The editable lists (professions)
// and the media costs are its members; each says what it loads, compares and writes.
//
// Browse mode selects whole rows; edit mode selects and edits cells, every change is
// posted at once. The edited id is -1 without an edited row, 0 for a new row not yet
// written, else the id of the row under edit.

#include "controls/zform.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class TDataSet;
class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class TListEditorForm : public TZForm
{
    Q_OBJECT
public:
    explicit TListEditorForm(QWidget *owner = nullptr);
    ~TListEditorForm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZMemTable *m_cus() const { return m_table.get(); }
    TZButton *b_modify = nullptr;
    TZButton *b_new = nullptr;
    TZButton *cus_save = nullptr;
    TZButton *user_print = nullptr;
    TZButton *user_export = nullptr;
    TZButton *user_close = nullptr;

    bool InEditMode() const { return m_editMode; }
    int CurrentId() const { return m_currentId; }
    int EditedId() const { return m_editedId; }

    void re_fresh();
    void b_modifyClick();
    void b_newClick();
    void cus_saveClick();
    // Writes the row of the edited id after the question; false when a check refused.
    bool write_data(int editedId);
    // Brings the row under edit back as it was when its editing began.
    virtual void restore_item();
    void gridDblClick();
    void user_closeClick();
    void user_printClick();
    void user_exportClick();
    // Keeps the grid's layout under the name and the window's size (after closing).
    void SaveLayoutAndSize(const QString &gridName);

protected:
    // The rows the grid edits: m_cus unless a member binds a table of its own (one a
    // data module shares, so that other windows see the rows as this one leaves them).
    TDataSet *Rows() const { return m_rows; }
    void BindRows(TDataSet *rows);
    // The key field of the rows.
    virtual QString KeyField() const { return QStringLiteral("id"); }
    // Before an existing row's editing begins (a lock, say); false keeps browse mode.
    virtual bool BeginRowEdit(int) { return true; }
    // The editing of an existing row is over: written, reverted, left or closed.
    virtual void EndRowEdit(int) {}
    // The row's own checks before its question; false refuses the write (the member
    // told the user why).
    virtual bool CheckRow() { return true; }
    // Whether moving off a row left unchanged ends edit mode (else it stays).
    virtual bool LeavingUnchangedEndsEdit() const { return false; }
    // After a save that wrote (or reverted) the row and left edit mode.
    virtual void AfterSave() {}
    // Edit mode was entered (true) or left (false).
    virtual void EditModeChanged(bool) {}
    // Reads the rows into m_cus (the table is closed or empty before).
    virtual void LoadRows() = 0;
    // The fields compared with, and restored from, their values when editing began.
    virtual QStringList SavedFields() const = 0;
    // The question before writing a changed row (0: nothing differs, nothing is written).
    virtual int ChangeQuestion(const QVariantMap &saved, QString &defaultText) const;
    // Writes the current row of m_cus; a new row (id 0) receives its id.
    virtual void WriteRow(int &id) = 0;
    virtual void AfterInsert() {}
    // The written row is no longer listed (the list is read again).
    virtual bool LeavesListAfterWrite() const { return false; }
    // Whether the table's own posts count as changes (else only cell edits do).
    virtual bool PostEnablesSave() const { return true; }
    virtual void BeforeNew() {}
    // What follows "Módosít": the buttons a member adds.
    virtual void UpdateExtraButtons() {}
    virtual void SetBrowseControlsEnabled(bool) {}
    // The caption of "Módosít" in edit mode.
    virtual QString CancelCaption() const;
    // The controls below the grid, for the members' own buttons.
    QHBoxLayout *ButtonRow() const { return m_buttons; }
    QVBoxLayout *MainLayout() const { return m_layout; }
    void reject() override;

    bool m_busy = false;
    void locateId(int id);
    int focusedId() const;
    void updateModify();

private:
    bool enterEditMode();
    void leaveEditMode();
    void gridFocusedRecordChanged();
    void cellPosted();
    void takeSaved();

    std::unique_ptr<TZMemTable> m_table;
    std::unique_ptr<TDataSource> m_source;
    TDataSet *m_rows = nullptr;
    std::function<void(TDataSet *)> m_boundAfterPost;
    QHBoxLayout *m_buttons = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_editMode = false;
    bool m_newPending = false;
    int m_currentId = 0;
    int m_editedId = -1;
    QVariantMap m_saved;
    bool m_closing = false;
};
