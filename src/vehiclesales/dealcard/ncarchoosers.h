#pragma once
// The deal card's register choosers: the vehicle groups ("Gépkocsi csoportok", seen with
// ncar_func_view or ncar_func_edit), the stock-financing types ("UGK finanszírozás
// típusok") and the storage-locator positions ("UGK lokátor pozíciók"), both seen with
// func_car_discount_view or func_car_discount_edit, and the registration (BMI model)
// categories ("Új jármű BMI modell kategóriák"). Each opens on
// the given id, else on the first row whose name starts with the given text; "&Kiválaszt"
// gives the row's id and name, "Kilép" the given id with the name unchanged. Without
// either right both are reported and the given id comes back.

#include "masterdata/register/masterregister.h"

#include <QString>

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
int ChooseNcarBmiModelCategoryFromRegister(int id, QString &name);
// The deal card keeps a locator by its text: true when a position was chosen, its name in
// text.
bool ChooseNcarStoringPositionFromRegister(QString &text);
