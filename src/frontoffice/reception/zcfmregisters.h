#pragma once
// The customer flow's small registers: the service types, the LED queue displays that show the called
// ticket numbers ("Kijelzők", with their communication settings and a slave display)
// and the job categories of the queue, each linked to a service type ("Tétel típusok").
// Names are kept per language and are unique whatever their case, deleted rows too.

#include "masterdata/register/masterregister.h"

#include <QString>

class TZCFM_display_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TZCFM_display_frm(QWidget *owner = nullptr);
};

// The kinds of visit a customer picks on the queue kiosk: button texts and number, ticket
// range, pre-registration with its slots, the serving worker group, the ticket's bottom
// text, a promotion picture, brand and site; one of them is the default.
class TZCFM_service_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TZCFM_service_type_frm(QWidget *owner = nullptr);
};

class TZCFM_queue_item_cat_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TZCFM_queue_item_cat_frm(QWidget *owner = nullptr);
};

// The predicted capacity types: hours of a worker group or a count of appointments a day,
// each for the service types it is linked to.
class TZCFM_pred_capacity_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TZCFM_pred_capacity_type_frm(QWidget *owner = nullptr);
};

namespace qiro::frontoffice {
const qiro::masterdata::TRegisterDef &CapacityTypesRegister();
const qiro::masterdata::TRegisterDef &DisplaysRegister();
const qiro::masterdata::TRegisterDef &QueueItemCategoriesRegister();
const qiro::masterdata::TRegisterDef &ServiceTypesRegister();
} // namespace qiro::frontoffice

// The lists for editing, or as choosers: the chosen row's id and name with OK, else the
// given id.
int ShowDisplays(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose);
int ShowQueueItemCategories(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose);
int ShowZcfmServiceTypes(int id, QString &description, bool allowNew, bool allowEdit, bool notChoose);
// The capacity types for editing (the main menu's), or as a chooser: the chosen type's id
// and description with OK, else the given id.
void ShowZCFMCapacityTypes();
int ChooseZCFMCapacityType(int id, QString &description, bool allowNew, bool allowEdit);
