#pragma once
// The attachment types ("Melléklet típusok"): the register of the kinds attachments
// are filed under. System types carry a code the program finds them by; their names
// are kept and they are never deleted.

#include "masterdata/register/masterregister.h"

class Tattachment_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tattachment_type_frm(QWidget *owner = nullptr);
};

class Tattachment_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tattachment_type_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &AttachmentTypeRegister();
} // namespace qiro::masterdata

// The chooser: the chosen id (its name in `text`), or the given id after Cancel or
// without the view and edit rights. `hideOk` hides "&Kiválaszt".
int ChooseAttachmentType(int id, QString &text, bool canNew, bool canEdit, bool hideOk = false);
// The menu's entry: the chooser with nothing given and no "&Kiválaszt".
void ShowAttachmentTypes();
// The edit dialog of one type; a system type keeps its name.
bool EditAttachmentType(int id, int langId, int mode, int &newId, bool systemCategory, const QString &memo,
                        const QString &description, const QString &code);
