// The deal search's saved criteria: a set holds the base filters, the deal states, the
// grid colouring and the result grid's layout, under the window id of the vehicle kind.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "vehicles/sales/dmvhc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace {

// The window ids the deal card's sets are stored under.
constexpr int kNcarNewVehicleCriteria = 158, kNcarUsedVehicleCriteria = 157, kNcarDefaultCriteria = 106;

struct TNcarTextCriterion
{
    int textId, boxId;
    TZEdit *TfrmNcar::*edit;
    QCheckBox *TfrmNcar::*byPart;
};

const TNcarTextCriterion kNcarTextCriteria[] = {
    {90, 91, &TfrmNcar::eOwnOrderNumber_Search, &TfrmNcar::chkOwnOrderNumber_SearchBySubString},
    {100, 101, &TfrmNcar::eFactoryOrderNumber_Search, &TfrmNcar::chkFactoryOrderNumber_SearchBySubString},
    {110, 111, &TfrmNcar::eLicensePlateNumber_Search, &TfrmNcar::chkLicensePlateNumber_SearchBySubString},
    {120, 121, &TfrmNcar::eVinNumber_Search, &TfrmNcar::chkVinNumber_SearchBySubString},
    {130, 131, &TfrmNcar::eMotorSerialNumber_Search, &TfrmNcar::chkMotorSerialNumber_SearchBySubString},
};

// The deal state boxes; the pre-contract's only while that step exists.
struct TNcarBoxCriterion
{
    int id;
    QCheckBox *TfrmNcar::*box;
    bool preContract;
};

const TNcarBoxCriterion kNcarStateCriteria[] = {
    {310, &TfrmNcar::chk_cus_szabad, false},           {311, &TfrmNcar::chk_cus_felvett, false},
    {320, &TfrmNcar::chk_cus_foglalt, false},          {330, &TfrmNcar::chk_cus_eloszerz, true},
    {340, &TfrmNcar::chk_cus_vegszerz, false},         {350, &TfrmNcar::szchk_cus_szamlazott, false},
    {360, &TfrmNcar::chk_cus_atadott, false},          {370, &TfrmNcar::chk_cus_lezart, false},
    {380, &TfrmNcar::chk_cus_felfugg, false},          {390, &TfrmNcar::chk_cus_szerz, true},
    {411, &TfrmNcar::chk_cus_deleted, false},          {413, &TfrmNcar::chk_cus_send_other_dealer, false},
};

bool ncPreContractStep()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || !dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"));
}

} // namespace

int TfrmNcar::SearchCriteriaFormId() const
{
    return rgSearchNCAR->isChecked() ? kNcarNewVehicleCriteria : kNcarUsedVehicleCriteria;
}

void TfrmNcar::LoadDefaultSearchCriteria()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery *q = TdmVHC::Instance()->qry_user_searc_crit;
    const auto open = [&](int formId) {
        q->Close();
        q->ParamByName(QStringLiteral("pformid"))->value = formId;
        q->ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
        q->ParamByName(QStringLiteral("puserid"))->value = dm->LoggedUserData().id;
        q->ParamByName(QStringLiteral("puserid"))->dataType = ftInteger;
        q->Open();
    };
    open(SearchCriteriaFormId());
    if (q->RecordCount() == 0)
        open(kNcarDefaultCriteria);
    // Only a single default set is taken; with none or several the window's own serve.
    if (q->RecordCount() != 1)
        return;
    const QString setId = q->FieldByName(QStringLiteral("ssc_id"))->AsString();
    q->Close();
    Tsscload_frm load(this);
    if (load.open_ssc(setId))
        ApplySearchCriteria(&load, true);
}

void TfrmNcar::btn_feltetelekClick()
{
    qrySearch->Close();
    UpdateToolsForSelectedDeal();
    Tsscload_frm load(this);
    load.Set_formid(SearchCriteriaFormId());
    if (load.exec() == QDialog::Accepted)
        ApplySearchCriteria(&load, false);
}

void TfrmNcar::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(SearchCriteriaFormId(), QString());
    for (const TNcarTextCriterion &c : kNcarTextCriteria) {
        save.add_str(c.textId, (this->*c.edit)->text());
        save.add_checkbox(c.boxId, (this->*c.byPart)->isChecked(), false);
    }
    const bool preContract = ncPreContractStep();
    for (const TNcarBoxCriterion &c : kNcarStateCriteria)
        if (preContract || !c.preContract)
            save.add_checkbox(c.id, (this->*c.box)->isChecked(), false);
    save.add_checkbox(9994, cbGridColorsEnabled->isChecked(), false);
    save.add_grid_layout(1000, tvSearch);
    save.exec();
}

void TfrmNcar::Btn_delClick()
{
    // The base filters emptied, then the user's default set.
    for (const TNcarTextCriterion &c : kNcarTextCriteria) {
        (this->*c.edit)->clear();
        (this->*c.byPart)->setChecked(false);
    }
    eCustomer_Search->clear();
    for (const TNcarBoxCriterion &c : kNcarStateCriteria)
        (this->*c.box)->setChecked(false);
    LoadDefaultSearchCriteria();
}

void TfrmNcar::ApplySearchCriteria(Tsscload_frm *load, bool defaultSet)
{
    // The automatic default set brings its filters only to a register opened from the menu.
    if (!defaultSet || FApplySavedFilters) {
        for (const TNcarTextCriterion &c : kNcarTextCriteria) {
            load->load_edit(c.textId, this->*c.edit);
            load->load_checkbox(c.boxId, this->*c.byPart, false);
        }
        const bool preContract = ncPreContractStep();
        for (const TNcarBoxCriterion &c : kNcarStateCriteria)
            if (preContract || !c.preContract)
                load->load_checkbox(c.id, this->*c.box, false);
    }
    // The view options and the layout always.
    load->load_checkbox(9994, cbGridColorsEnabled, true);
    if (EnsureDmVHC()) {
        TZMemTable *layout = TdmVHC::Instance()->mdGidWidths;
        load->load_layout_table(1000, layout);
        if (layout->Active() && layout->RecordCount() > 0)
            Tsscload_frm::ssc_apply_grid_layout(tvSearch, layout);
    }
}
