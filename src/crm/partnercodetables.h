#pragma once
// Small partner code tables on the register pattern: relation types between partners,
// salutation templates (keyed by their text, removed on delete) and e-mail roles (keyed
// by their code); the title dialog opened on its own (the title register is the
// partners area's).

#include "masterdata/register/masterregister.h"

#define QIRO_PARTNER_CODE_TABLE(List, Dialog)                                                                       \
    class List : public TMasterRegisterForm                                                                        \
    {                                                                                                              \
        Q_OBJECT                                                                                                   \
    public:                                                                                                        \
        explicit List(QWidget *owner = nullptr);                                                                   \
    };                                                                                                             \
    class Dialog : public TMasterEditDialog                                                                        \
    {                                                                                                              \
        Q_OBJECT                                                                                                   \
    public:                                                                                                        \
        explicit Dialog(QWidget *owner = nullptr);                                                                 \
    };

QIRO_PARTNER_CODE_TABLE(Tcus_contact_type_frm, Tcus_contact_type_insupd_frm)
QIRO_PARTNER_CODE_TABLE(Tcus_salution_frm, Tcus_salution_insupd_frm)
QIRO_PARTNER_CODE_TABLE(Temail_roles_frm, Temail_roles_insupd_frm)
#undef QIRO_PARTNER_CODE_TABLE

namespace qiro::crm {
const qiro::masterdata::TRegisterDef &ContactTypeRegister();
const qiro::masterdata::TRegisterDef &SalutationRegister();
const qiro::masterdata::TRegisterDef &EmailRoleRegister();
// The relation type no list shows (the customer card hides its relations too).
QString ReservedContactTypeGuid();
} // namespace qiro::crm

void ShowCusContactTypes();
// The chosen type's id with its description and code; the given id otherwise.
int ChooseCusContactType(int id, QString &description, QString &code, bool allowModify = true, bool allowNew = true);
bool EditCusContactType(int id, int langId, int mode, bool deleted, const QString &memo, const QString &description,
                        int &newId);
// The chosen template's text; the given text otherwise.
QString ChooseCusSalutation(const QString &current, bool allowNew = true, bool allowModify = true);
// Mode 0 new, 1 modify: true with the saved text in `text`.
bool EditCusSalutation(QString &text, int mode);
bool EditCusTitle(int id, int langId, int mode, const QString &titleType, const QString &memo,
                  const QString &description, int &newId);
bool ShowEmailRoles();
// Mode 0 new (the code may be typed), 1 modify: true with the saved code in `code`.
bool EditEmailRole(QString &code, int mode, const QString &description);
void RegisterPartnerCodeTableOpeners();
