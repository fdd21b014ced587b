#pragma once
// "Jármű finanszírozás - Hiányzó dokumentumok": the register of the kinds of documents a
// vehicle financing file may miss (a description and memo per language, deleted and
// restored), plain from the menu or as a chooser from the deal card. Viewing needs
// car_params_view or car_params, every change car_params.

#include "masterdata/register/masterregister.h"

#include <QString>

class Tfinancing_missing_doc_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfinancing_missing_doc_frm(QWidget *owner = nullptr);
};

const qiro::masterdata::TRegisterDef &FinancingMissingDocRegister();

// The chosen kind's id and description; without either right (both reported) or after
// "Kilép" the given id, the description unchanged. Browse only hides "&Kiválaszt".
int ChooseFinancingMissingDoc(int id, QString &description, bool allowNew, bool allowEdit, bool browseOnly);
void ShowFinancingMissingDocs();
