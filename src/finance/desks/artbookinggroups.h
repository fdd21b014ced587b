#pragma once
// The article booking groups ("Cikk könyvelési csoport", `Tart_booking_group_frm`): a code,
// a booking number and a name per language, optionally a group type shown as the BMI
// category; a group that an article uses is not deleted. The edit dialog
// `Tart_booking_group_insupd_frm`.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &ArtBookingGroupRegister();

class Tart_booking_group_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tart_booking_group_frm(QWidget *owner = nullptr);
};

// The register as chooser, only the groups without a type when asked: the confirmed row's
// id, or the id given when cancelled.
int ChooseArtBookingGroup(int id, bool allowNew, bool allowModify, bool untypedOnly);

void RegisterArtBookingGroups();
