#pragma once
// The editable lists of the CRM ("Szerkeszthertő listák"): the entries of one list type
// of the user-defined lists, edited in the grid (the professions of the customer card
// are list type 2).

#include "crm/listeditor.h"

class QComboBox;
class QLabel;

class Tcustype_frm_c : public TListEditorForm
{
    Q_OBJECT
public:
    explicit Tcustype_frm_c(QWidget *owner = nullptr);
    ~Tcustype_frm_c() override;

    QLabel *l_list_type = nullptr;
    QComboBox *list_type = nullptr;
    QCheckBox *user_inactive = nullptr;
    TZButton *b_ok = nullptr;

    int ListType() const;
    void SetListType(int listTypeId);
    void list_typeKeyValueChanged();

protected:
    void LoadRows() override;
    QStringList SavedFields() const override;
    int ChangeQuestion(const QVariantMap &saved, QString &defaultText) const override;
    void WriteRow(int &id) override;
    void AfterInsert() override;
    bool LeavesListAfterWrite() const override;
    void SetBrowseControlsEnabled(bool enabled) override;
};

// The window for one list type, modal; the layout and size are kept when it closes.
void ShowUserDataList(int listTypeId);
// The professions (list type 2), from the maintenance menu.
void ShowProfessionsList();
