#pragma once
// The shipment orders of transport requests: the register of shipment orders with the
// requests of the focused one below, opened from the main menu and as the chooser of the
// transport-request register and editor; creating a shipment order from requests (the
// server's number, or a typed one that may extend an existing order) and approving
// shipment orders together with all their requests.

#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/records/vhcrecordlistframe.h"

#include <QList>

#include <memory>

class QCheckBox;
class QFrame;
class QLineEdit;
class QSplitter;

class TfrmTransportationRequestShipmentOrderFrame : public TVhcRecordListFrame
{
    Q_OBJECT
public:
    static TfrmTransportationRequestShipmentOrderFrame *CreateFrame(QWidget *owner, bool mayCreate, bool multiSelect,
                                                                    const QString &shipmentOrderNumber,
                                                                    TZRpcClientDBSession *session = nullptr);
    ~TfrmTransportationRequestShipmentOrderFrame() override;

    QCheckBox *cbNotApproved;
    QLineEdit *ebShipmentOrder, *eFactoryOrderNo, *eVinNumber, *eMotorSerialNumber;
    TZComboEdit *cmbeOwnOrderNo, *cmbeTransportFrom, *cmbeTransportTo, *cmbeTransporter, *cmbeCreateUser,
        *cmbeSignatureUser;
    TZDateEdit *deCreateDateFrom, *deCreateDateTo, *deSignatureDateFrom, *deSignatureDateTo;
    int CreatePreset = -1, SignaturePreset = -1;
    QPushButton *btnExport, *btnSignature, *bntLagemax, *btnHideGridSearchItems;
    QSplitter *splitter;
    QFrame *pnlSearchGrid, *pnlSearchItemsGrid;
    TZcxGridDBTableView *tvItem;
    TZMemTable *mdItem;

    void btnSignatureClick();
    void btnExportClick();
    void btnHideGridSearchItemsClick();
    // Which grid acts for Export: true while the items are.
    bool ItemsActive() const { return m_itemsActive; }
    void LoadItems();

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
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmTransportationRequestShipmentOrderFrame(QWidget *owner, TZRpcClientDBSession *session);
    void setActiveGrid(bool items);
    void presetCreateFilters();
    int focusedItemId() const;
    QVariant itemCell(int row, const char *field) const;

    TDataSource *m_itemSource;
    std::unique_ptr<TZRpcClientDBQuery> m_itemQuery;
    std::unique_ptr<TZMemTable> m_itemLayout;
    bool m_itemsActive = false;
    bool m_loadingItems = false;
};

// A shipment order of the requests (none: the user picks unapproved ones); its number,
// empty when none was created or extended.
QString CreateShipmentOrder(QWidget *owner, const QList<int> &requestIds);
// True on Select, with the ids of the shipment orders picked.
bool ChooseTransportShipmentOrders(TTransportShipmentOrderChoice &request);
void ShowTransportShipmentOrders();
// The number of a request's shipment order; empty when it is on none.
QString GetRequestShipmentOrderNo(int requestId);
// The id of a shipment order number; 0 when there is none.
int FindShipmentOrderId(const QString &number);
// The number of a shipment order when it is approved, else empty.
QString GetApprovedShipmentOrderNo(int shipmentOrderId);
void RegisterTransportShipmentOrders();
