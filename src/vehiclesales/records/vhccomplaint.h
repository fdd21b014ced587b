#pragma once
// "Jármű reklamációk": a customer's complaint about a deal's vehicle, from its opening to
// its closing. The edit dialog and the list of a deal's (or, in a search window, of every
// deal's) complaints.

#include "vehiclesales/records/vhcrecordlistframe.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;

using TVhcComplaintEdit = TVhcDealRecordEdit;
// True when the complaint was saved.
bool EditVhcComplaint(TVhcComplaintEdit &request);

// The complaint statuses in the user's language into a combo box (item data: the id),
// after an empty entry.
void FillVhcComplaintStatuses(QComboBox *box);

class TfrmVhcComplaintInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcComplaintInsUpd(QWidget *owner);

    TZComboEdit *cmbeOrderNo, *cmbeMotorSerialNumber, *cmbeUser, *cmbeCreateUser, *cmbeCloseUser;
    QLineEdit *ebDescription;
    QPlainTextEdit *mMemo;
    TZCurrencyEdit *ceValue;
    QComboBox *dbcStatus;
    TZDateEdit *deCreateDate, *deCloseDate;
    QLabel *lUser, *lbDescription;
    QWidget *pEdit;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, Mode = 0, VehicleKind = 1, StoredStatus = 0;
    bool Saved = false;

    void Prepare(const TVhcComplaintEdit &request);
    void btn_OkClick();
    bool write_data();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRecord();
    void chooseVehicle(TZComboEdit *typed);
};

class TfrmVhcComplaintFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmVhcComplaintFrame *CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind, bool searchMode,
                                              bool canInsert, bool canEdit, TZRpcClientDBSession *session = nullptr);
    void LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &motorSerial, bool canInsert,
                     bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeUser;
    QLineEdit *eFactoryOrderNo, *eVinNumber, *eMotorSerialNumber, *eDescription, *eMemo;
    QLabel *lFactoryOrderNo;
    QComboBox *dbcStatus;
    TZDateEdit *deCreateDateFrom, *deCreateDateTo, *deCloseDateFrom, *deCloseDateTo;
    int CreatePreset = -1, ClosePreset = -1;
    QString MotorSerial;
    // The filters of the last search, the print's subtitle.
    mutable QString CriteriaText;

    qiro::vhcrecords::TVhcComplaintCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    QString PrintSubtitle() const override { return CriteriaText; }
    void showEvent(QShowEvent *event) override;

private:
    TfrmVhcComplaintFrame(QWidget *owner, TZRpcClientDBSession *session);
    void filterLookup(TZComboEdit *edit);
};

using TVhcComplaintChooser = TVhcRecordChooser;
bool ChooseVhcComplaints(const TVhcComplaintChooser &request, QStringList &ids);
void ShowVhcComplaintsOfKind(int vehicleKind);
void ShowVhcComplaints();
