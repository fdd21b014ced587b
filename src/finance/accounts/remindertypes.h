#pragma once
// The payment reminder types ("Felszólítás típus", `Tfelsz_torzs_frm`): identifier, days past
// the deadline, the sides and channels they serve, their document prefix and the letter's
// print format or head and footer templates; the history of a type (`Tfelszt_log_frm`). And
// the workers who receive each type's reminders (`Tfelsz_cus_frm`).

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &ReminderTypeRegister();
const qiro::masterdata::TRegisterDef &ReminderRecipientRegister();

class Tfelsz_torzs_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfelsz_torzs_frm(QWidget *owner = nullptr);
};

class Tfelszt_log_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    Tfelszt_log_frm(QWidget *owner, int typeId);
};

class Tfelsz_cus_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfelsz_cus_frm(QWidget *owner = nullptr);
};

// For a user who changes the customer accounts, failing that the supplier ones (each missing
// right reported); the chosen id on OK in choose mode, else the preset one.
int ShowReminderTypeRegister(int presetId, bool allowNew, bool allowChange, bool choose);
int ShowReminderRecipientRegister(int presetId, bool allowNew, bool allowChange, bool choose);
void RegisterReminderTypes();
