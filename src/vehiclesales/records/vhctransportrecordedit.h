/*
 * Packs a list's context and the given vehicle into a request of any suitable type, runs the edit
 * function on it and hands the written id back.
 */
#pragma once
// TVhcRecordListFrame::EditTransportRecord, for the lists of transport records.

#include "controls/zcomboedit.h"
#include "shell/zizdm.h"
#include "vehiclesales/records/vhcrecordlistframe.h"

template <class Edit>
bool TVhcRecordListFrame::EditTransportRecord(int mode, int &id, const TZComboEdit *order,
                                              const QString &motorSerial, const QString &vin,
                                              bool (*edit)(Edit &))
{
    Edit request;
    request.owner = this;
    // Mode 0 makes a new record, so the caller's id is left out.
    request.requestId = mode == 0 ? 0 : id;
    request.mode = mode;
    request.languageId = ZizLanguageId();
    request.session = Session();
    request.freeVehicleFields = SearchMode;
    request.basicDataId = order->CustomValue().toString();
    request.ownOrderNumber = order->text();
    request.motorSerial = motorSerial;
    request.vin = vin;
    const bool saved = edit(request);
    // An edit that did not save leaves id unchanged.
    if (saved)
        id = request.writtenId;
    return saved;
}
