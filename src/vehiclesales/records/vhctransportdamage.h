#pragma once
// "Szállítási károk nyilvántartása": damage a vehicle suffered in transport, its route
// and carrier, its repair and who bears it, the claim note with its payment (in any
// currency at the rate of its day, the payment less the retention) and the insurer's part.

#include "controls/zform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TVhcPlaceFields;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBSession;

struct TTransportationDamageEdit
{
    QWidget *owner = nullptr;
    int requestId = 0;
    // 0 new, 1 modify, 2 show.
    int mode = 0;
    int languageId = 0;
    TZRpcClientDBSession *session = nullptr;
    // The vehicle a new record starts with; false: a vehicle given stays.
    QString basicDataId, ownOrderNumber, vin, motorSerial;
    bool freeVehicleFields = true;
    int writtenId = 0;
};
// True when the record was written.
bool EditTransportationDamage(TTransportationDamageEdit &request);

class TfrmTransportationDamageInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmTransportationDamageInsUpd(QWidget *owner);

    QWidget *panelEditbox;
    QTabWidget *pctrlOtherDatas;
    TZComboEdit *ceOrderNo, *ceVIN, *ceMotorSerialNumber, *cmbeUser, *cmbeRegister, *cmbeTransportFrom,
        *cmbeTransportFromAddr, *cmbeTransportTo, *cmbeTransportToAddr, *cmbeTransporter, *cmbeRepairer, *cmbePayer,
        *cmbeInsurer;
    QLineEdit *eDescription, *eRepairInvoiceNumber, *eRepairReinvoiceNumber, *eClaimNoteNumber, *eModel;
    TZCurrencyEdit *cueDamagePrice, *cueRepairPrice, *cueClaimNotePrice, *cueClaimNotePaymentPrice;
    QLineEdit *cueClaimNotePriceRate, *cueClaimNotePaymentPriceRate;
    QComboBox *dblcboxClaimNotePriceCurr, *dblcboxClaimNotePaymentPriceCurr;
    QCheckBox *chkRepairEndIndicator, *chkTransactionEndIndicator, *chkHiddenForDealers, *chkInsurerOverPayment;
    TZDateEdit *deRegistrationDate, *deTransportDateBegin, *deTransportDateEnd, *deClaimNoteDate,
        *deClaimNotePaymentDate;
    QPlainTextEdit *mMemo, *mInsurerMemo;
    QLabel *lUser, *lDescription, *lbClaimNotePrice, *lbClaimNotePriceCurr, *lbClaimNotePaymentPrice,
        *lbClaimNotePaymentPriceCurr;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, LanguageId = 0, Mode = 0;
    bool Saved = false, Loading = true;

    void Prepare(const TTransportationDamageEdit &request);
    void btn_OkClick();
    bool write_data();
    // The rate of the claimed (or paid) amount's currency on its day.
    void currencyChanged(bool payment);
    void cueClaimNotePriceChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRecord();
    double rateOf(bool payment) const;
    TVhcPlaceFields *m_from = nullptr, *m_to = nullptr;
    TZRpcClientDBSession *m_session = nullptr;
    bool m_shown = false;
};
