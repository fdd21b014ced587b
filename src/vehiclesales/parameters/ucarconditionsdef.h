#pragma once
// "Használt gépkocsi állapot karbantartás": the lines of a used vehicle's condition sheet,
// each with its name per language, position, default text and the minimum length of what
// is written against it. A default text of "#" and more (or "%" alone) stands for a choice,
// not a text to write: its minimum length is 0 and fixed. An item asked when the sheet is
// recorded keeps -1 as its minimum length and has no default text. Changes need
// service_params.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &UcarConditionsDefRegister();

class TUCAR_CONDITIONS_DEF_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TUCAR_CONDITIONS_DEF_frm(QWidget *owner = nullptr);
};

// Whether a default text fixes the minimum length at 0.
bool UcarConditionDefaultFixesLength(const QString &defaultText);

void ShowUcarConditionsDef();
