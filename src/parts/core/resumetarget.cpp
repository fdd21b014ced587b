/*
 * Maps the kind of a suspended voucher to the opener that continues it, without calling that
 * opener. The group picks the branch; inside it the direction or the order, invoice or move type
 * decides, then the flags and the sign of the quantities. The targets carry the temporary head id,
 * except the repair order and its parts move, which carry the original id. An unmatched kind gives
 * an empty target, but group 7 ends in a catch-all.
 */
#include "parts/core/resumetarget.h"

#include <initializer_list>

namespace qiro::parts {

namespace {

bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// The arguments are positional, so their order and number must fit the named opener; the name is
// plain text that the compiler cannot check.
TResumeTarget target(const char *opener, const char *area, QVariantList args)
{
    return {QString::fromLatin1(opener), QString::fromLatin1(area), std::move(args)};
}

} // namespace

TResumeTarget ResumeTarget(const TSuspendedVoucherKind &k)
{
    const int id = k.tempHeadId;
    // The repair-order kinds open the repair order, whose window resumes its own rows.
    const auto repairOrder = [&] { return target("OpenWorkform", "repairorder", {k.originalId}); };
    // A temporary invoice edited in the sales invoice window (id, no new item type).
    const auto sellInvoice = [&] { return target("ShowSellInvoice", "invoicing", {id, 0}); };
    switch (k.groupId) {
    case 1:
        // Any direction but 2, the default 0 included, goes to the supplier tender.
        return k.inOut == 2 ? target("OpenTenderVoucher", "parts", {id})
                            : target("OpenSupplierTenderVoucher", "parts", {id});
    case 2:
        if (oneOf(k.orderTypeId, {1, 3, 13, 15}))
            return target("OpenBuyerOrderVoucher", "parts", {id});
        // Four order types share this opener, so the type goes along as the second argument. Types
        // 11, 12 and 14 match none of the three lists and open nothing.
        if (oneOf(k.orderTypeId, {2, 4, 9, 10}))
            return target("OpenSiteOrderVoucher", "parts", {id, k.orderTypeId});
        if (oneOf(k.orderTypeId, {5, 6, 7, 8}))
            return target("OpenSupplierOrderVoucher", "parts", {id});
        return {};
    case 3:
        if (k.invTypeId == 1) {
            // Tested first, so the counter flag wins even over a negative original id.
            if (k.counter)
                return target("OpenCounterVoucher", "parts", {id});
            // All conditions must hold: with original id -5 but the system flag off, the draft
            // opens in the sales invoice window.
            if (!k.shipmentInvoice && k.originalId < 0 && k.directStockInvoiceAdjustment)
                return target("ShowSellStorno", "invoicing", {id});
            return sellInvoice();
        }
        if (oneOf(k.invTypeId, {2, 23})) {
            if (k.counter)
                return target("OpenCounterVoucher", "parts", {id});
            // Original id 0 names no repair order, so the draft opens as a sales invoice; 57
            // without the shipment flag opens repair order 57.
            if (k.shipmentInvoice || k.originalId == 0)
                return sellInvoice();
            return repairOrder();
        }
        if (oneOf(k.invTypeId, {3, 4, 6, 12, 14}))
            return target("ShowSupplierInvoice", "parts", {id});
        // A draft too, edited where it was left: the opener's short form would take the
        // temporary id for the id of an issued invoice and only show that.
        if (oneOf(k.invTypeId, {5, 7, 8, 9, 11, 13}))
            return sellInvoice();
        return {};
    case 4:
        if (oneOf(k.movetypeId, {1, 2, 10}))
            return k.negativeSum ? target("OpenReturnSupplyVoucher", "parts", {id})
                                 : target("OpenSupplyVoucher", "parts", {id});
        if (k.movetypeId == 11)
            return k.negativeSum ? target("OpenShipmentStornoVoucher", "parts", {id})
                                 : target("OpenShipmentVoucher", "parts", {id});
        if (k.movetypeId == 20) {
            if (k.counter)
                return target("ReopenTyreStorageTempVoucher", "parts", {id});
            return k.negativeSum ? target("OpenMixedMoveStornoVoucher", "parts", {id})
                                 : target("OpenMixedMoveVoucher", "parts", {id});
        }
        if (k.movetypeId == 24)
            return repairOrder();
        // Here the sign is an argument and does not choose the opener. Move type 9 of group 5 uses
        // the same opener with the sign fixed to false.
        if (oneOf(k.movetypeId, {25, 26}))
            return target("OpenSiteMoveVoucher", "parts", {id, k.negativeSum});
        return {};
    case 5:
        if (k.movetypeId == 9)
            return target("OpenSiteMoveVoucher", "parts", {id, false});
        if (k.movetypeId == 19)
            return target("OpenWorkformPartsMove", "repairorder", {k.originalId});
        if (k.movetypeId == 23)
            return k.negativeSum ? target("OpenMixedMoveStornoVoucher", "parts", {id})
                                 : target("OpenMixedMoveVoucher", "parts", {id});
        return {};
    case 7:
        if (oneOf(k.movetypeId, {7, 8, 21}))
            return target("OpenMixedMoveVoucher", "parts", {id});
        if (k.movetypeId == 16) {
            // Type 16 needs both ids for the repair order; failing that, it needs a temporary head
            // id. The other move types skip this block and reach the internal voucher with any id.
            if (k.wptypeId != 0 && k.originalId != 0)
                return repairOrder();
            if (id == 0)
                return {};
        }
        return target("ShowInternalVoucher", "invoicing", {id});
    default:
        return {};
    }
}

} // namespace qiro::parts
