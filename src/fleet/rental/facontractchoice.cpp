/*
 * Lets the user pick one of a customer's contracts as the target for a lend. The constructor reads
 * the list at once, puts the cursor on the current contract and shows the rows in a grid.
 * ChooseCustomerContract runs the dialog and returns the id of the row under the cursor, or 0 when
 * nothing was chosen.
 */
#include "fleet/rental/facontractchoice.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QPushButton>

namespace qiro::fleet {

Tfa_choose_contract::Tfa_choose_contract(int customerId, int currentContractId, QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fa_choose_contract"));
    setWindowTitle(GetLangText(9800017, QStringLiteral("Szerződés választása"), true));
    q_contracts = std::make_unique<TZRpcClientDBQuery>();
    q_contracts->SetSession(TFaDataMod::Session());
    // A contract without a state counts as state 1. Without coalesce the comparison with 5 would
    // be unknown for it and the row would drop out.
    q_contracts->SetSql({QStringLiteral(
        "select c.contract_id, c.contract_number, c.bid_date, c.contract_date, c.memo, (select count(*) from fa_lend l "
        "where l.contract_id = c.contract_id and l.deleted is null) lends from fa_contract c where c.cus_id = :cus and "
        "c.deleted is null and coalesce(c.contract_state_id, 1) <> 5 order by c.bid_date desc, c.contract_id desc")});
    TFaDataMod::SetParam(*q_contracts, QStringLiteral("cus"), customerId);
    q_contracts->Open();
    // Locate needs the open query, so the preselection comes after Open.
    if (currentContractId > 0)
        q_contracts->Locate(QStringLiteral("CONTRACT_ID"), currentContractId, {});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_contracts.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CONTRACT_NUMBER"), .textId = 9760042, .caption = QStringLiteral("Szerződésszám:"),
          .width = 140},
         {.field = QStringLiteral("BID_DATE"), .textId = 9800018, .caption = QStringLiteral("Ajánlat dátuma")},
         {.field = QStringLiteral("CONTRACT_DATE"), .textId = 9800019, .caption = QStringLiteral("Aláírás dátuma")},
         {.field = QStringLiteral("LENDS"), .textId = 9800020, .caption = QStringLiteral("Kölcsönzések")},
         {.field = QStringLiteral("MEMO"), .textId = 9800003, .caption = QStringLiteral("Megjegyzés"), .width = 220}},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    BuildChooserLayout(this, grid, tv, b_ok, b_cancel);
    // With no contract to offer, OK stays off and the dialog can only be cancelled.
    b_ok->setEnabled(Rows() > 0);
    FinishCreate();
    resize(640, 360);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the complete types.
Tfa_choose_contract::~Tfa_choose_contract() = default;

int Tfa_choose_contract::Rows() const
{
    return q_contracts->Active() ? q_contracts->RecordCount() : 0;
}

int Tfa_choose_contract::CurrentContractId() const
{
    return Rows() > 0 ? FaInt(q_contracts.get(), "CONTRACT_ID") : 0;
}

int ChooseCustomerContract(int customerId, int currentContractId, QWidget *owner)
{
    // The dialog's query runs on the data module's session, so the module must exist first.
    if (!EnsureFaDataMod())
        return 0;
    Tfa_choose_contract dialog(customerId, currentContractId, owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return std::max(0, dialog.CurrentContractId());
}

} // namespace qiro::fleet
