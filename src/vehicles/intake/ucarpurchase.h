#pragma once
// "Használt gépkocsi beszerzés": how the dealership acquires a used vehicle it took in,
// on consignment or bought outright, with the purchase date, prices, VAT treatment,
// statistical number and stock type, saved on the server in one call; the purchase
// note, the consignment contract, the sales contract and the acceptance certificate
// are produced from the same window.

#include "controls/zform.h"
#include "shell/datamod.h"
#include "vehicles/intake/ucarpurchasecalc.h"

#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZCustomNumEdit;
class TZDateEdit;

class Tucar_purchase_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tucar_purchase_frm(QWidget *owner = nullptr);

    QString BasicDataId;
    // The stored vehicle and order; empty when the basic data id names none.
    QVariantMap Vehicle;
    TVhcDefaultTaxDetails Defaults;

    QLineEdit *ebBrand = nullptr, *ebModel = nullptr, *ebModelYear = nullptr, *ebType = nullptr,
              *ebDesign = nullptr, *ebMotorType = nullptr, *ebColour = nullptr, *ebPlate = nullptr,
              *ebVin = nullptr, *ebMotorSerial = nullptr, *ebOwnOrderNumber = nullptr,
              *ebCustomerStatus = nullptr, *ebKulTax = nullptr;
    TZComboEdit *cmbeSeller = nullptr, *cmbeSellerContact = nullptr, *cmbeTax = nullptr, *cmbeKSH = nullptr;
    QPlainTextEdit *mMemo = nullptr, *mSellerMemo = nullptr;
    QGroupBox *grpbPurchaseType = nullptr, *grpbOther = nullptr, *grpbKSH = nullptr;
    QButtonGroup *purchaseTypes = nullptr;
    QRadioButton *rbConsignment = nullptr, *rbBought = nullptr;
    TZDateEdit *dePurchaseDate = nullptr, *deCONSIGN_CONTRACT_REVIEW_DATE = nullptr;
    TZCurrencyEdit *aTervBrAr = nullptr, *aTervMinAr = nullptr, *cuePURCHASE_PRICE = nullptr,
                   *cueMARKET_PRICE = nullptr, *cueOVERVALUATION_PRICE = nullptr, *cueCREDIT_PRICE = nullptr,
                   *cuePAYMENT_PRICE = nullptr, *cueCOMPENSATION_PRICE = nullptr,
                   *cueOTHER_PURCHASE_PRICE = nullptr, *cueOTHER_PURCHASE_PRICE_DIFF = nullptr,
                   *cueOTHER_OVERVALUATION_PRICE = nullptr, *aJutalekFix = nullptr, *aJutalekTSz = nullptr,
                   *aJutalekMSz = nullptr, *aJutalekTKap = nullptr, *aJutalekMKap = nullptr;
    TZCustomNumEdit *aJutalekSzLab = nullptr;
    QCheckBox *cbKulTax = nullptr;
    QComboBox *dblcmbStockType = nullptr;
    TZButton *ButtonOK = nullptr, *ButtonMegsem = nullptr, *BtnVetelijegy = nullptr, *BtnMegbizas = nullptr,
             *BtnSzerzodes = nullptr, *btn_ucar_acceptance_certificate = nullptr;

    // -1 none, 1 consignment, 2 bought.
    int PurchaseType() const;
    void SetPurchaseType(int type);
    // Reads the vehicle of BasicDataId; false when there is none.
    bool ReadVehicle();
    void FillDisplay();
    void ApplyLayout();
    void grpbPurchaseTypeClick();
    void cbKulTaxClick();
    void aTervBrArChange();
    void PriceChanged(TUcarPriceField field);
    void cmbeTaxButtonClick();
    void cmbeKSHButtonClick();
    // The checks and UCAR_PURCHASE; true when the purchase was written.
    bool SaveData();
    void ButtonOKClick();
    void BtnVetelijegyClick();
    void BtnMegbizasClick();
    void BtnSzerzodesClick();
    void btn_ucar_acceptance_certificateClick();

private:
    bool required(QWidget *control, const QString &caption);
    bool generateDocument(const QString &contractNumber, const QString &templateCode, const QString &title);
    TUcarPrices prices() const;
    bool m_updating = false;
    bool m_useKsh = false;
};

// Shows the purchase of the used vehicle with that basic data id (the car guid has no
// effect); true when it was saved and closed with OK.
bool PurchaseUsedVehicle(QWidget *owner, const QString &basicDataId, const QString &carGuid);
