#pragma once
// "Jármű tesztvezetés": a customer drove one of the dealer's vehicles on a day, handled by
// a salesperson, under a demo plate when the vehicle has no plate of its own, for a new-
// or used-vehicle deal or a negotiation. The edit dialog with its checks of the driver's
// and the vehicle's data and the certificate after a new drive, the list of a deal's (or
// every) drive, and the window of a drive's documents.

#include "vehiclesales/common/vhcrecordreports.h"
#include "vehiclesales/records/vhcrecordlistframe.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZDBCheckComboBox;
class TZEdit;

struct TVhcTestDriveEdit
{
    QWidget *owner = nullptr;
    int id = 0;
    // 0 new, 1 modify, 2 show.
    int mode = 0;
    bool searchMode = false;
    // The links and the test driver a new drive starts with.
    QString ncarOrderNo, ncarKey, ucarOrderNo, ucarKey, negotiationSerial;
    int negotiationId = 0;
    int testDriverId = 0;
    QString testDriverName;
    int newId = 0;
};
// True when the dialog saved a drive.
bool EditVhcTestDrive(TVhcTestDriveEdit &request);

class TfrmVhcTestDriveInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcTestDriveInsUpd(QWidget *owner);

    TZComboEdit *cmbeTestVehicle, *cmbeTestDriver, *cmbeUser, *cmbeNcarOrderNo, *cmbeUcarOrderNo,
        *cmbeVhcNegotiationNumber;
    QLineEdit *ebTestVehicleCarTypeDesc;
    TZEdit *ebDemoLicensePlateNumber;
    TZDateEdit *deTestDriveDate;
    QPlainTextEdit *mMemo;
    QGroupBox *grpbLink;
    QLabel *lTestVehicle, *lTestDriver, *lTestDriveDate, *lUser, *lVhcNegotiationNumber;
    QWidget *pEdit;
    QPushButton *btnReports;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, Mode = 0;
    bool Saved = false;

    void Prepare(const TVhcTestDriveEdit &request);
    void btn_OkClick();
    bool write_data();
    // The vehicle of the register's car id into the test vehicle field.
    void SetTestVehicle(int carId);
    bool CheckTestDriverData();
    bool CheckTestVehicleData();

private:
    void loadRecord();
    void showVehicle(const QString &plate, const QString &key, const QString &vin, const QString &typeDesc);
    void certificate();
};

class TfrmVhcTestDriveFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmVhcTestDriveFrame *CreateFrame(QWidget *owner, QWidget *panel, ChangeCallback onChange, bool searchMode,
                                              bool canInsert, bool canEdit, TZRpcClientDBSession *session = nullptr);
    // The deal's (or negotiation's) links, the default test driver and the two flags.
    void LoadForDeal(const QString &ncarOrderNo, const QString &ncarKey, const QString &ucarOrderNo,
                     const QString &ucarKey, const QString &negotiationSerial, int negotiationId, int testDriverId,
                     const QString &testDriverName, bool canInsert, bool canEdit);

    QLineEdit *eDemoLicPlateNum, *eLicPlateNum, *eVinNumber, *eMotorSerialNumber, *eMemo;
    TZComboEdit *cmbeTestDriver, *cmbeUser, *cmbeTestVehicle, *cmbeNcarOrderNo, *cmbeUcarOrderNo,
        *cmbeVhcNegotiationNumber;
    QLineEdit *ebTestVehicleCarTypeDesc;
    TZDateEdit *deTestDriveDateFrom, *deTestDriveDateTo;
    TZDBCheckComboBox *dbcSite;
    int DatePreset = -1;
    int DefaultTestDriverId = 0;
    // A deal handed over while the list was hidden, loaded when it is shown.
    bool PendingLoad = false;
    QString DefaultTestDriverName;

    qiro::vhcrecords::TVhcTestDriveCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    QStringList DefaultFields() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    void OpenReports(int id) override;
    void showEvent(QShowEvent *event) override;

private:
    TfrmVhcTestDriveFrame(QWidget *owner, TZRpcClientDBSession *session, ChangeCallback onChange);
    void filterLookup(TZComboEdit *edit);
};

// "Tesztvezetés riportok": the templates to print for a drive and the documents printed.
class TfrmVhcTestDriveReport : public TfrmVhcRecordReports
{
    Q_OBJECT
public:
    TfrmVhcTestDriveReport(QWidget *owner, int testDriveId);
};
void ShowVhcTestDriveReports(QWidget *owner, int testDriveId);

// The deal's links (order numbers with their keys, the negotiation with its id); any one
// given fixes all three link filters.
struct TVhcTestDriveChooser : TVhcRecordChooser
{
    TVhcTestDriveChooser() = default;
    TVhcTestDriveChooser(const TVhcRecordChooser &base) : TVhcRecordChooser(base) {}
    QString ncarOrderNo, ncarKey, ucarOrderNo, ucarKey, negotiationNumber;
    int negotiationId = 0;
};
bool ChooseVhcTestDrives(const TVhcTestDriveChooser &request, QStringList &ids);
void ShowVhcTestDrives();
