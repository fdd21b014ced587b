// The vehicle's description on the repair order chosen from the registers: the brand (with
// whether it uses FIN numbers), the model, the equipment, the design, the engine type and
// the fuel. A typed text clears the chosen record; leaving a field whose text has no
// record opens its chooser. The types are not changed on a closed order (12, 19). The
// brand's own controls follow the brand, and the session takes the brand chosen where the
// site lets it. The head repeats the brand and the plate.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "masterdata/sites/brands.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/basictypes/basictypes.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>

using namespace qiro::repairorder;

namespace {

bool wvcClosed(int status)
{
    return status == 12 || status == 19;
}

// The cached vehicle types of a brand, of every brand for 0.
TDataSource *wvcCarTypes(int brandId)
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    return base ? base->FetchLookupDS(QStringLiteral("get_car_type"), QVariant(), brandId) : nullptr;
}

} // namespace

void Tworkform_frm::SetupVehicleChoosers()
{
    const struct
    {
        TZComboEdit *edit;
        void (Tworkform_frm::*button)();
        int *id;
    } fields[] = {{TBrand, &Tworkform_frm::TBrandButtonClick, &m_state.brandId},
                  {TModel, &Tworkform_frm::TModelButtonClick, &m_state.modelId},
                  {TType, &Tworkform_frm::TTypeButtonClick, &m_state.carTypeId},
                  {TDesign, &Tworkform_frm::TDesignButtonClick, &m_state.designId},
                  {eb_motorcode, &Tworkform_frm::eb_motorcodeButtonClick, &m_state.motorTypeId},
                  {aFuel, &Tworkform_frm::aFuelButtonClick, nullptr}};
    for (const auto &f : fields) {
        TZComboEdit *edit = f.edit;
        const auto button = f.button;
        int *id = f.id;
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, button] { (this->*button)(); });
        // Typing over the text lets the chosen record go.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, id] {
            if (m_state.loading)
                return;
            if (id)
                *id = 0;
            else
                edit->setProperty("KeyValue", 0);
            if (edit == eb_motorcode)
                aFuel->SetSoftDisabled(false);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, button, id] {
            const int chosen = id ? *id : edit->property("KeyValue").toInt();
            if (m_state.loading || edit->SoftDisabled() || edit->text().trimmed().isEmpty() || chosen != 0 ||
                focusWidget() == BitBtn5)
                return;
            (this->*button)();
            if (edit != eb_motorcode && edit != aFuel)
                ComposeTypedModel();
        });
    }
    connect(TBrand, &QLineEdit::textChanged, this, [this] { TBrandChange(); });
    // The head's brand chooses as the vehicle's does.
    connect(e_show_brand, &TZComboEdit::OnButtonClick, this, [this] {
        // Only where the vehicle's own brand may be changed (not on an order only viewed).
        if (TBrand->isEnabled() && !TBrand->SoftDisabled())
            TBrandButtonClick();
    });
    connect(TBrand, &QLineEdit::textChanged, e_show_brand, &QLineEdit::setText);
    const auto plate = [this] {
        e_show_lic_plate->setText(eb_lic_plate_num->text() + u' ' + own_ord_n->text());
    };
    connect(eb_lic_plate_num, &QLineEdit::textChanged, this, plate);
    connect(own_ord_n, &QLineEdit::textChanged, this, plate);
}

void Tworkform_frm::ComposeTypedModel()
{
    Tdata_mod::ComposeVehicleTypeText(ce_cartype_desc, ce_cartype_desc->isEnabled(), TBrand, TModel, TType, TDesign,
                                      nullptr, nullptr);
}

void Tworkform_frm::TBrandButtonClick()
{
    if (wvcClosed(m_state.status))
        return;
    QString name = TBrand->text();
    bool fin = false;
    const int brand = SearchBrandWithFin(m_state.brandId, name, fin, false, false, false, false, false, QString(), false);
    if (brand > 0) {
        set_mainbrand(brand);
        TBrand->setText(name);
        m_state.brandId = brand;
        m_state.vehicleChanged = m_state.vehicleChanged || m_state.carId != 0;
        // The vehicle types offered are the chosen brand's.
        if (TDataSource *types = wvcCarTypes(brand))
            dbc_fcj_model->SetListSource(types);
        ComposeTypedModel();
    } else {
        fin = false;
    }
    eb_fin->setVisible(fin);
    if (l_fin)
        l_fin->setVisible(fin);
}

