#pragma once
// The postcode register of a country (postcode, settlement, county) on the register
// pattern, and its chooser: the one way other windows pick a postcode and take back
// postcode, settlement and county together.

#include "masterdata/register/masterregister.h"

class QLineEdit;

class Tpostcode_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tpostcode_frm(QWidget *owner = nullptr);
};

class Tpostcode_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tpostcode_insupd_frm(QWidget *owner = nullptr);
    QLineEdit *sme_domiciliation = nullptr;
    QLineEdit *sme_county = nullptr;
    int settlementId = 0;
    int countyId = 0;

    void sme_domiciliationButtonClick();
    void sme_countyButtonClick();
};

namespace qiro::crm {
const qiro::masterdata::TRegisterDef &PostcodeRegister();
}

// What the postcode chooser takes and gives back.
struct TPostcodeChoice
{
    int countryId = 0; // 0: the default country; the window's country after OK
    QString countryName;
    QString zipCode;    // a filter on the postcode's beginning when not empty
    QString settlement; // a filter on the settlement's beginning when not empty
    QString county;
    int settlementId = 0;
    int countyId = 0;
};

// The chosen postcode's id with its values in `choice`; the given id after Cancel or
// without the rights, with `choice` unchanged. With no row current OK gives 0.
int ChoosePostcode(int id, TPostcodeChoice &choice, bool sortByZipCode, bool allowNew = true, bool allowModify = true);
// The edit dialog (mode 0 new, 1 modify, 2 view): true with the id after a save.
bool EditPostcode(int id, int langId, int mode, int &newId, const TPostcodeChoice &values);
void RegisterPostcodeOpeners();
