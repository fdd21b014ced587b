#pragma once
// "Jármű engedmény modelek": the register of the discount models (named, ordered templates
// of a deal's discount items for a brand and a kind of vehicle), plain from the menu or
// as a chooser; and "Jármű engedmény model tételek", the items of one model, defined in
// the discount item dialog. Both need the right car_params_view or car_params; every
// change needs car_params.

#include "masterdata/register/masterregister.h"

#include <QString>

class QRadioButton;
class TZButton;
class TZComboEdit;

class Tvhc_discount_model_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_discount_model_frm(QWidget *owner = nullptr);
};

class Tvhc_discount_model_item_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    // On the model given (0: the user chooses one, and may change it).
    Tvhc_discount_model_item_frm(int modelId, const QString &modelDescription, QWidget *owner = nullptr);

    TZComboEdit *ce_discount_model = nullptr;
    TZButton *b_up = nullptr, *b_down = nullptr;
    int ModelId() const;
    void ce_discount_modelPropertiesButtonClick();
};

const qiro::masterdata::TRegisterDef &VhcDiscountModelRegister();
const qiro::masterdata::TRegisterDef &VhcDiscountModelItemRegister();

// The chosen model's id and description; without either right (both reported) or after
// "Kilép" the given id, the description unchanged. Browse only hides "&Kiválaszt".
int ChooseVhcDiscountModel(int modelId, QString &description, bool allowNew, bool allowModify, bool browseOnly);
void ShowVhcDiscountModels();
void ShowVhcDiscountModelItems(int modelId, const QString &modelDescription);
