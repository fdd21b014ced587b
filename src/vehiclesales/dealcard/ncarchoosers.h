#pragma once
// The deal card's register choosers: the vehicle groups ("Gépkocsi csoportok", seen with
// ncar_func_view or ncar_func_edit), the stock-financing types ("UGK finanszírozás
// típusok") and the storage-locator positions ("UGK lokátor pozíciók"), both seen with
// func_car_discount_view or func_car_discount_edit, and the registration (BMI model)
// categories ("Új jármű BMI modell kategóriák"). Each opens on
// the given id, else on the first row whose name starts with the given text; "&Kiválaszt"
// gives the row's id and name, "Kilép" the given id with the name unchanged. Without
// either right both are reported and the given id comes back. The financing types (name
// and memo per language, limit, financing partner and its bank account) and the storage
// positions (one name for all languages) are kept here as well: new, modify, view,
// deleted and restored under their locks, with func_car_discount_edit.

#include "masterdata/register/masterregister.h"

#include <QString>

class QComboBox;
class TZComboEdit;

class Tncar_vehicle_group_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_vehicle_group_frm(QWidget *owner = nullptr);
};

class Tncar_finance_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_finance_type_frm(QWidget *owner = nullptr);
};

// The financing type's edit dialog: name, memo and limit, and the financing partner with
// one of its bank accounts.
class Tncar_finance_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tncar_finance_type_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *ce_customer = nullptr;
    QComboBox *e_banknumber = nullptr;

    void LoadPartner();
    void ce_customerChange();
    void ce_customerButtonClick();
    void e_banknumberEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tncar_storing_position_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_storing_position_frm(QWidget *owner = nullptr);
};

class Tncar_bmi_model_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_bmi_model_category_frm(QWidget *owner = nullptr);
};

const qiro::masterdata::TRegisterDef &NcarVehicleGroupRegister();
const qiro::masterdata::TRegisterDef &NcarFinanceTypeRegister();

int ChooseNcarVehicleGroupFromRegister(int id, QString &name);
int ChooseNcarFinanceTypeFromRegister(int id, QString &name);
// The financing type chooser: on OK the type's key, name and limit; otherwise the given
// key with name and limit unchanged.
int ChooseNcarFinanceType(int id, QString &name, double &limit, bool hideSelect, bool allowModify, bool allowNew);
// The main menu's lists (Select hidden).
void ShowNcarFinanceTypes();
void ShowNcarStoringPositions();
const qiro::masterdata::TRegisterDef &NcarBmiModelCategoryRegister();
// The new-vehicle BMI model categories: with func_car_discount_view or _edit (without
// either both are reported and id comes back). Opens on the category id, else on the
// first whose name starts with name; OK gives the chosen category and its name, Cancel
// the given id with name unchanged. browse hides "Kiválaszt".
int ShowNcarBmiModelCategories(int id, QString &name, bool modifyAllowed, bool browse);
// The main menu's list: browse mode, modifying allowed.
void BrowseNcarBmiModelCategories();
// The edit dialog in mode 0 new, 1 modify or 2 view; true after a save, with the
// category's number in resultId.
bool ShowNcarBmiModelCategoryEdit(int id, int langId, int mode, const QString &name, const QString &memo,
                                  int &resultId);
// The deal card keeps a locator by its text: true when a position was chosen, its name in
// text.
bool ChooseNcarStoringPositionFromRegister(QString &text);
