#pragma once
// "Jármű beszámítás": a vehicle the customer of a deal hands over as part of the payment,
// with its valuation (eleven amounts), whether a debt is still owed on it and to which
// financier. The vehicle taken in is a used-vehicle order of the register or, when it is
// not in the register, a foreign order number and VIN. The edit dialog and the list of a
// deal's (or, in a search window, of every deal's) trade-ins with the summary of the row.

#include "vehiclesales/records/vhcrecordlistframe.h"

#include <QMap>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;

using TVhcCompensationEdit = TVhcDealRecordEdit;
// True when the trade-in was saved.
bool EditVhcCompensation(TVhcCompensationEdit &request);

class TfrmVhcCompensationInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcCompensationInsUpd(QWidget *owner);

    TZComboEdit *ceOrderNo, *ceMotorSerialNumber, *cmbeUser, *cmbeCompensatedVehicle, *cmbeFinancier;
    QPlainTextEdit *mMemo;
    QLineEdit *e_foreign_order_no, *e_foreign_vin;
    // The amounts by their column.
    QMap<QString, TZCurrencyEdit *> amounts;
    QGroupBox *grpbCreditYesNo, *grpbCredit;
    QRadioButton *rbtnCreditYES, *rbtnCreditNO;
    TZDateEdit *deDISCOUNT_VALIDITY_DATE;
    QLabel *lUser, *lbCompensatedVehicle, *l_foreign_order_no, *l_foreign_vin;
    QWidget *pEdit;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, Mode = 0, VehicleKind = 1;
    bool Saved = false;

    void Prepare(const TVhcCompensationEdit &request);
    void btn_OkClick();
    bool write_data();
    void UpdateCreditControls();
    void FillPricesFromUsedVehicle(const QString &ownOrderNo);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRecord();
    void chooseDealVehicle(TZComboEdit *typed);
    void chooseCompensatedVehicle();
};

class TfrmVhcCompensationFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmVhcCompensationFrame *CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind,
                                                 ChangeCallback onChange, bool searchMode, bool canInsert,
                                                 bool canEdit, TZRpcClientDBSession *session = nullptr);
    void LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &motorSerial, bool canInsert,
                     bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeUser, *cmbeCompensatedVehicle;
    QLineEdit *eVinNumber, *eMotorSerialNumber, *eMemo;
    TZDateEdit *deCompensatedDateFrom, *deCompensatedDateTo;
    int DatePreset = -1;
    QString MotorSerial;
    // The summary of the current row: its read-only fields by the column they show.
    QWidget *pSummary;
    QMap<QString, QLineEdit *> summaryFields;
    QRadioButton *rbSummaryCreditYES, *rbSummaryCreditNO;
    // The filters of the last search, the print's subtitle.
    mutable QString CriteriaText;

    qiro::vhcrecords::TVhcCompensationCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    QStringList DefaultFields() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    QString PrintSubtitle() const override { return CriteriaText; }
    void RowChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    TfrmVhcCompensationFrame(QWidget *owner, TZRpcClientDBSession *session, ChangeCallback onChange);
    void buildSummary();
    void filterLookup(TZComboEdit *edit);
};

using TVhcCompensationChooser = TVhcRecordChooser;
bool ChooseVhcCompensations(const TVhcCompensationChooser &request, QStringList &ids);
void ShowVhcCompensationsOfKind(int vehicleKind);
void ShowVhcCompensations();
