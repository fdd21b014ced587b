#pragma once
// The vehicle colour register "Színek": colour codes with a name and memo per language,
// and its chooser for the colour fields of the booking, the vehicle card, the repair
// order and the sales negotiation.

#include "masterdata/register/masterregister.h"

class Tcolour_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcolour_frm(QWidget *owner = nullptr);
};

class Tcolour_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcolour_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::repairorder {
const qiro::masterdata::TRegisterDef &ColourRegister();
} // namespace qiro::repairorder

// The chosen colour id; the given one after Cancel or without the rights.
int ChooseColourCode(int colourId, bool allowNew, bool allowModify);
// As ChooseColourCode; on OK description receives the chosen colour's name.
int ChooseColourCodeWithName(int colourId, QString &description, bool allowNew, bool allowModify);
// The edit dialog: true when saved; newId receives the id (the new one after an insert).
bool EditColour(int colourId, int langId, int mode, int &newId, const QString &memo, const QString &code,
                const QString &description);
// The main menu's register.
void OpenColours();
