#pragma once
// "Használt gépkocsi felszereltség karbantartás": the catalogue of used-vehicle equipment
// items, kept from the maintenance menu or chosen from.

#include "masterdata/register/masterregister.h"

class Tucar_options_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tucar_options_frm(QWidget *owner = nullptr);
};

class Tucar_options_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tucar_options_insupd_frm(QWidget *owner = nullptr);
};

// Choose mode (not in maintenance mode): the chosen item's id and name on OK, else the
// given id with the name unchanged.
int ChooseUcarOption(int id, QString &name, bool allowNew, bool allowModify, bool maintenance);
// The maintenance menu's entry.
void ShowUcarOptions();
