#pragma once
// The lead section ("LMS") of the negotiation editor: the lead the negotiation came from
// and the prospect's data delivered with it, written into the lead row at every change;
// a prospect can become a partner of the dealer.

#include "vehiclesales/negotiation/vhcnegsections.h"

class TZComboEdit;

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TZDBLookupComboBox;
class TZDateEdit;

class TframeVhcNegotiationLMS : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationLMS(const TVhcNegSectionArgs &args, QWidget *parent);
    void btnNewCusClick();

    QPushButton *btnNewCus;
    QLineEdit *e_lead_id;
    TZDBLookupComboBox *cbSTATE, *cbLEAD_SOURCE_ID, *cbCAMPAIGN_ID, *cbFORM_ID, *cbORIGIN_ID, *cbREJECTION_ID,
        *cbCREATED_BY, *cbMODIFY_BY, *cbSELLER;
    // The lead's sold vehicle: named on the form, no chooser, neither filled nor written.
    TZComboEdit *cbSELLED_CAR_ID;
    QLineEdit *ePRIORITY, *eCARD_NUMBER, *eJOBCARD_NUMBER, *eRANK, *eCREATE_DATE, *eMODIFY_DATE;
    QPlainTextEdit *mCUSTOMER_MEMO, *mINTERNAL_MEMO, *mREJECTION_MEMO;
    QWidget *pnlCustomerData;
    QLineEdit *e_cus_surname, *e_cus_forname, *e_cus_title, *e_cus_tittle_suffix, *e_salutation, *e_address, *e_city,
        *e_postcode, *e_country, *e_company, *e_ico, *e_position, *e_mobile, *e_email;
    QGroupBox *gb_gender;
    QRadioButton *rb_male, *rb_female;
    TZDateEdit *deBirthDate;
    QCheckBox *chk_company;

private:
    void reset();
    void showFromLead();
    void store();
};
