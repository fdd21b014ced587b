#pragma once
// The service module's three simple code tables on one register window
// (`Taccessories_frm`): vehicle accessories, the workshop's machines and devices, and
// the reasons of a schedule change; each with a name and memo per language.

#include <QString>

namespace qiro::masterdata {
struct TRegisterDef;
}

// The register of "ACCESSORIES", "INSTRUMENT" or "SCH_MOD_CAUSE" (null for another name).
const qiro::masterdata::TRegisterDef *CodeRegisterDef(const QString &table);

// Opens the table's register and gives back the chosen id (the given one after Cancel,
// in a plain register or without the right); description in and out.
int ShowCodeRegister(const QString &table, int id, QString &description, bool plainRegister, bool allowNew,
                     bool allowModify);
