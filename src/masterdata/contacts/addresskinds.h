#pragma once
// Kinds of public place per country ("Közterület jelleg": street, road, square ...) and
// the dialog that edits the parts of one address and lets the server compose its
// one-line text.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

class QLineEdit;
class QToolButton;

class Tcus_address_kind_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcus_address_kind_frm(QWidget *owner = nullptr);

    // The country selector above the grid.
    QLineEdit *e_country = nullptr;
    QToolButton *b_country = nullptr;
    TZButton *btn_abridgement = nullptr;
    int countryId = 0;

    // Sets the country shown and listed (the list is reloaded while the window is shown).
    void SetCountry(int id, const QString &name);
    // The selector's button: the country register on the typed text.
    void b_countryClick();
    void btn_abridgementClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tcus_address_kind_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcus_address_kind_insupd_frm(QWidget *owner = nullptr);
};

// The parts of one address.
struct TAddressDetails
{
    QString composed; // the one-line address text
    QString district, streetName, kindDescription;
    int kindId = 0;
    QString buildingNumber, building, stairway, floor, door, topographicalNumber;
};

class Tcus_address_details_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_address_details_insupd_frm(QWidget *owner = nullptr);

    QWidget *pnl_edit = nullptr;
    QLineEdit *e_district = nullptr;
    QLineEdit *e_street_name = nullptr;
    QLineEdit *e_address_kind = nullptr;
    QToolButton *b_address_kind = nullptr;
    QLineEdit *e_building_number = nullptr;
    QLineEdit *e_building = nullptr;
    QLineEdit *e_stairway = nullptr;
    QLineEdit *e_floor = nullptr;
    QLineEdit *e_door = nullptr;
    QLineEdit *e_topographical_number = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    int mode = 0;
    TAddressDetails details;

    void Fill(int aMode, const TAddressDetails &values);
    void b_address_kindClick();
    void btn_OkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace qiro::masterdata {
const TRegisterDef &AddressKindRegister();
} // namespace qiro::masterdata

// The register of the country's kinds as chooser (register only: without the choose
// button). On OK the chosen id, its description and the country shown; else the given id.
int ChooseAddressKind(int id, QString &countryName, QString &description, int &countryId, bool allowNew,
                      bool allowModify, bool spare, bool registerOnly);
// The main menu's opening: the register of the session's country.
void Open_cus_address_kind();
// Edits the parts of an address; true on OK (details then hold the dialog's values).
bool EditAddressDetails(int id, int mode, TAddressDetails &details);
