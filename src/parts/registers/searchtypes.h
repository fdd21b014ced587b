#pragma once
// The search types of the parts store ("Keresési típus"): a name and a memo per
// language, marked deleted and restored.

#include "masterdata/register/masterregister.h"

class Tsearchtype_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tsearchtype_frm(QWidget *owner = nullptr);
};

class Tsearchtype_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tsearchtype_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &SearchTypeRegister();
} // namespace qiro::parts

void ShowSearchTypeRegister(QWidget *owner);