void Tworkform_frm::TModelButtonClick()
{
    if (wvcClosed(m_state.status))
        return;
    QString name = TModel->text();
    const int model = ChooseNcarModel(m_state.modelId, name, false, false, false, false);
    if (model <= 0)
        return;
    TModel->setText(name);
    m_state.modelId = model;
    ComposeTypedModel();
}

void Tworkform_frm::TTypeButtonClick()
{
    if (wvcClosed(m_state.status))
        return;
    QString name = TType->text();
    const int type = ChooseNcarType(m_state.carTypeId, name, false, false, false);
    if (type <= 0)
        return;
    TType->setText(name);
    m_state.carTypeId = type;
    ComposeTypedModel();
}

void Tworkform_frm::TDesignButtonClick()
{
    if (wvcClosed(m_state.status))
        return;
    QString name = TDesign->text();
    const int design = ChooseNcarDesign(m_state.designId, name, false, false, false);
    if (design <= 0)
        return;
    TDesign->setText(name);
    m_state.designId = design;
    ComposeTypedModel();
}

void Tworkform_frm::eb_motorcodeButtonClick()
{
    QString name = eb_motorcode->text();
    const int motor = ChooseNcarMotorType(m_state.motorTypeId, name, false, false, false);
    if (motor <= 0)
        return;
    eb_motorcode->setText(name);
    m_state.motorTypeId = motor;
}

void Tworkform_frm::aFuelButtonClick()
{
    const int kept = aFuel->property("KeyValue").toInt();
    QString name = aFuel->text();
    const int fuel = ChooseFuel(kept, name, false, false, false);
    if (fuel <= 0 || fuel == kept)
        return;
    aFuel->setText(name);
    aFuel->setProperty("KeyValue", fuel);
}

void Tworkform_frm::TBrandChange()
{
    if (m_state.loading)
        return;
    ApplyBrandBoundControls();
    // A changed brand text is no longer the chosen brand: the types of every brand are
    // offered until one is chosen again.
    m_state.brandId = 0;
    if (TDataSource *types = wvcCarTypes(0))
        dbc_fcj_model->SetListSource(types);
    if (m_state.carId != 0)
        m_state.vehicleChanged = true;
}

void Tworkform_frm::set_mainbrand(int brandId)
{
    Tdata_mod *dm = WfDm();
    if (!dm || dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || brandId <= 0 ||
        brandId == dm->CurrentBrandId())
        return;
    TDataSet *brands = dm->BrandList();
    const TField *id = brands && brands->Active() ? brands->FindField(QStringLiteral("brand_id")) : nullptr;
    bool listed = false;
    for (int r = 0; id && r < brands->RecordCount() && !listed; ++r)
        listed = brands->ValueAt(r, id).toInt() == brandId;
    if (!listed)
        return;
    QScopedValueRollback<bool> refreshing(m_state.loading, true);
    dm->SetSessionBrand(brandId, true, 0);
    dm->SetOwnSiteData(QVariant());
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (!base)
        return;
    // The lists are the new brand's; a chosen value stays where the new list has it.
    const QVariant advisor = dbc_advice->KeyValue();
    dbc_advice->SetListSource(
        base->GetForemenDS(m_state.modify ? QString() : QStringLiteral("y"), dm->CurrentSiteId()));
    if (dbc_advice_1)
        dbc_advice_1->SetListSource(dbc_advice->ListSource());
    dbc_advice->SetKeyValue(advisor);
    if (dbc_advice_1)
        dbc_advice_1->SetKeyValue(advisor);
    const QVariant workType = dbc_worktype->KeyValue();
    dbc_worktype->SetListSource(base->GetWorkTypeDS());
    dbc_worktype->SetKeyValue(workType);
    const QVariant payType = dbc_wptype->KeyValue();
    dbc_wptype->SetListSource(base->GetWorkformPaytypeDS());
    dbc_wptype->SetKeyValue(payType);
}

void Tworkform_frm::BuildHeaderMirrors(QGridLayout *into)
{
    QWidget *head = into->parentWidget();
    e_show_brand = WfMake<TZComboEdit>(head, "e_show_brand");
    // The head repeats the vehicle's brand: its button chooses, typing does not (the look
    // of the enabled state would open it again to plain read-only).
    e_show_brand->SetDirectInput(false);
    e_show_lic_plate = WfMake<TZEdit>(head, "e_show_lic_plate");
    const int row = into->rowCount();
    auto *brandLabel = new QLabel(WfText(2212016, "Gyártmány"), head);
    brandLabel->setBuddy(e_show_brand);
    into->addWidget(brandLabel, row, 0);
    into->addWidget(e_show_brand, row, 1);
    into->addWidget(new QLabel(WfText(1001423, "Rendszám"), head), row, 2);
    into->addWidget(e_show_lic_plate, row, 3);
}

