#pragma once
// "Jármű készletfinanszírozás": who finances a stocked vehicle, from when to when, the
// financed amount and the interest cost. The edit dialog and the list of a deal's (or, in
// a search window, of every deal's) stock financing records.

#include "vehiclesales/records/vhcrecordlistframe.h"

#include <QDate>

class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBCheckComboBox;

using TVhcStockFinancingEdit = TVhcDealRecordEdit;
// True when the record was saved.
bool EditVhcStockFinancing(TVhcStockFinancingEdit &request);

class TfrmVhcStockFinancingInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcStockFinancingInsUpd(QWidget *owner);

    TZComboEdit *ceOrderNo, *ceMotorSerialNumber, *cmbeUser, *cmbeFinancier;
    TZDateEdit *deFinancingDateBegin, *deFinancingDateEnd;
    TZCurrencyEdit *cueFinancingCreditAmount, *cueFinancingCostAmount;
    QPlainTextEdit *mMemo;
    QLabel *lUser, *lbFinancingDateBegin;
    QWidget *pEdit;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, Mode = 0, VehicleKind = 1;
    bool Saved = false;

    void Prepare(const TVhcStockFinancingEdit &request);
    void btn_OkClick();
    // The checks and the write; false with the message shown on the first failed check.
    bool write_data();
    // The deal's vehicle from the order-number or the engine-number edit, whichever was pressed.
    void chooseDealVehicle(TZComboEdit *typed);

private:
    void loadRecord();
};

class TfrmVhcStockFinancingFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmVhcStockFinancingFrame *CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind,
                                                   ChangeCallback onChange, bool searchMode, bool canInsert,
                                                   bool canEdit, TZRpcClientDBSession *session = nullptr);
    // The deal's vehicle; nothing at all while the frame is hidden.
    void LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &motorSerial, bool canInsert,
                     bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeFinancier, *cmbeUser;
    QLineEdit *eVinNumber, *eMotorSerialNumber, *eMemo;
    TZDateEdit *deFinancingDateBeginFrom, *deFinancingDateBeginTo, *deFinancingDateEndFrom, *deFinancingDateEndTo;
    TZCurrencyEdit *cueFinancingCreditAmountFrom, *cueFinancingCreditAmountTo, *cueFinancingCostAmountFrom,
        *cueFinancingCostAmountTo;
    TZDBCheckComboBox *dbcSite;
    int BeginPreset = -1, EndPreset = -1;
    QString MotorSerial;

    qiro::vhcrecords::TVhcStockFinancingCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    QStringList DefaultFields() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    void showEvent(QShowEvent *event) override;

private:
    TfrmVhcStockFinancingFrame(QWidget *owner, TZRpcClientDBSession *session, ChangeCallback onChange);
    void filterLookup(TZComboEdit *edit);
    void showCurrentUser();
};

using TVhcStockFinancingChooser = TVhcRecordChooser;
// Modal; on Select the ids of the rows picked (else the current row's) and true.
bool ChooseVhcStockFinancings(const TVhcStockFinancingChooser &request, QStringList &ids);
void ShowVhcStockFinancingsOfKind(int vehicleKind);
void ShowVhcStockFinancings();
