#pragma once
// "Jármű elhelyezések": where a vehicle stands from a day on, at a partner's transport
// place or at a place typed by hand; the server gives the day each stay ended. The list
// of a deal's entries (or, in a search window, of every vehicle's) and the edit dialog.

#include "vehiclesales/records/vhcrecordlistframe.h"

class QCheckBox;
class QLineEdit;
class TVhcPlaceFields;
class TZButton;
class TZComboEdit;

struct TNcarLocationHistoryEdit
{
    QWidget *owner = nullptr;
    int id = 0;
    // 0 new, 1 modify, 2 show.
    int mode = 0;
    // A search window's entries may change their vehicle; a deal's keep it.
    bool keepVehicleEditable = false;
    // The vehicle a new entry starts with.
    QString basicDataId, vin, orderNo, motorSerial;
    TZRpcClientDBSession *session = nullptr;
    int newId = 0;
};
// True when the entry was saved.
bool EditNcarLocationHistory(TNcarLocationHistoryEdit &request);

class TfrmNcarLocationHistoryInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarLocationHistoryInsUpd(QWidget *owner);

    QWidget *pEdit;
    TZComboEdit *ceVIN, *ceOrderNo, *ceMotorSerialNumber, *cmbeLocation, *cmbeLocationAddr;
    QLineEdit *eModel;
    QCheckBox *chk_no_partner;
    TZDateEdit *deLocationDate;
    QLabel *lLocation, *lLocationDate;
    TZButton *btn_Ok, *btn_Cancel;
    TVhcPlaceFields *place;

    int Id = 0, Mode = 0;
    bool Saved = false;

    void Prepare(const TNcarLocationHistoryEdit &request);
    void btn_OkClick();
    bool write_data();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TZRpcClientDBSession *m_session = nullptr;
    bool m_shown = false;
};

class TfrmNcarLocationHistoryFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmNcarLocationHistoryFrame *CreateFrame(QWidget *owner, QWidget *panel, bool searchMode, bool canInsert,
                                                     bool canEdit, TZRpcClientDBSession *session = nullptr);
    void LoadForDeal(const QString &basicDataId, const QString &vin, const QString &orderNo,
                     const QString &motorSerial, bool canInsert, bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeLocation;
    QLineEdit *eFactoryOrderNo, *eVinNumber, *eMotorSerialNumber;
    TZDateEdit *deLocationDateFrom, *deLocationDateTo;
    int DatePreset = -1;
    QString Vin, MotorSerial;
    mutable QString CriteriaText;

    qiro::vhcrecords::TNcarLocationCriteria Criteria() const;

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    void ClearMemberFilters() override;
    QString PrintSubtitle() const override { return CriteriaText; }
    void showEvent(QShowEvent *event) override;

private:
    TfrmNcarLocationHistoryFrame(QWidget *owner, bool searchMode, TZRpcClientDBSession *session);
};

// The entries as a chooser; a given order number fixes the vehicle filter.
bool ChooseNcarLocationHistory(const TVhcRecordChooser &request, QStringList &ids);
// The main menu's window over every vehicle.
void ShowNcarLocationHistory();
