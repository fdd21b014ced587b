#pragma once
// The twin registers of the document filing: docketing types ("Iktatás típusok") and
// the folders of the database's own site ("Iktatás dossziék"), with their choosers.

#include "masterdata/register/masterregister.h"

class Tdocketing_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tdocketing_type_frm(QWidget *owner = nullptr);
};

class Tdocketing_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tdocketing_type_insupd_frm(QWidget *owner = nullptr);
};

class Tdocketing_folder_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tdocketing_folder_frm(QWidget *owner = nullptr);
};

class Tdocketing_folder_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tdocketing_folder_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &DocketingTypeRegister();
const TRegisterDef &DocketingFolderRegister();
} // namespace qiro::masterdata

// The choosers: the chosen id, or the given one after Cancel or without the rights.
// `flag` goes to the edit dialog, which does not use it.
int ChooseDocketingType(int id, QString &description, bool allowNew, bool allowModify, bool flag = false);
// With an id and no description the folder is resolved without showing the window:
// the description receives the folder's name and its id comes back (the given id
// when no listed folder has it).
int ChooseDocketingFolder(int id, QString &description, bool allowNew, bool allowModify, bool flag = false);
// The menu's entries: the choosers with nothing given.
void OpenDocketingTypes();
void OpenDocketingFolders();
bool EditDocketingType(int id, int langId, int mode, bool flag, const QString &description, const QString &code,
                       const QString &memo, int &newId);
bool EditDocketingFolder(int id, int langId, int mode, bool flag, const QString &description, const QString &code,
                         const QString &memo, int &newId);
