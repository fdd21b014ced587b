/*
 * Connects the deal records to the windows that show them, by storing functions under a section
 * kind, a service slot or a module name. A deal section has two halves: one creates the frame
 * docked into the host's panel, the other later receives that frame as a plain QWidget, casts it
 * back and loads the deal. The named entries take a variant list and open a search window, an
 * editor, a print or an import. The host sees no frame class, so a wrong pairing of kind and class
 * shows only at run time, as a list that stays empty.
 */
#include "vehiclesales/records/vhcrecordsmodule.h"

#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhccompensation.h"
#include "vehiclesales/records/vhccomplaint.h"
#include "vehiclesales/records/vhcfincorpframe.h"
#include "vehiclesales/records/vhclocationhistory.h"
#include "vehiclesales/records/vhctransportdamage.h"
#include "vehiclesales/records/vhcreasons.h"
#include "vehiclesales/records/vhcstockfinancing.h"
#include "vehiclesales/records/vhctestdrive.h"

#include <QVariantList>

namespace {

// A deal-card list of new vehicles with the host's change callback, loaded with the deal.
template <class Frame>
void registerDealList(TVhcDealSectionKind kind)
{
    // Fits only a frame whose CreateFrame takes owner, panel, vehicle kind, callback and the three
    // flags in this order, and whose LoadForDeal takes the five values below. The sections
    // registered by hand further down differ in one of the two.
    RegisterVhcDealSectionKind(
        kind,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // Copied out of the request, because the frame calls back long after this function has
            // returned and a captured reference to the request would dangle.
            const auto changed = request.changed;
            return Frame::CreateFrame(
                request.owner, request.panel, 1,
                [changed](bool) {
                    // The host's callback takes no argument, so the frame's bool is dropped here.
                    // A host may leave the callback empty, and calling an empty std::function
                    // throws.
                    if (changed)
                        changed();
                },
                false, true, true);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            // The cast gives null for a null pointer or a frame of another class, and then nothing
            // is loaded. The class must therefore be the one the creating half made.
            if (auto *f = qobject_cast<Frame *>(frame))
                f->LoadForDeal(load.basicDataId, load.ownOrderNumber, load.motorSerial, load.insertAllowed,
                               load.modifyAllowed);
        });
}

} // namespace

