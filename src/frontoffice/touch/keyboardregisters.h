#pragma once
// The registers of the on-screen keyboards: the layouts per user-interface language
// (`Tvirtual_keyboard_frm`) and the dead keys' conversions (`Tvirtual_keyboard_diacritic_frm`),
// each with its edit dialog. Rows that came with the system keep their language, name,
// characters and live state and cannot be deleted. The lists and writes go through the
// keyboard interface of the server.

#include "masterdata/register/masterregister.h"

class TZRpcClientDBSession;

class Tvirtual_keyboard_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_frm(QWidget *owner = nullptr);
    // What the list call is given first (the menu passes 0).
    int filter = 0;
};

class Tvirtual_keyboard_diacritic_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_diacritic_frm(QWidget *owner = nullptr);
};

namespace qiro::frontoffice {
const qiro::masterdata::TRegisterDef &VirtualKeyboardsRegister();
const qiro::masterdata::TRegisterDef &DiacriticsRegister();
} // namespace qiro::frontoffice

// The list windows; with a row chosen, true with its id and description.
bool ShowVirtualKeyboardList(int &id, int filter, QString &description, bool allowNew, bool allowModify,
                             bool hideSelect);
bool ShowDiacriticList(int &id, QString &description, bool allowNew, bool allowModify, bool hideSelect);

// The edit dialogs (mode 0 new, 1 modify, 2 view); true when a write took place, with
// the id the server gave.
bool EditVirtualKeyboard(int id, int mode, int langId, const QString &description, const QString &memo,
                         const QString &zenthoCode, const QString &defaultFlg, const QString &deleted, int &newId);
bool EditDiacritic(int id, int mode, const QString &description, const QString &memo, const QString &keyboardLabel,
                   const QString &convertFrom, const QString &convertTo, const QString &zenthoCode,
                   const QString &deleted, int &newId);
