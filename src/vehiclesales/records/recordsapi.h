#pragma once
// What other windows use of the vehicle records: the transport request editor and its
// shipment-order print, the transport place chooser and the transport file imports. Until
// the records are built each says "This function is not available in this version." and
// gives nothing.

#include <QString>

class QWidget;

// The transport request editor of a deal (0: a new request).
struct TTransportationRequestEdit
{
    QWidget *owner = nullptr;
    int requestId = 0;
    QString basicDataId;
    bool readOnly = false;
    // Out: the request written.
    int writtenId = 0;
};

// The transport places of a customer (addresses of the kind "vhc_transport_place").
struct TTransportPlaceChoice
{
    QWidget *owner = nullptr;
    // In and out.
    int customerId = 0, addressId = 0;
    QString customerName;
    // Out.
    QString addressName;
};

// True when the request was saved.
bool EditTransportationRequest(TTransportationRequestEdit &request);
void PrintTransportationShipmentOrder(QWidget *owner, int shipmentOrderId);
// True when a place was taken.
bool ChooseTransportPlaceAddress(TTransportPlaceChoice &request);
void ShowTransportCompoundImport(QWidget *owner);
void ShowTransportEndImport(QWidget *owner);
