#pragma once
// "Szállítási károk nyilvántartása": damage a vehicle suffered in transport, its route
// and carrier, its repair and who bears it, the claim note with its payment (in any
// currency at the rate of its day, the payment less the retention) and the insurer's part.
// The edit dialog and the list of a deal's (or, in a search window, of every vehicle's)
// damages.

#include "vehiclesales/common/vhcrecordreports.h"
#include "vehiclesales/records/vhcrecordlistframe.h"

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

class TfrmTransportationDamageFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmTransportationDamageFrame *CreateFrame(QWidget *owner, QWidget *panel, bool searchMode, bool canInsert,
                                                      bool canEdit, TZRpcClientDBSession *session = nullptr);
    void LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &motorSerial, bool canInsert,
                     bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeTransportFrom, *cmbeTransportTo, *cmbeTransporter, *cmbeRegister, *cmbeRepairer,
        *cmbePayer, *cmbeUser;
    QLineEdit *eFactoryOrderNo, *eVinNumber, *eMotorSerialNumber, *eDescription, *eMemo;
    TZCurrencyEdit *cueDamagePriceFrom, *cueDamagePriceTo;
    QCheckBox *chkRepairEndIndicator, *chkTransactionEndIndicator;
    TZDateEdit *deTransportDateBeginFrom, *deTransportDateBeginTo, *deTransportDateEndFrom, *deTransportDateEndTo,
        *deRegistrationDateFrom, *deRegistrationDateTo;
    int BeginPreset = -1, EndPreset = -1, RegistrationPreset = -1;
    QString MotorSerial;

    qiro::vhcrecords::TTransportDamageCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    QStringList DefaultFields() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    void showEvent(QShowEvent *event) override;
    void OpenReports(int id) override;

private:
    TfrmTransportationDamageFrame(QWidget *owner, TZRpcClientDBSession *session);
    QList<TZComboEdit *> customerFilters() const;
    void showCurrentUser();
    void lastThirtyDays();
};

// "Szállítási kár riportok": the damage's documents from templates of type 7 and those
// printed already.
class TfrmTransportationDamageReport : public TfrmVhcRecordReports
{
    Q_OBJECT
public:
    TfrmTransportationDamageReport(QWidget *owner, int damageId);
};
void ShowTransportationDamageReports(QWidget *owner, int damageId);

bool ChooseTransportationDamages(const TVhcRecordChooser &request, QStringList &ids);
void ShowTransportationDamageRegister();
