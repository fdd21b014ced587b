/*
 * Connects the fleet windows to the rest of the program at start-up. RegisterFleetModule files
 * openers under the names callers use and fills the neighbour slots, through which other modules
 * reach project pickers, borrow types and lends without including fleet headers. Handlers that use
 * the rental data module ask EnsureFaDataMod first and give up with false, 0 or no action when it
 * is not available.
 */
#include "fleet/common/fleetmodule.h"

#include "fleet/projects/petrolcommon.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/facodetables.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/faprices.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/falend.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/triplog/carlist.h"
#include "fleet/triplog/petrollist.h"
#include "shell/moduleopeners.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"

namespace {

// The repair order's replacement car: its lend, or a new one of the borrow type chosen,
// for the payer with the contact person as the driver.
bool EditRepairOrderLend(const TFixedAssetLend &lend)
{
    using namespace qiro::fleet;
    // Must come first: the data module fetched below is used without a null check.
    if (!EnsureFaDataMod())
        return false;
    TLendRequest request;
    request.owner = lend.owner;
    request.mode = 0;
    request.contractId = lend.contractId;
    request.lendId = lend.lendId;
    request.borrowTypeId = lend.borrowTypeId;
    request.workOrderId = lend.workOrderId;
    request.workOrderState = lend.status;
    request.customerId = lend.payerId;
    request.driverId = lend.contactCustomerId;
    TFaDataMod *fa = FaDataMod();
    // The list has to be open before Locate can search it. If the borrow type is not found, kind
    // and workOrderRequired keep the defaults of TLendRequest and the lend window is still opened.
    fa->OpenBorrowTypes();
    if (fa->qry_borrow_types->Locate(QStringLiteral("BORROW_TYPE_ID"), lend.borrowTypeId, {})) {
        request.kind = FaText(fa->qry_borrow_types.get(), "TYPE");
        // The flag is compared in lower case, so "Y" and "y" both make the work order compulsory.
        request.workOrderRequired = FaText(fa->qry_borrow_types.get(), "WKF_NOT_EMPTY").toLower() == u"y";
    }
    return ShowLend(request);
}

} // namespace

// Registers handlers only; apart from the number words installed first, the work is done when a
// caller invokes an opener or a slot.
void RegisterFleetModule()
{
    using namespace qiro::fleet;
    InstallPetrolNumberWords();
    // The true returned by this and the other openers says that the name was handled, not that the
    // user saved or chose something.
    TModuleOpeners::Register(QStringLiteral("Open_Projects"), [](QWidget *, const QVariantList &) {
        ShowProjectsMaintenance();
        return true;
    });
    // The trip log's two menu items open their windows by class.
    TModuleOpeners::Register(QStringLiteral("TFCarList"), [](QWidget *owner, const QVariantList &) {
        // The window lives on the stack and exec blocks until it is closed, so the opener returns
        // only after the user has finished.
        TFCarList window(owner);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("TFPetrolList"), [](QWidget *owner, const QVariantList &) {
        TFPetrolList window(owner);
        window.exec();
        return true;
    });
    TNeighbourServices::GetProjectNameSlot() = [](const QString &id) { return GetProjectName(id); };
    // The voucher windows pick a project without changing the tree.
    TNeighbourServices::SelectProjectSlot() = [](QWidget *, int, QString &id, QString &name) {
        return SelectProject(id, name, false);
    };
    TNeighbourServices::SelectProjectForSearchSlot() = [](QWidget *, QString &id, QString &name) {
        return SelectProjectForSearch(id, name);
    };
    TNeighbourServices::SelectProjectListSlot() = [](QWidget *, int, QString &ids, const QString &allowed) {
        // The statuses a caller allows, as numbers joined by commas; Active and Closed without any.
        TProjectStatusSet statuses;
        // Entries that are no number or lie outside psHidden to psDeleted are dropped silently,
        // and spaces around a number are accepted. With "abc" alone the set stays empty.
        for (const QString &s : allowed.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int status = s.trimmed().toInt(&ok);
            if (ok && status >= psHidden && status <= psDeleted)
                statuses.insert(status);
        }
        // Tests the parsed set and not the text, so a list with no usable entry gets the same
        // default as an empty one.
        if (statuses.isEmpty())
            statuses = {psActive, psClosed};
        return SelectProjectIDs({poLeafOnly, poMultiple}, false, false, statuses, 1, ids);
    };
    TRepairOrderNeighbours::ChooseBorrowTypeSlot() = [](QWidget *owner, const QString &kind) {
        qiro::fleet::TBorrowTypeChoice choice;
        // The order of the tests matters: the picker opens only once the data module is there.
        // Either failure returns 0, which callers must read as no choice.
        if (!qiro::fleet::EnsureFaDataMod() || !qiro::fleet::ChooseBorrowType(kind, choice, owner))
            return 0;
        return choice.id;
    };
    TRepairOrderNeighbours::EditFixedAssetLendSlot() = &EditRepairOrderLend;
    TRepairOrderNeighbours::FaDataModuleAvailableSlot() = [] { return qiro::fleet::EnsureFaDataMod(); };
    TRepairOrderNeighbours::InvoiceLendOnWorkformSlot() = [](int lendId, int workOrderId, int status) {
        if (qiro::fleet::EnsureFaDataMod())
            qiro::fleet::FaDataMod()->BillLendOnWorkform(lendId, workOrderId, status);
    };
    RegisterFaCodeTableOpeners();
    TModuleOpeners::Register(QStringLiteral("Tfa_asset"), [](QWidget *, const QVariantList &) {
        ShowAssetRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tfa_prices"), [](QWidget *, const QVariantList &) {
        ShowPriceListEditing();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_u_fa_contract_search"), [](QWidget *, const QVariantList &) {
        ShowContractSearchFromMenu();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_u_fa_cal"), [](QWidget *, const QVariantList &) {
        ShowRentalCalendar();
        return true;
    });
    // The lend window by itself, for a caller that names it.
    TModuleOpeners::Register(QStringLiteral("TFA_lend_frm"), [](QWidget *owner, const QVariantList &args) {
        qiro::fleet::TLendRequest request;
        request.owner = owner;
        // QVariantList::value gives an invalid variant past the end, which toInt turns into 0. A
        // call without arguments thus asks for lend 0 and borrow type 0.
        request.lendId = args.value(0).toInt();
        request.borrowTypeId = args.value(1).toInt();
        qiro::fleet::ShowLend(request);
        return true;
    });
}
