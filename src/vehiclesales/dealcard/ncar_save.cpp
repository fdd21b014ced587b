// Saving the deal card: "Változtatás OK" with its rights, checks and confirmation, the
// one order update of the marked positions, and "Mégsem".

#include "vehiclesales/dealcard/ncarform.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/importerpdp.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "base/rpcmessage.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVariantList>

bool TfrmNcar::CheckFactoryStatus()
{
    // The status is asked only of a user who may set it, or when this save changes it: the
    // card keeps the field closed to one without the factory data right, who could otherwise
    // save nothing on a deal whose vehicle has no status yet.
    if (dblcmbFactoryStatus->currentData().toInt() > 0 ||
        (!dblcmbFactoryStatus->isEnabledTo(this) && !FieldChangeFlags.IsMarked(24)))
        return true;
    dblcmbFactoryStatus->setFocus();
    AppMessageDlg(GetLangText(2204464, QStringLiteral("Gyári státusz kötelező!")), mtWarning, mbOK);
    return false;
}

bool TfrmNcar::CheckOrbitNumberUnique()
{
    const QString orbit = e_orbitno->text().trimmed();
    if (!e_orbitno->isVisible() || orbit.isEmpty())
        return true;
    QString holder;
    try {
        holder = qiro::masterdata::RunRegisterProc(QStringLiteral("GET_NCAR_ORDERNO_BY_ORBIT"),
                                                   {{QStringLiteral("pORBITNUMBER"), orbit}},
                                                   {QStringLiteral("result")})
                     .value(QStringLiteral("result"))
                     .toString()
                     .trimmed();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    if (holder.isEmpty() || holder == ebOwnOrderNumber->text().trimmed())
        return true;
    AppMessageDlg(FormatB(GetLangText(2204462, QStringLiteral("A \"%s\" orbitszámot más karton(ok)ra (\"%s\") is "
                                                              "berögzítették már!")),
                          {orbit, holder}),
                  mtWarning, mbOK);
    e_orbitno->setFocus();
    return false;
}

bool TfrmNcar::CheckSalesmanGroups()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (SelectedText("NEW_USED_FLAG") != u"new" || !dm ||
        !dm->GetSysParamFlag(QStringLiteral("ncar_validate_salesman_on_sales")))
        return true;
    const int salesman = ceSALESMAN_USR->CustomValue().toInt();
    if (salesman <= 0 || ceSALESMAN_USR->text().trimmed().isEmpty())
        return true;
    // New-vehicle salesmen and their managers sell new vehicles.
    if (dm->UserHasCustype(salesman, 8, true) || dm->UserHasCustype(salesman, 12, true))
        return true;
    AppMessageDlg(FormatB(GetLangText(4300465, QStringLiteral("A beállított értékesítő ügyintéző (\"%s\") nincs benne "
                                                              "az alábbi dolgozó csoportokban:%b%b - Új jármű "
                                                              "értékesítő%b - Új jármű értékesítés vezető")),
                          {ceSALESMAN_USR->text()}) +
                      QStringLiteral("\r\n\r\n") +
                      GetLangText(4300466, QStringLiteral("Kérem válasszon más értékesítőt vagy állítsák be a megfelelő "
                                                          "dolgozói csoport besorolásokat!")),
                  mtError, mbOK);
    GoToPage(PageCarSale);
    ceSALESMAN_USR->setFocus();
    return false;
}

