#pragma once
// The partners' code tables on the register pattern: fields of activity, relations to
// the dealership (approach), vehicle categories of a fleet, where a partner came from
// (origin types and reasons) and the titles of partners' names, with their choosers
// and menu windows.

#include "masterdata/register/masterregister.h"

#define QIRO_PARTNER_CODE_LIST(List, Dialog)                                                                        \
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

QIRO_PARTNER_CODE_LIST(Tactivity_frm, Tactivity_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tapproach_frm, Tapproach_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tvhc_segmentation_frm, Tvhc_segmentation_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tcustomer_origin_type_frm, Tcustomer_origin_type_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tcustomer_origin_reason_frm, Tcustomer_origin_reason_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tcus_title_frm, Tcus_title_insupd_frm)
QIRO_PARTNER_CODE_LIST(Tcus_address_type_frm, Tcus_address_type_insupd_frm)

#undef QIRO_PARTNER_CODE_LIST

namespace qiro::partners {
const qiro::masterdata::TRegisterDef &ActivityRegister();
const qiro::masterdata::TRegisterDef &ApproachRegister();
const qiro::masterdata::TRegisterDef &VhcSegmentationRegister();
const qiro::masterdata::TRegisterDef &CustomerOriginTypeRegister();
const qiro::masterdata::TRegisterDef &CustomerOriginReasonRegister();
// Titles before or after a partner's name: 'P' prefix, 'S' suffix, anything else both.
const qiro::masterdata::TRegisterDef &CusTitleRegister();
// The kinds of a partner's further addresses; the code "post" marks the postal one.
const qiro::masterdata::TRegisterDef &CusAddressTypeRegister();
} // namespace qiro::partners

// The choosers: the chosen id with its name, or the given id (name unchanged) after
// Cancel or without the rights.
int ChooseActivity(int id, QString &name, bool allowNew = true, bool allowModify = true);
int ChooseApproach(int id, QString &name, bool allowNew = true, bool allowModify = true);
int ChooseVhcSegmentation(int id, QString &name, bool allowNew = true, bool allowModify = true);
int ChooseCustomerOriginType(int id, QString &name, bool allowNew = true, bool allowModify = true);
int ChooseCustomerOriginReason(int id, QString &name, bool allowNew = true, bool allowModify = true);
// The chosen address type with its name and code.
int ChooseCusAddressType(int id, QString &name, QString &code, bool allowNew = true, bool allowModify = true);
// The menu's entries.
void ShowCusTitles();
void ShowCustomerOriginTypes();
void ShowCustomerOriginReasons();
void RegisterPartnerCodeListOpeners();
