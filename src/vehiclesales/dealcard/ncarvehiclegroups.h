#pragma once
// The vehicle groups ("Gépkocsi csoportok"): new vehicles that belong together, such as
// the vehicles of one fleet order. A group has a name and a note per language, a status
// (3: deleted, listed only with "&Törölttek is"), a brand and a responsible worker; its
// vehicles are linked by their order and a removed link is kept with its mark, so that
// linking the vehicle again revives it. Seen with ncar_func_view or ncar_func_edit,
// changed with ncar_func_edit.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QString>

#include <memory>

class QDateTimeEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tncar_vehicle_group_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tncar_vehicle_group_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *cmbeBRAND = nullptr, *cmbeRECORD_MODIFY_USER = nullptr, *cmbeRECORD_CREATE_USER = nullptr;
    QDateTimeEdit *deRECORD_CREATE_DATE = nullptr, *deRECORD_MODIFY_DATE = nullptr;

    // Brand, responsible, creator and dates from the row, else the session's brand, the
    // logged-in user and the server's time.
    void Load();
    // Status, responsible and brand are required, in that order.
    bool CheckRequired();
    void cmbeBRANDButtonClick();
    void cmbeRECORD_MODIFY_USERButtonClick();
};

// The vehicles of one group.
class Tlink_ncar_group_ncar_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlink_ncar_group_ncar_frm(QWidget *owner = nullptr);
    ~Tlink_ncar_group_ncar_frm() override;

    TZComboEdit *cmbeNCAR_VEHICLE_GROUP = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnNew = nullptr, *btnDelete = nullptr, *btnView = nullptr, *btnLog = nullptr, *btnList = nullptr,
             *btnClose = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qLink;
    std::unique_ptr<TDataSource> dsLink;
    bool allowNew = true, allowDelete = true;

    int GroupId() const;
    void SetGroup(int id, const QString &name);
    void LoadLinks();
    void UpdateButtons();
    void btnNewClick();
    void btnDeleteClick();
    void btnViewClick();
    void cmbeNCAR_VEHICLE_GROUPButtonClick();
    void cmbeNCAR_VEHICLE_GROUPChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_linkId = 0;
    bool m_loading = false;
};

// The group chooser: may add and change, Select hidden when asked.
int ChooseNcarVehicleGroup(int id, QString &name, bool allowNew, bool allowModify, bool hideSelect);
// The main menu's list.
void ShowNcarVehicleGroups();
// The link dialog of a group (0: chosen in the dialog).
void ShowNcarGroupLinks(int groupId, const QString &groupName, bool allowNew, bool allowDelete);
