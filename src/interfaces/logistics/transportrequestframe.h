#pragma once
// The transport-request register: the requests of every vehicle from the main menu, the
// chooser a shipment order takes its requests from, and the deal card's tab with the
// requests of the card's vehicle. The shared record list runs the columns, the saved
// criteria, the row buttons and the delete under the record lock; the register adds its
// filters, the ordering of the shipment order, the bulk status change and the hand-over
// to the shipment orders.

#include "vehiclesales/core/vhcrecordsql.h"
#include "vehiclesales/records/vhcrecordlistframe.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QAction;
class TZCurrencyEdit;

class TfrmTransportationRequestFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmTransportationRequestFrame *CreateFrame(QWidget *owner, QWidget *panel, bool searchMode,
                                                       bool canInsert, bool canEdit,
                                                       TZRpcClientDBSession *session = nullptr);
    // The deal card's vehicle; nothing while the frame is hidden.
    void LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &vin,
                     const QString &motorSerial, bool canInsert, bool canEdit);

    TZComboEdit *cmbeOwnOrderNo, *cmbeTransportFrom, *cmbeTransportTo, *cmbeTransporter, *cmbePayer, *cmbeUser;
    QLineEdit *eShipmentOrder, *eFactoryOrderNo, *eVinNumber, *eMotorSerialNumber, *eMemo;
    QComboBox *dbcStatus;
    TZCurrencyEdit *cuePriceFrom, *cuePriceTo;
    QCheckBox *cbNotApproved, *chkSpecialSort;
    TZDateEdit *deRequestDateFrom, *deRequestDateTo, *deTransportDateBeginFrom, *deTransportDateBeginTo,
        *deTransportDateEndFrom, *deTransportDateEndTo;
    int RequestPreset = -1, BeginPreset = -1, EndPreset = -1;
    QPushButton *btnFunctions;
    QMenu *pmFunctions;
    QAction *miFunctionsShipmentOrderInsert, *miFunctionsShipmentOrderShow, *miFunctionsSetStatusNew,
        *miFunctionsSetStatusApproved, *miFunctionsSetStatusClosed, *miFunctionsSetStatusNoTransport,
        *miimport_compound, *miImport_transport_end;

    qiro::vhcrecords::TTransportRequestCriteria Criteria() const;
    // The status of the selected requests (of the current one when none is selected).
    void SetStatusOfSelected(int statusId);
    void miFunctionsShipmentOrderInsertClick();
    void miFunctionsShipmentOrderShowClick();
    // The status list in the current language, the choice kept.
    void LoadStatuses();

protected:
    qiro::vhcrecords::TVhcRecordQuery SearchQuery() const override;
    bool EditRecord(int mode, int &id) override;
    QString RowName() const override;
    QStringList DefaultFields() const override;
    void ClearMemberFilters() override;
    void SaveMemberCriteria(Tssc_saveform &save) override;
    void ApplyMemberCriteria(Tsscload_frm &load) override;
    QString PrintSubtitle() const override;
    void RowChanged() override;
    bool KeepServerOrder() const override;
    void showEvent(QShowEvent *event) override;

private:
    TfrmTransportationRequestFrame(QWidget *owner, TZRpcClientDBSession *session);
    QList<TZComboEdit *> partyFilters() const;
    void showCurrentUser();
    void lastThirtyDays();
    QList<int> selectedRequestIds() const;
};

// The register as a chooser: with an order number its vehicle is fixed, with onlyUnapproved
// the approved requests stay out. True on Select, with the ids of the rows picked.
struct TTransportRequestChoice
{
    QWidget *owner = nullptr;
    QString ownOrderNumber;
    bool onlyUnapproved = false, hideOk = false;
    QList<int> ids;
};
bool ChooseTransportRequests(TTransportRequestChoice &request);
void ShowTransportRequests();
void RegisterTransportRequestRegister();
