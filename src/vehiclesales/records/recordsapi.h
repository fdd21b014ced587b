#pragma once
// What other windows use of the vehicle records: the transport request editor and its
// shipment-order print, the transport place chooser and the transport file imports. The
// imports, until they are built, say "This function is not available in this version."
// and give nothing.

#include <QString>

class QWidget;
class TZRpcClientDBSession;

// The transport request editor (request 0: a new one).
struct TTransportationRequestEdit
{
    QWidget *owner = nullptr;
    int requestId = 0;
    // The vehicle a new request starts with (its order key, order, VIN and engine numbers).
    QString basicDataId, ownOrderNumber, vin, motorSerial;
    // Shown only (as mode 2).
    bool readOnly = false;
    // 0 new, 1 modify, 2 show; -1 takes it from the request id and readOnly.
    int mode = -1;
    // The caller's language (kept; the lists come in the current language).
    int languageId = 0;
    // The calling list's session (none: the application's).
    TZRpcClientDBSession *session = nullptr;
    // False from a window that fixes the vehicle: a vehicle given stays.
    bool freeVehicleFields = true;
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
