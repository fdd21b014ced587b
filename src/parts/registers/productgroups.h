#pragma once
// The product groups of partner master data ("Termékcsoportok"): a name and a memo per
// language, marked deleted and restored; changed with the right "cus_params".

#include "masterdata/register/masterregister.h"

class Tproduct_group_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tproduct_group_frm(QWidget *owner = nullptr);
};

class Tproduct_group_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tproduct_group_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &ProductGroupRegister();
} // namespace qiro::parts

// The dialog of one group (mode 0 new, 1 modify, 2 view); true and the group's id when
// it was written.
bool EditProductGroup(int groupId, int langId, int mode, int &newId, const QString &memo, const QString &description);
void ShowProductGroupRegister(QWidget *owner);
