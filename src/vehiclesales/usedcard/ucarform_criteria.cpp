// The used-vehicle card: the search filters' defaults and their saved sets.

#include "vehiclesales/usedcard/ucarform.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The criteria sets of the used-vehicle search.
constexpr int UcFormId = 117;
// Only the first sites of the list have an id of their own in a set.
constexpr int UcSavedSites = 29;
// The date boxes by their criterion ids, in the card's order of date kinds.
constexpr int ucDateIds[13] = {44, 41, 40, 42, 49, 45, 43, 51, 46, 53, 47, 48, 52};

struct UcText
{
    int id;
    QLineEdit *TfrmUcar::*edit;
};

constexpr UcText ucTexts[] = {
    {202, &TfrmUcar::cmbboxModel_Search},         {207, &TfrmUcar::cmbboxColour_Search},
    {208, &TfrmUcar::eOwnOrderNumber_Search},     {209, &TfrmUcar::eLicensePlateNumber_Search},
    {210, &TfrmUcar::eVinNumber_Search},          {212, &TfrmUcar::eOptions_Search},
    {215, &TfrmUcar::sEvjarat},                   {216, &TfrmUcar::sEvjarat_ig},
};

QList<QPair<int, QCheckBox *>> ucBoxes(TfrmUcar *w)
{
    QList<QPair<int, QCheckBox *>> boxes{{221, w->chkOwnOrderNumber_SearchBySubString},
                                         {222, w->chkLicensePlateNumber_SearchBySubString},
                                         {223, w->chkVinNumber_SearchBySubString},
                                         {60, w->CHBDatum_Null}};
    for (int i = 0; i < 4; ++i)
        boxes.append({10 + i, w->CHBErt[i]});
    for (int i = 0; i < 3; ++i)
        boxes.append({20 + i, w->CHBLok[i]});
    for (int i = 0; i < 13; ++i)
        boxes.append({ucDateIds[i], w->CHBDatum[i]});
    return boxes;
}

} // namespace

void TfrmUcar::Btn_delClick()
{
    qrySearch->Close();
    for (const UcText &t : ucTexts)
        (this->*t.edit)->clear();
    cmbeBrand_Search->setCurrentIndex(0);
    for (TZCustomNumEdit *e : {static_cast<TZCustomNumEdit *>(sMinEladar), static_cast<TZCustomNumEdit *>(sMaxEladar),
                               sKm, sKM_ig})
        e->SetValue(0);
    for (const auto &[id, box] : ucBoxes(this))
        box->setChecked(false);
    for (QListWidget *list : {ChkListBoxVevoiStatusz, chk_list_box_sites})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    sDatumTol->SetDate(NoDate);
    sDatumIg->SetDate(NoDate);
    SearchProjectGuid.clear();
    e_project_search->clear();
    LoadDefaultSearchCriteria();
    UpdateSearchTabState();
}

void TfrmUcar::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(UcFormId, QString());
    save.add_str(200, cmbeBrand_Search->currentText());
    save.add_int(201, cmbeBrand_Search->currentData().toInt() > 0 ? cmbeBrand_Search->currentData().toInt() : -1);
    for (const UcText &t : ucTexts)
        save.add_str(t.id, (this->*t.edit)->text());
    save.add_float(217, -1, QString(), sKm->Value());
    save.add_float(218, -1, QString(), sKM_ig->Value());
    save.add_float(219, -1, QString(), sMinEladar->Value());
    save.add_float(220, -1, QString(), sMaxEladar->Value());
    for (const auto &[id, box] : ucBoxes(this))
        save.add_checkbox(id, box->isChecked(), false);
    for (int i = 0; i < ChkListBoxVevoiStatusz->count(); ++i)
        save.add_checkbox(100 + i, ChkListBoxVevoiStatusz->item(i)->checkState() == Qt::Checked, false);
    for (int i = 0; i < chk_list_box_sites->count() && i < UcSavedSites; ++i)
        save.add_checkbox(581 + i, chk_list_box_sites->item(i)->checkState() == Qt::Checked, false);
    save.add_checkbox(9994, cbGridColorsEnabled->isChecked(), false);
    save.exec();
}

void TfrmUcar::btn_feltetelekClick()
{
    qrySearch->Close();
    UpdateSearchTabState();
    Tsscload_frm load(this);
    load.Set_formid(UcFormId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedSearchCriteria(&load);
}

void TfrmUcar::LoadDefaultSearchCriteria()
{
    const QString setId = DefaultSavedSearchSetId(UcFormId);
    if (setId.isEmpty())
        return;
    Tsscload_frm load(this);
    if (load.open_ssc(setId))
        ApplySavedSearchCriteria(&load);
}

void TfrmUcar::ApplySavedSearchCriteria(Tsscload_frm *load)
{
    const int brand = load->get_int(201, -1);
    const int brandIndex = cmbeBrand_Search->findData(brand);
    cmbeBrand_Search->setCurrentIndex(brandIndex >= 0 ? brandIndex : 0);
    for (const UcText &t : ucTexts)
        load->load_edit(t.id, this->*t.edit);
    load->load_numedit(217, sKm);
    load->load_numedit(218, sKM_ig);
    load->load_numedit(219, sMinEladar);
    load->load_numedit(220, sMaxEladar);
    for (const auto &[id, box] : ucBoxes(this))
        load->load_checkbox(id, box, false);
    for (int i = 0; i < ChkListBoxVevoiStatusz->count(); ++i)
        ChkListBoxVevoiStatusz->item(i)->setCheckState(load->get_bool(100 + i, false) ? Qt::Checked : Qt::Unchecked);
    // Sites beyond the saved ones keep their ticks.
    for (int i = 0; i < chk_list_box_sites->count() && i < UcSavedSites; ++i)
        chk_list_box_sites->item(i)->setCheckState(load->get_bool(581 + i, false) ? Qt::Checked : Qt::Unchecked);
    load->load_checkbox(9994, cbGridColorsEnabled, true);
}