void Tworkform_frm::ApplyBrandBoundControls()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    const QString brand = TBrand->text().trimmed().toUpper();
    const QString session = dm->CurrentBrandName().trimmed().toUpper();
    ApplyEsbolVisibility();
    ApplyFsaVisibility();
    // The maker's customer check of Jaguar and Land Rover workshops.
    m_state.jaguarBrand = m_state.jaguarInterface && (session == u"JAGUAR" || session == u"LAND ROVER");
    // Ford workshops take the parts of the maker's shopping lists.
    if (btnECAT && session == u"FORD")
        btnECAT->show();
    ApplyXentryBox();
    // A BYD vehicle's type comes from the maker's system, not from the list.
    m_state.bydBrand = brand == u"BYD" && dm->CheckInterface(QStringLiteral("BydDmsInterface"));
    if (m_state.bydBrand)
        dbc_fcj_model->SetSoftDisabled(true);
    // The Suzuki-Pro logo is offered on Suzuki orders, or on every brand where the site says
    // so; a hidden box prints no logo.
    const bool logo = dm->GetSysParamFlag(QStringLiteral("suzuki_pro_logo")) &&
                      (dm->GetSysParamFlag(QStringLiteral("suzuki_pro_logo_allbrand")) ||
                       brand.contains(QLatin1String("SUZUKI")));
    if (logo != chk_suzuki_pro_logo->isVisibleTo(this)) {
        chk_suzuki_pro_logo->setVisible(logo);
        chk_suzuki_pro_logo->setChecked(logo);
    }
    // The warranty is sent to the maker on a Mercedes order, and where the importer's
    // connection is in use, when the order says so.
    m_state.warrantySending = m_state.mercedesBrand || (m_state.qiroconnect && chk_ows->isChecked());
    m_state.owsDealerCodeParam =
        m_state.qiroconnect ? QStringLiteral("ford_ows_dealer_code_payload") : QString();
    // The newer Citroen and Peugeot sheet is offered (and taken) on an order of the
    // session's own brand, unless the site prints the leasing layouts.
    const bool newForm = (session == u"CITROEN" || session == u"PEUGEOT") && brand == session &&
                         dm->GetSysParamInt(QStringLiteral("citr_peug_fiat_leaser_workform")) < 3;
    if (chk_new_citroen_workform && newForm != chk_new_citroen_workform->isVisibleTo(this)) {
        chk_new_citroen_workform->setVisible(newForm);
        chk_new_citroen_workform->setChecked(newForm);
        if (newForm)
            chk_new_citroen_workform->setText(QStringLiteral("Új ") + dm->CurrentBrandName().trimmed() +
                                              QStringLiteral(" munkalap forma"));
        chk_new_citroen_workformClick();
    }
}

void Tworkform_frm::ApplyXentryBox()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    const auto makerWord = [](const QString &name) {
        return name.contains(QLatin1String("MERCEDES"))
                   ? QStringLiteral("MERCEDES")
                   : (name.contains(QLatin1String("SMART")) ? QStringLiteral("SMART") : QString());
    };
    const QString brand = TBrand->text().trimmed().toUpper();
    const QString word = makerWord(brand);
    const bool mercedes = brand.isEmpty() ? !makerWord(dm->CurrentBrandName().toUpper()).isEmpty()
                                          : !word.isEmpty() && dm->SystemBrandsContain(word);
    m_state.mercedesBrand = mercedes;
    if (!mercedes) {
        b_start_EPC->hide();
        chk_xentry->hide();
        chk_xentry->setChecked(false);
        return;
    }
    // The advisor's id at the maker, from the advisor list's row of the chosen advisor.
    QString makerUser;
    TDataSet *advisors = dbc_advice->ListSource() ? dbc_advice->ListSource()->DataSet() : nullptr;
    if (WfHasRows(advisors) && !dbc_advice->KeyValue().isNull() && advisors->FindField(QStringLiteral("DaimlerUserId")) &&
        advisors->Locate(dbc_advice->KeyField(), dbc_advice->KeyValue(), 0))
        makerUser = WfField(advisors, "DaimlerUserId").toString().trimmed();
    const bool offered = m_state.xentryInterface && !makerUser.isEmpty();
    chk_xentry->setVisible(offered);
    if (offered)
        chk_xentry->setChecked(true);
}
