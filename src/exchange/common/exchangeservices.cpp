/*
 * Holds one function slot for each service and calls it through RunSlot. A slot is a static inside
 * its accessor, made on first use, so start-up code can fill it at any point without depending on
 * the order of initialisation.
 */
#include "exchange/common/exchangeservices.h"

#include "shell/runslot.h"

TExchangeServices::EditFormatHeadFieldFn &TExchangeServices::EditFormatHeadFieldSlot()
{
    static EditFormatHeadFieldFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TExchangeServices::EditFormatHeadField(TFormatHeadFieldEdit &request)
{
    // False is the answer of an empty slot, so the caller takes the field as not saved.
    return qiro::RunSlot(EditFormatHeadFieldSlot(), "exchange", false, request);
}

TExchangeServices::ShowEdifactServerImportFn &TExchangeServices::ShowEdifactServerImportSlot()
{
    static ShowEdifactServerImportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TExchangeServices::ShowEdifactServerImport(const TEdifactServerImport &request)
{
    qiro::RunSlot(ShowEdifactServerImportSlot(), "interfaces", qiro::NoAnswer, request);
}

TExchangeServices::ShowEdifactServerJobFn &TExchangeServices::ShowEdifactServerJobSlot()
{
    static ShowEdifactServerJobFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TExchangeServices::ShowEdifactServerJob(QWidget *owner, const QString &jobId)
{
    qiro::RunSlot(ShowEdifactServerJobSlot(), "interfaces", qiro::NoAnswer, owner, jobId);
}
