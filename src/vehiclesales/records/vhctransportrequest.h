#pragma once
// "Szállítási kérések nyilvántartása": one vehicle's transport from an origin to a
// destination by a transporter at an expected cost, new, changed or shown; and the printed
// shipment order that gathers the requests of one transporter.

#include "controls/zform.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZMemTable;
class TVhcPlaceFields;
class TZRpcClientDBSession;
struct TTransportationRequestEdit;
namespace qiro::report {
class TZBandReport;
}

class TfrmTransportationRequestInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmTransportationRequestInsUpd(QWidget *owner);

    QWidget *panelEditbox;
    TZComboEdit *ceOrderNo, *ceVIN, *ceMotorSerialNumber, *cmbeUser, *cmbeTransportFrom, *cmbeTransportFromAddr,
        *cmbeTransportTo, *cmbeTransportToAddr, *cmbeTransporter, *cmbePayer, *cmbeShipmentOrder;
    QLineEdit *eModel;
    QCheckBox *chk_no_ncar, *chk_priority, *chk_no_partner_from, *chk_no_partner_to;
    TZDateEdit *deRequestDate, *deTransportDateBegin, *deTransportDateEnd;
    QComboBox *dbcStatus;
    TZCurrencyEdit *cePrice;
    QPushButton *btn_payerFrom, *btn_payerTo, *btn_payerTransporter;
    QPlainTextEdit *mMemo;
    QLabel *lUser, *lRequestDate, *lTransportFrom, *lTransportTo, *lTransportDateEnd;
    TZButton *btn_Ok, *btn_Cancel;

    int Id = 0, LanguageId = 0, Mode = 0, LocationDays = 0;
    TZRpcClientDBSession *ListSession = nullptr;
    bool Saved = false;

    void Prepare(const TTransportationRequestEdit &request);
    void btn_OkClick();
    bool write_data();
    // True when the vehicle may get this request; with one open request allowed only,
    // another open one of the vehicle is named and false given.
    bool CheckOneOpenRequest(const QString &basicDataId);
    void LoadCurrentLocation(const QString &basicDataId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRecord();
    void ceOrderNoButtonClick(TZComboEdit *pressed);
    void applyPayerRule();
    void copyToPayer(TZComboEdit *from);
    void chk_no_ncarClick();
    void cmbeShipmentOrderButtonClick();
    QString vehicleKey() const;
    bool m_shown = false;
    TVhcPlaceFields *m_from = nullptr, *m_to = nullptr;
};

// The print form of one shipment order: its head (number, day, transporter, the units
// not suspended) and its vehicles, suspended ones struck through without a number.
class Ttransportation_request_shipment_order_print_frm : public QObject
{
    Q_OBJECT
public:
    explicit Ttransportation_request_shipment_order_print_frm(QObject *owner);
    ~Ttransportation_request_shipment_order_print_frm() override;

    void LoadShipmentOrder(int shipmentOrderId);

    std::unique_ptr<TZMemTable> mem_head, mem_items;
    std::unique_ptr<qiro::report::TZBandReport> qr_voucher;
};
