#pragma once
// "Használt gépkocsi felvitel": a used vehicle the dealership takes in. One server call
// makes the vehicle (or a new version of the one already registered with the VIN) and
// its used-vehicle order, and gives back the new own order number.

#include "controls/zform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZDateEdit;

class Tucar_create_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tucar_create_frm(bool relaxed, QWidget *owner = nullptr);

    bool Relaxed = false;
    bool Filling = false;
    QString LiveDeals;
    bool LiveDealsKnown = false;
    QString BasicDataId, OwnOrderNumber, CarGuid;
    int CarId = 0;

    QComboBox *fModell = nullptr, *fModellev = nullptr, *fFelszereltseg = nullptr, *fKivitel = nullptr,
              *fMotortipus = nullptr, *fSzin = nullptr, *dblcmbVehicleClass = nullptr;
    QLineEdit *fRendszam = nullptr, *fAlvazszam = nullptr, *fMotorszam = nullptr,
              *fVEHICLE_LICENCE_NUMBER = nullptr, *ebVEHICLE_REGISTRATION_CARD_NUM = nullptr,
              *dePRODUCT_DATE = nullptr;
    QDoubleSpinBox *fkm = nullptr, *fENGINE_CYLINDER_CAPACITY = nullptr, *fMotorKW = nullptr,
                   *fSTomeg = nullptr, *fMTomeg = nullptr, *fTulszam = nullptr, *fSzallSzem = nullptr;
    QPlainTextEdit *fMegjegyzes = nullptr, *fEladomemo = nullptr;
    TZComboEdit *fMarka = nullptr, *fElado = nullptr, *fElado_contact = nullptr, *fMotorUzem = nullptr;
    TZDateEdit *fGarancia = nullptr, *fMuszaki = nullptr, *fUzembeHely = nullptr;
    QCheckBox *cb_product_date_only_year = nullptr;
    TZButton *btnInsert = nullptr, *btnBuying = nullptr, *btnExit = nullptr, *btnClearData = nullptr,
             *btnCarSearch = nullptr, *ZSpb_cusevents = nullptr;

    // Fills the window from the register's vehicle with that VIN or plate.
    void FillFromRegister(bool byVin);
    QString FindLiveDeals();
    bool btnInsertClick();
    // The insert, then the purchase of the new vehicle; closes with OK after a good insert.
    void btnBuyingClick();
    void btnClearDataClick();
    void btnCarSearchClick();
    void fAlvazszamExit();
    void fMarkaButtonClick();
    void fMotorUzemButtonClick();
    void fEladoButtonClick(TZComboEdit *edit);
};

// True when a used vehicle was taken in: its basic data id and own order number.
bool CreateUsedVehicle(QString &basicDataId, QString &ownOrderNumber, bool relaxed,
                       const QString &models = QString(), const QString &modelYears = QString(),
                       const QString &types = QString(), const QString &designs = QString(),
                       const QString &motorTypes = QString(), const QString &colours = QString());
