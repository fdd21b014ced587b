#pragma once
// "Marketing akció kategóriák": the register of the marketing action categories (a name
// and a memo per language, deleted and restored), plain from the menu or as a chooser.

#include "masterdata/register/masterregister.h"

#include <QString>

class Taction_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Taction_category_frm(QWidget *owner = nullptr);
};

const qiro::masterdata::TRegisterDef &ActionCategoryRegister();

// The chosen category's id and description; without the view or edit right (both
// reported) or after "Kilép" the given id, the description unchanged.
int ChooseActionCategory(int categoryId, QString &description, bool allowNew, bool allowModify);
