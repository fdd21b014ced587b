/*
 * Wires the negotiation log into the rest of the program: openers are registered under names, and
 * a service slot and a record-chooser hook are assigned. Registering opens no window; the lambdas
 * run when a caller looks them up, so RegisterVehicleNegotiationModule must have run first.
 */
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"

#include "shell/moduleopeners.h"
#include "shell/recordchoosers.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegpipeline.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QVariantList>

void RegisterVehicleNegotiationModule()
{
    TModuleOpeners::Register(QStringLiteral("Open_uVhcNegotiationSearch_1"), [](QWidget *, const QVariantList &) {
        ShowNewVhcNegotiationSearch();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_uVhcNegotiationSearch_2"), [](QWidget *, const QVariantList &) {
        ShowUsedVhcNegotiationSearch();
        return true;
    });
    // The first argument is the vehicle kind. No argument, or one that is not a number, gives 0,
    // which lists both kinds.
    TModuleOpeners::Register(QStringLiteral("Open_uVhcNegotiationSearch_3"), [](QWidget *, const QVariantList &args) {
        ShowVhcNegotiationSearch(args.isEmpty() ? 0 : args.first().toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_uVhcNegotiationReportSalesPipeline"),
                             [](QWidget *, const QVariantList &) {
                                 ShowVhcNegotiationSalesPipeline();
                                 return true;
                             });
    RegisterNcarBidDetail();
    RegisterNcarBidSearch();
    TVehicleSalesServices::OpenVhcNegotiationDetailsSlot() = [](const TVhcNegotiationOpen &request) {
        return OpenVhcNegotiationDetails(request);
    };
    // Offers negotiations of both kinds. On cancel it returns false before chosen is touched, so
    // the caller keeps its earlier record.
    RecordChooserHook(rkNegotiation) = [](QWidget *owner, const QString &search, TChosenRecord &chosen) {
        int id = 0;
        // The serial number goes in holding the search text and comes back as the chosen one.
        QString guid, serial = search;
        if (!ChooseVhcNegotiation(owner, 0, id, guid, serial))
            return false;
        chosen.text = serial;
        chosen.key = id;
        return true;
    };
}
