#pragma once
// Phone kinds ("Telefon típusok") and the phone numbers of a partner or of a partner's
// contact person ("Partner telefonszámai"), with the routines other windows use to
// check, store and read numbers.

#include "masterdata/register/masterregister.h"

class QComboBox;

class Tcus_phone_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcus_phone_type_frm(QWidget *owner = nullptr);
};

class Tcus_phone_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcus_phone_type_insupd_frm(QWidget *owner = nullptr);
};

class Tcus_phone_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcus_phone_frm(QWidget *owner = nullptr);

    // The kind selector above the grid.
    QComboBox *cb_type = nullptr;
    // The owner: a partner (cus_id) or a contact person (cus_link_id).
    int ownerId = 0;
    bool ownerIsPartner = true;

    // The chosen kind (0: none).
    int SelectedKind() const;
    void SelectKind(int kindId);
    // Reloads the live kinds in the current language, keeping the selection.
    void ReloadKinds();
};

class Tcus_phone_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcus_phone_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &PhoneTypeRegister();
const TRegisterDef &PhoneRegister();
// The phone kind the system parameters name for kind 3 (phone), 4 (fax) or 5 (mobile).
int PhoneKindOf(int kind);
} // namespace qiro::masterdata

// The phone-kind register as chooser (no right needed); the given id after Cancel.
int ChoosePhoneType(int id, bool allowNew, bool allowModify);
// The phone numbers of the owner, opened on the kind of kind 3/4/5; the current
// number's id after OK, the given id otherwise.
int EditPartnerPhones(int phoneId, int ownerId, int kind, bool ownerIsPartner, bool allowNew, bool allowModify);
// Checks and formats a ";"-separated list of numbers (Czech and Slovak installations);
// false when a number was refused.
bool CheckPhoneNumbers(const QString &list, QString &checked);
// Stores the number(s) as the owner's numbers of kind 3/4/5; a server error propagates.
bool InsertCusPhoneText(const QString &number, int ownerId, int kind, bool ownerIsPartner);
// The owner's numbers of kind 3/4/5 as one text.
void GetCusPhoneText(int ownerId, bool ownerIsPartner, int kind, QString &text);