int TfrmNcar::GetActCarId()
{
    // The server knows which record of the deal's vehicle is the current one.
    const QString guid = SelectedText("CAR_GUID");
    if (guid.isEmpty())
        return 0;
    return qiro::masterdata::RunRegisterProc(QStringLiteral("GET_ACT_CAR_ID"), {{QStringLiteral("PBASIC_DATAS_ID"), guid}},
                           {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toInt();
}

bool TfrmNcar::ExecUpdateCar()
{
    QList<QPair<QString, QVariant>> params;
    // Whether a marked position belongs to the vehicle alone; a dated step of the order
    // that also updates the vehicle leaves a deal without a vehicle savable.
    bool vehicleOwn = false;
    const QHash<int, TZEdit *> edits = {{4, ebVIN}, {5, ebMotorSerialNumber}, {35, ebLicPlateNumber}};
    for (const qiro::vhc::TNcarVehiclePosition &p : qiro::vhc::NcarVehicleChangePositions()) {
        if (FieldChangeFlags.IsMarked(p.position) && !edits.contains(p.position)) {
            // Two positions may give one parameter (the gate release and the production
            // date): the later position's value is sent.
            const QString name = QString::fromLatin1(p.parameter);
            params.removeIf([&name](const QPair<QString, QVariant> &param) { return param.first == name; });
            params.append({name, vehicleSourceValue(p.position)});
            vehicleOwn = vehicleOwn || !qiro::vhc::FindNcarChangePosition(p.position);
            continue;
        }
        if (FieldChangeFlags.IsMarked(p.position) && edits.contains(p.position)) {
            TZEdit *edit = edits.value(p.position);
            const QString value = qiro::vhc::NcarVehicleText(edit->text());
            if (value != edit->text()) {
                const QScopedValueRollback<bool> loading(FLoading, true);
                edit->setText(value);
            }
            params.append({QString::fromLatin1(p.parameter), value});
            vehicleOwn = true;
            // A VIN that tells its production month dates the vehicle; a later marked
            // date of production takes its place.
            if (p.position == 4) {
                const QString produced = DecodeFordVin(value).productionDate;
                if (produced.contains(u'.') && !produced.startsWith(u'.'))
                    params.append({QStringLiteral("PPRODUCT_DATE"), produced});
            }
        }
    }
    // The buyer and the financier decide the vehicle's owner and payer: a cash or credit
    // sale's buyer owns it, a financier owns a financed one and the buyer pays.
    const int customer = ceCustomer->CustomValue().toInt();
    const int financier = cmbeFINANCIER->CustomValue().toInt();
    const int salesType = rgrpSALES_TYPE->ItemIndex();
    QVariant owner, payer;
    if (FieldChangeFlags.IsMarked(1)) {
        payer = qMax(customer, 0);
        if (salesType == 0 || salesType == 2)
            owner = qMax(customer, 0);
    }
    if (FieldChangeFlags.IsMarked(121)) {
        if (financier > 0) {
            owner = financier;
        } else if (customer > 0) {
            owner = customer;
            payer = customer;
        } else {
            owner = 0;
        }
    }
    if (owner.isValid())
        params.append({QStringLiteral("pOWNER"), owner});
    if (payer.isValid())
        params.append({QStringLiteral("pPAYER"), payer});
    if (params.isEmpty())
        return true;
    const int carId = GetActCarId();
    if (carId <= 0 && !vehicleOwn)
        return true;
    if (carId <= 0) {
        // A deal without its vehicle record keeps the vehicle's data unsaved.
        AppMessageDlg(GetLangText(0, QStringLiteral("A kartonhoz nem tartozik jármű, a jármű adatai nem menthetők.")),
                      mtWarning, mbOK);
        return false;
    }
    params.prepend({QStringLiteral("pcar_id"), carId});
    params.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    // The card locks the deal, not its vehicle: the vehicle is held for its save.
    const TSaveLock lock(QStringLiteral("CAR"), SelectedText("CAR_GUID"), ebLicPlateNumber->text().trimmed() +
                                                                             QStringLiteral(" - ") + ebVIN->text().trimmed());
    if (lock.Refused())
        return false;
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(Tdata_mod::Instance()->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("PKG_CAR.UPDATE_CAR"));
    SetVhcProcInputs(sp, params);
    try {
        sp.ExecProc();
        return true;
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        switch (code) {
        case -20900:
            // A notice of the server: the deal is written all the same.
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            return true;
        case -20501:
            Tdata_mod::ShowOraErrorByTextId(message, -20501, 4000868);
            return false;
        case -20500:
            AppMessageDlg(GetLangText(4000615, QStringLiteral("Figyelem! A kiválasztott jármű adatai egy másik "
                                                              "munkamenetben megváltoztak. Kérem lépjen vissza a "
                                                              "főmenüig, majd próbálja újra a műveletet.")),
                          mtWarning, mbOK);
            return false;
        default:
            if (!Tdata_mod::ShowRecordLockRefusal(message))
                TZAppEventsList::HandleException(this, e);
            return false;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
}

namespace {

QVariant nsvValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// A server step of the save: a refusal (-20900) is shown and the save goes on; any other
// error is shown and ends it. `refused` tells which of the two came.
bool nsvRunStep(QWidget *owner, const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                const QStringList &outputs, QVariantMap &result, bool &refused)
{
    refused = false;
    try {
        result = qiro::masterdata::RunRegisterProc(procedure, params, outputs);
        return true;
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) == -20900) {
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            refused = true;
            return true;
        }
        TZAppEventsList::HandleException(owner, e);
        return false;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
}

} // namespace

bool TfrmNcar::RunPositionActions()
{
    m_positionActionValues.clear();
    const QString key = SelectedBasicDataId();
    QVariantMap result;
    bool refused = false;
    for (int position : FieldChangeFlags.MarkedPositions()) {
        switch (position) {
        case 33:
            // Leaving the reserved state deletes the reservation.
            if (!DeleteNcarReserving(key, ceCustomer->CustomValue().toInt(), ce_RESERVING_USR->CustomValue().toInt(),
                                     false))
                return false;
            break;
        case 36: {
            // An invoiced or handed-over deal's cost cover follows the fleet flag.
            const int state = StoredDealState();
            if ((state == 4 || state == 5) &&
                !nsvRunStep(this, QStringLiteral("UPDATE_INV_COSTCOVER_BY_FLEET"),
                            {{QStringLiteral("pOWN_ORDER_NUMBER"), ebOwnOrderNumber->text()},
                             {QStringLiteral("pFLEET"), cbFleet->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()}},
                            {}, result, refused))
                return false;
            break;
        }
        case 49: {
            TNcarBasicDataPrices prices;
            prices.basicDataId = key;
            prices.actionId = ceACTION->CustomValue().toInt();
            prices.fleet = cbFleet->isChecked();
            prices.financingCreditAmount = cueFIN_CREDIT_AMOUNT->Value();
            prices.listPriceFullNet = ceLIST_PRICE_FULL_NE->Value();
            prices.listPriceFullGross = ceLIST_PRICE_FULL_BR->Value();
            prices.listPriceBaseNet = ceLIST_PRICE_BASE_NE->Value();
            prices.listPriceBaseGross = ceLIST_PRICE_BASE_BR->Value();
            prices.discountFleetNet = ceDISCOUNT_PRICE_FLEET_NE->Value();
            prices.discountFleetGross = ceDISCOUNT_PRICE_FLEET_BR->Value();
            prices.discountActionNet = ceDISCOUNT_PRICE_ACTION_NE->Value();
            prices.discountActionGross = ceDISCOUNT_PRICE_ACTION_BR->Value();
            prices.discountDealerNet = ceDISCOUNT_PRICE_DEALER_NE->Value();
            prices.discountDealerGross = ceDISCOUNT_PRICE_DEALER_BR->Value();
            prices.discountPercentDealer = ceDISCOUNT_PERCENTAGE_DEALER_BR->Value();
            prices.discountPercentAction = ceDISCOUNT_PERCENTAGE_ACTION_BR->Value();
            prices.discountPercentFleet = ceDISCOUNT_PERCENTAGE_FLEET_BR->Value();
            if (!UpdateNcarBasicDataPrices(prices))
                return false;
            break;
        }
        case 306: {
            // The typed model year of the order's model, made when the model has none of it.
            int model = nsvValue(qryData.get(), "MODEL_ID").toInt();
            if (model == 0) {
                if (!nsvRunStep(this, QStringLiteral("get_ncar_model_id"),
                                {{QStringLiteral("pmodel"), ebModel->text()},
                                 {QStringLiteral("pbrandid"), nsvValue(qryData.get(), "BRAND_ID")}},
                                {QStringLiteral("result")}, result, refused))
                    return false;
                model = refused ? 0 : result.value(QStringLiteral("result")).toInt();
            }
            QVariant year = nsvValue(qryData.get(), "MODEL_YEAR_ID");
            if (!nsvRunStep(this, QStringLiteral("ncar_model_year_ins_not_exist"),
                            {{QStringLiteral("pdescription"), ebModellev->currentText().trimmed()}, {QStringLiteral("pmodel_id"), model}},
                            {QStringLiteral("pid")}, result, refused))
                return false;
            if (!refused)
                year = result.value(QStringLiteral("pid"));
            m_positionActionValues.insert(306, year);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

bool TfrmNcar::SaveCardChanges()
{
    if (!HasFieldChanges())
        return true;
    if (!ConfirmLeaveReserved(dblcmbCustomerStatus->currentData().toInt()))
        return false;
    if (!CheckFleetEndUser() || !CheckMediaAdvertising() || !CheckMediaRecommendation() || !CheckFactoryStatus() ||
        !CheckOrbitNumberUnique() || !CheckFinancierData() || !CheckUserMaxDiscount() || !CheckActionDiscount() ||
        !CheckSalesmanGroups())
        return false;
    // The personal data statement of the buyer and of its contact, and the CRM relation.
    const int customer = ceCustomer->CustomValue().toInt(), contact = ceCustomer_contact->CustomValue().toInt();
    const QString brand = ebBrand->text();
    if ((customer > 0 && !CheckCusPdpBeforeVouchering(customer, QString(), brand)) ||
        (contact > 0 && !CheckCusPdpBeforeVouchering(contact, QString(), brand)) ||
        !CheckMercedesCrmContact(customer, contact, QString(), brand))
        return false;
    // The positions' own steps, then the vehicle's own data; the order keeps its marks
    // when the vehicle is refused.
    if (!RunPositionActions() || !ExecUpdateCar())
        return false;
    // The deal state set in its box goes through its procedure, which asks who may set it by
    // hand; the order's other fields follow in the statement.
    qiro::vhc::TNcarChangeFlags orderFlags;
    for (const int position : FieldChangeFlags.MarkedPositions())
        if (position != 23)
            orderFlags.Mark(position);
    const int chosenState = dblcmbCustomerStatus->currentData().toInt();
    if (FieldChangeFlags.IsMarked(23) && chosenState != StoredDealState()) {
        try {
            if (!UpdateNcarCustomerStatus(SelectedBasicDataId(), chosenState, true))
                return false;
        } catch (const EZClientDBError &e) {
            TZAppEventsList::HandleException(this, e);
            return false;
        }
    }
    // The cost amounts of a consignment are written where the installation keeps them and
    // the card read them.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool consignCosts = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail")) &&
                              FConsignCostDetails.size() == qiro::vhc::NcarConsignCostColumns().size();
    const qiro::vhc::TNcarOrderUpdate update = qiro::vhc::BuildNcarOrderUpdate(
        orderFlags, SelectedBasicDataId(),
        [this](const qiro::vhc::TNcarChangePosition &column) -> QVariant {
            const int position = column.position;
            // The used sale's currency beside its rate.
            if (position == 302 && qstrcmp(column.column, "SELL_CURRENCY_ID") == 0)
                return dblcmbSellCurrencyUcar->currentData();
            // The consignment's cost amounts as the card holds them.
            if (column.consignCost)
                return FConsignCostDetails.value(qiro::vhc::NcarConsignCostColumns().indexOf(&column), 0.0);
            return m_positionActionValues.contains(position) ? m_positionActionValues.value(position)
                                                             : positionValue(position);
        },
        consignCosts);
    if (!update.sql.isEmpty()) {
        if (!EnsureDmVHC())
            return false;
        TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
        q.Close();
        q.SetSql({update.sql});
        for (const auto &p : update.params)
            qiro::masterdata::SetRegisterParam(q, p.first, p.second);
        try {
            q.ExecSQL();
        } catch (const EZClientDBError &e) {
            // The marks stay, so the user may correct and try again.
            q.Close();
            const QString message = QString::fromUtf8(e.what());
            if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) == -20900)
                Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            else
                TZAppEventsList::HandleException(this, e);
            return false;
        }
        q.Close();
    }
    ResetFieldChanges();
    return true;
}

void TfrmNcar::aButtonOKClick()
{
    if (!qryData->Active())
        return;
    btn_ok2->setFocus();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString right = rgSearchUCAR->isChecked() ? QStringLiteral("ucar_func_edit") : QStringLiteral("ncar_func_edit");
    if (!HasRight(right, false)) {
        // Only the deal state may be changed by first-level support.
        const QList<int> marked = FieldChangeFlags.MarkedPositions();
        if (!(marked == QList<int>{23} && dm && dm->HasSupportLevel1Role(false))) {
            if (dm)
                dm->ShowNoRightMsg(right);
            return;
        }
    }
    if (FCardMode != u'0' && FCardMode != u'1' && FCardMode != u'2') {
        // Another site's deal is not saved here: the card only shows it afresh.
        setFieldsEnabledState();
        if (FReloadDeal)
            LoadDealDataSets();
        return;
    }
    if (btn_ok2->isEnabled() && HasFieldChanges()) {
        if (!ebVIN->text().isEmpty() && dm && !dm->IsVinAcceptable(ebVIN->text().trimmed())) {
            AppMessageDlg(GetLangText(1004562, QString()), mtWarning, mbOK);
            FVinRejected = true;
            ebVIN->setFocus();
            return;
        }
        FVinRejected = false;
        // A new vehicle is unique by its plate and VIN (not for the used-car brand).
        if (SelectedText("NEW_USED_FLAG") != u"used" && dm &&
            !dm->CurrentBrandName().toUpper().contains(QStringLiteral("UC")) &&
            !dm->CheckVehicleUnique(GetActCarId(), ebLicPlateNumber, ebVIN))
            return;
        if (AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")), mtConfirmation,
                          mbYes | mbNo) != mrYes) {
            MarkForReload();
            ResetFieldChanges();
            ShowCardPage();
            return;
        }
        if (!SaveCardChanges())
            return;
        btn_ok2->setEnabled(false);
    }
    MarkForReload();
    ShowCardPage();
}

void TfrmNcar::aButtonMegsemClick()
{
    if (FOpenedForOrder) {
        FChangesDiscarded = true;
        close();
        return;
    }
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        UnlockSelectedDeal();
        GoToPage(PageCarSearch);
    }
    ShowSearchPage();
    FVinRejected = false;
}

void TfrmNcar::btnModifyOrderClick()
{
    if (SelectedText("NEW_USED_FLAG") == u"used" || !qrySearch->Active() || qrySearch->RecordCount() == 0)
        return;
    if (!HasRight(QStringLiteral("ncar_func_order_edit"), true))
        return;
    const bool onCard = PageControlMain->currentWidget() == PageCarSale;
    // The customer's fleet facts first, as a new buyer would bring them.
    if (onCard)
        CheckCustomerFleet();
    const int state = onCard ? StoredDealState() : SelectedText("CUSTOMER_STATUS").toInt();
    if (state >= 6)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The price part only before the contract, or after it where the setting and the right allow.
    const bool prices = state <= 2 || (state == 3 && dm &&
                                       dm->GetSysParamFlag(QStringLiteral("ncar_order_edit_after_contract_enabled")) &&
                                       HasRight(QStringLiteral("ncar_func_order_edit_aft_contr"), false));
    if (onCard && HasFieldChanges()) {
        const int answer = AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")),
                                         mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer == mrCancel)
            return;
        if (answer == mrYes && !SaveCardChanges())
            return;
    }
    if (!TVehicleSalesServices::OpenNcarOrderForDeal(this, SelectedBasicDataId(), false, false, prices))
        return;
    MarkForReload();
    if (!onCard)
        return;
    ShowCardPage();
    if (!prices)
        return;
    // The new list prices carry the discounts with them, or the stored ones would no
    // longer match the prices.
    RecalcDiscountChains();
    if (SaveCardChanges())
        ReloadDealCard();
}

void TfrmNcar::btnVehicleClick()
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    const bool onCard = PageControlMain->currentWidget() == PageCarSale;
    if (onCard && HasFieldChanges()) {
        const int answer = AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")),
                                         mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer != mrYes && answer != mrNo)
            return;
        if (answer == mrYes && !SaveCardChanges())
            return;
    }
    const int carId = GetActCarId();
    QString vin, plate, spare, guid;
    const int chosen = ChooseVehicle(carId, QString(), vin, plate, spare, guid, 0, false, true, true, true, false, true);
    // A register closed without a choice may have changed the vehicle too.
    if (chosen == carId)
        return;
    MarkForReload();
    if (onCard)
        ShowCardPage();
}

void TfrmNcar::btn_importer_pdp_limitationClick()
{
    if (!qrySearch->Active() || qrySearch->RecordCount() == 0)
        return;
    TPdpDocRef refs[pdpRefCount];
    refs[pdpNewVehicle].text = SelectedText("OWN_ORDER_NUMBER");
    refs[pdpNewVehicle].key = SelectedBasicDataId();
    ShowImporterPdpLimitation(refs, false, false);
}