// The lambdas below run only when a deal card, a menu entry or another window asks for them. None
// captures anything from this function, so they stay valid after it returns.
void RegisterVhcRecordLists()
{
    RegisterVhcReasonRegisters();
    // The deal card's stock financing tab: the deal's new vehicle, its change callback.
    registerDealList<TfrmVhcStockFinancingFrame>(TVhcDealSectionKind::StockFinancing);
    // The deal card's complaints tab.
    RegisterVhcDealSectionKind(
        TVhcDealSectionKind::Complaint,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // As called here CreateFrame takes no change callback, so registerDealList does not
            // fit and request.changed stays unused. The flags say: no search mode, insert and edit
            // allowed until the load brings the deal's own rights.
            return TfrmVhcComplaintFrame::CreateFrame(request.owner, request.panel, 1, false, true, true);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            if (auto *f = qobject_cast<TfrmVhcComplaintFrame *>(frame))
                f->LoadForDeal(load.basicDataId, load.ownOrderNumber, load.motorSerial, load.insertAllowed,
                               load.modifyAllowed);
        });
    // The trade-ins of the deal card and the quotation detail.
    registerDealList<TfrmVhcCompensationFrame>(TVhcDealSectionKind::Compensation);
    // The menu's owner and arguments are ignored, since the search window finds its own. The
    // result true is fixed and does not tell whether anything was picked or changed.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_compensation_frame"), [](QWidget *, const QVariantList &) {
        ShowVhcCompensations();
        return true;
    });
    // The test drives of the deal card, the quotation detail and the negotiation log.
    TVehicleSalesServices::CreateVhcTestDriveFrameSlot() = [](const TVhcTestDriveFrameRequest &request) -> QWidget * {
        // The same copy as in registerDealList, for the same lifetime reason. The frame takes no
        // vehicle kind: the load below tells new and used vehicles apart.
        const auto changed = request.changed;
        return TfrmVhcTestDriveFrame::CreateFrame(
            request.owner, request.panel,
            [changed](bool) {
                if (changed)
                    changed();
            },
            false, true, true);
    };
    // One load serves three hosts, so the deal, the negotiation and the partner travel together,
    // followed by separate rights for the list and for the details.
    TVehicleSalesServices::LoadVhcTestDrivesSlot() = [](QWidget *frame, const TVhcTestDriveLoad &load) {
        auto *f = qobject_cast<TfrmVhcTestDriveFrame *>(frame);
        if (!f)
            return;
        // The used vehicle's key alone decides which side ownOrderNumber belongs to. With
        // usedVehicleOrder "88" and ownOrderNumber "U-17" the frame gets an empty new number and
        // "U-17" beside "88"; with an empty usedVehicleOrder, "U-17" goes first and the used
        // number is empty. newVehicleOrder is passed on in both cases.
        const bool used = !load.usedVehicleOrder.isEmpty();
        f->LoadForDeal(used ? QString() : load.ownOrderNumber, load.newVehicleOrder,
                       used ? load.ownOrderNumber : QString(), load.usedVehicleOrder, load.negotiationSerial,
                       load.negotiationId, load.partyId, load.partyName, load.editable, load.editableDetails);
    };
    TModuleOpeners::Register(QStringLiteral("Open_vhc_test_drive_frame"), [](QWidget *, const QVariantList &) {
        ShowVhcTestDrives();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_complaint_frame"), [](QWidget *, const QVariantList &) {
        ShowVhcComplaints();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_stock_financing_frame"), [](QWidget *, const QVariantList &) {
        ShowVhcStockFinancings();
        return true;
    });
    // The deal card's location tab (new and modify as the deal allows) and the menu's list.
    RegisterVhcDealSectionKind(
        TVhcDealSectionKind::LocationHistory,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // Takes neither a vehicle kind nor a change callback, and its load below also needs
            // the chassis number, placed before the order number. Several of these parameters are
            // strings, so a swapped pair would still compile.
            return TfrmNcarLocationHistoryFrame::CreateFrame(request.owner, request.panel, false, true, true);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            if (auto *f = qobject_cast<TfrmNcarLocationHistoryFrame *>(frame))
                f->LoadForDeal(load.basicDataId, load.vin, load.ownOrderNumber, load.motorSerial, load.insertAllowed,
                               load.modifyAllowed);
        });
    // The deal card's exchange with the financing company.
    RegisterVhcDealSectionKind(
        TVhcDealSectionKind::FinCorpCommunication,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // No flags are passed: this section is not given insert or edit rights, neither here
            // nor in its load.
            return TfrmFinCorpCommunicationFrame::CreateFrame(request.owner, request.panel);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            if (auto *f = qobject_cast<TfrmFinCorpCommunicationFrame *>(frame)) {
                // The order must be loaded first, as both sends work on the exchange the frame
                // then holds. An offerSend other than 1 or 2 only loads.
                f->LoadForOrder(load.basicDataId);
                // Each send asks its own question, and only while the exchange allows it.
                if (load.offerSend == 1)
                    f->SendOrderIfEnabled();
                else if (load.offerSend == 2)
                    f->SendInvoiceIfEnabled();
            }
        });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_location_history_frame"), [](QWidget *, const QVariantList &) {
        ShowNcarLocationHistory();
        return true;
    });
    // The transport request register calls these; by name they open for one request
    // ("EditTransportationRequest [ID [MODE]]"), print one shipment order (its id) or open
    // the date imports.
    TModuleOpeners::Register(QStringLiteral("EditTransportationRequest"), [](QWidget *owner, const QVariantList &args) {
        TTransportationRequestEdit request;
        request.owner = owner;
        // QVariantList::value gives an invalid variant past the end of the list, which reads as 0,
        // so a call without arguments is allowed and passes the id 0.
        request.requestId = args.value(0).toInt();
        // Without a second argument the mode is -1, which leaves the choice to the editor. The
        // damage entry below works its default out itself, so the two are not interchangeable.
        request.mode = args.size() > 1 ? args.value(1).toInt() : -1;
        EditTransportationRequest(request);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("PrintTransportationShipmentOrder"),
                             [](QWidget *owner, const QVariantList &args) {
                                 // A missing argument arrives as id 0. The entry reports true
                                 // whatever the print did.
                                 PrintTransportationShipmentOrder(owner, args.value(0).toInt());
                                 return true;
                             });
    // The deal card's damages tab and the menu's list; by name one record opens
    // ("EditTransportationDamage [ID [MODE]]").
    RegisterVhcDealSectionKind(
        TVhcDealSectionKind::TransportDamage,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // No vehicle kind and no callback here either, so the section is registered by hand
            // although its load has the usual five values.
            return TfrmTransportationDamageFrame::CreateFrame(request.owner, request.panel, false, true, true);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            if (auto *f = qobject_cast<TfrmTransportationDamageFrame *>(frame))
                f->LoadForDeal(load.basicDataId, load.ownOrderNumber, load.motorSerial, load.insertAllowed,
                               load.modifyAllowed);
        });
    TModuleOpeners::Register(QStringLiteral("Open_transportation_damage_frame"), [](QWidget *, const QVariantList &) {
        ShowTransportationDamageRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("EditTransportationDamage"), [](QWidget *owner, const QVariantList &args) {
        TTransportationDamageEdit request;
        request.owner = owner;
        request.requestId = args.value(0).toInt();
        // The default mode follows from the id. No arguments give id 0 and mode 0, a new record;
        // 57 alone gives mode 1, modify; 57 with 2 gives mode 2. An explicit mode wins even when
        // the id is 0.
        request.mode = args.size() > 1 ? args.value(1).toInt() : (request.requestId == 0 ? 0 : 1);
        // The editor's outcome is not passed on: the entry answers true after a cancel too.
        EditTransportationDamage(request);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowTransportCompoundImport"), [](QWidget *owner, const QVariantList &) {
        ShowTransportCompoundImport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowTransportEndImport"), [](QWidget *owner, const QVariantList &) {
        ShowTransportEndImport(owner);
        return true;
    });
}
