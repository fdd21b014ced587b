#pragma once
// The fields the vehicle-sales code tables' edit dialogs share: the name ("M&egnevezés",
// at most 40 characters, required unless the register checks it itself), the note
// ("Megjegy&zés") and the deleted box ("Törölt"), and the check that keeps a name unique
// whatever its case ("Duplicated description!").

#include "masterdata/register/masterregister.h"

// The name of the list field DESCRIPTION, written as param.
qiro::masterdata::TRegisterField VhcNameField(const char *name, const char *param, bool required = true);
// The note of the list field MEMO, written as param.
qiro::masterdata::TRegisterField VhcMemoField(const char *name, const char *param, int maxLength = 1024);
// The deleted box of the list field DELETED, written as pDELETED.
qiro::masterdata::TRegisterField VhcDeletedField();
// The duplicate check of the register: sql gives the ids holding the name :pcode (and the
// language :plang where it uses it); the name is the field's.
void SetVhcDuplicateCheck(qiro::masterdata::TRegisterDef &d, const QString &sql, const char *field);
