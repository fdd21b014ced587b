#pragma once
// The factory statuses of new vehicles on order ("Gyári státusz"): a name and a note per
// language and the expected handover in days; the statuses the system relies on carry a
// fixed code (system rows: name and code fixed, never deleted). Statuses are grouped
// into a fixed set of categories, whose names and notes only are edited here, and the
// link window puts statuses into categories. Statuses are changed with car_params, the
// categories' names with func_car_discount_edit.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QString>

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrm_ncar_gkstatus : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_ncar_gkstatus(QWidget *owner = nullptr);
};

class Tncar_factory_status_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_factory_status_category_frm(QWidget *owner = nullptr);
};

class Tncar_factory_status_category_link_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_factory_status_category_link_frm(QWidget *owner = nullptr);
    ~Tncar_factory_status_category_link_frm() override;

    TZcxGrid *gridCategory = nullptr, *gridStatus = nullptr;
    TZcxGridDBTableView *tvCategory = nullptr, *tvStatus = nullptr;
    TZButton *btn_ncar_bmi_model_category = nullptr, *btn_new_modell = nullptr, *btn_delete_model = nullptr,
             *btn_exit = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_FACTORY_STATUS_CATEGORY, qry_FACTORY_STATUS_CATEGORY_LINK;
    std::unique_ptr<TDataSource> dsCategory, dsLink;

    int CurrentCategoryId() const;
    int CurrentStatusId() const;
    void LoadCategories(int locateId);
    void qry_FACTORY_STATUS_CATEGORYAfterScroll();
    void btn_ncar_bmi_model_categoryClick();
    void btn_new_modellClick();
    void btn_delete_modelClick();
};

// The status chooser (car_params_view or car_params); on cancel the given key. The second
// form also gives the chosen status's name (unchanged on cancel).
int ChooseNcarFactoryStatus(int id, bool allowNew, bool allowModify);
int ChooseNcarFactoryStatus(int id, QString &description, bool allowNew, bool allowModify);
// The category chooser (func_car_discount_view or _edit); on OK its name in description.
int ChooseNcarFactoryStatusCategory(int id, QString &description, bool allowNew, bool hideSelect, bool allowModify);
void ShowNcarFactoryStatuses();
void ShowNcarFactoryStatusCategories();
void ShowNcarFactoryStatusCategoryLink();
// The menu openers.
void RegisterNcarFactoryStatuses();
