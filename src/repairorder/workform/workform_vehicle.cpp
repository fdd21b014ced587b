// The vehicle of the repair order: finding it by VIN, plate or the vehicle button and
// reading it with its payer, owner and contact customer into the window.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "crm/custypewarnings.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zcontrolbehavior.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "partners/customerselect.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/hyundaiactions.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/regcard/evrccheck.h"
#include "vehicles/register/edatacz.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"

using namespace qiro::repairorder;

namespace {

// Trimmed, so that padded columns pass the emptiness tests and plate comparisons below.
QString wvText(const TDataSet *set, const char *name)
{
    return WfField(set, name).toString().trimmed();
}

} // namespace

// Fills the window from the vehicle in m_state.carId, which the caller sets first. A non-zero
// readFlag skips the question about a differing plate. With no data module, no id, no row or a No
// to that question, the window's fields stay as they were.
void Tworkform_frm::read_car(int readFlag)
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.carId <= 0)
        return;
    TZRpcClientDBDataset car;
    car.LoadJsonResult(WfCall(QStringLiteral("service.wkf_car_data"), {m_state.carId, QString()}));
    if (!WfHasRows(&car))
        return;
    const TDataSet *c = &car;
    // A plate typed for the search that the vehicle does not carry is confirmed first.
    const QString typedPlate = eb_lic_plate_num->text().trimmed();
    // Part of a plate is enough: "ABC" typed for a vehicle with "ABC123" raises no question, while
    // "XYZ" does.
    if (!readFlag && !typedPlate.isEmpty() && !wvText(c, "LIC_PLATE_NUM").contains(typedPlate) &&
        !WfAskYesNo(WfText(1004747, "A jármű rendszáma eltér a beírttól. Ezt a járművet választja?")))
        return;
    // While loading is set, the exit and change handlers below return early or skip their marking,
    // so filling the fields does not count as the user's editing.
    m_state.loading = true;
    eb_lic_plate_num->setText(wvText(c, "LIC_PLATE_NUM"));
    // Taken back from the field rather than from the row, so that eb_lic_plate_numExit later
    // compares like with like.
    m_state.plateAsRead = m_state.plateAtEntry = eb_lic_plate_num->text();
    eb_vin->setText(wvText(c, "VIN_NUMBER"));
    eb_fin->setText(wvText(c, "fin"));
    eb_fin->setVisible(WfSet(WfField(c, "use_fin")));
    // isVisibleTo tells whether the field would show once the window does, so the label follows it
    // even when the window is not open yet.
    l_fin->setVisible(eb_fin->isVisibleTo(this));
    // An order for the own stock knows its vehicle by the stock's order number.
    if ((m_state.carOrigin == 2 || m_state.carOrigin == 3) && own_ord_n->text().isEmpty())
        own_ord_n->setText(wvText(c, "OWN_ORDER_NUMBER"));
    m_carGuidAsRead = wvText(c, "CAR_GUID");
    const QDate product = Tdata_mod::ParseYearMonth(wvText(c, "PRODUCT_DATE"));
    dePRODUCT_DATE->SetDate(product.isValid() ? qiro::ToDateTime(product) : NoDate);
    eb_motorserial->setText(wvText(c, "MOTOR_SERIAL"));
    eb_motorcode->setText(wvText(c, "MOTOR_TYPE"));
    ShowVehicleFuel(c);
    ce_cartype_desc->setText(wvText(c, "CARTYPE_DESC"));
    // Loading is lifted for the brand text alone, so that whatever stays quiet during loading may
    // react to it. The brand id is set afterwards, so the row's value has the last word.
    m_state.loading = false;
    TBrand->setText(wvText(c, "Brand"));
    m_state.loading = true;
    m_state.brandId = WfField(c, "brand_id").toInt();
    TModel->setText(wvText(c, "Modell"));
    TType->setText(wvText(c, "felszereltseg"));
    TDesign->setText(wvText(c, "kivitel"));
    // The customers as the vehicle names them, each with its title, phone, numbers and VIP
    // mark as a chosen partner shows them.
    ce_payer->setText(WfCustomerText(wvText(c, "CUS_TITLE"), wvText(c, "pcus_code"), wvText(c, "PAYERNAME")));
    ShowCusAddressText(m_payer, ZSpeedButton1, wvText(c, "PAYERPOSTCODE"), wvText(c, "PAYERADDRESS"),
                       wvText(c, "PAYERCITY"), wvText(c, "CUSTEL"), wvText(c, "pksh_ico"), wvText(c, "pPerson_Number"),
                       wvText(c, "payer_email"), wvText(c, "pvip"), QString(), QString());
    // Must come after ShowCusAddressText: the name is put in front of the address lines read back
    // from the box.
    m_payer->setPlainText(wvText(c, "PAYERNAME") + u'\n' + m_payer->toPlainText());
    ce_owner->setText(WfCustomerText(wvText(c, "OCUS_TITLE"), wvText(c, "ocus_code"), wvText(c, "OWNERNAME")));
    ShowCusAddressText(m_owner, ZSpeedButton2, wvText(c, "OWNERPOSTCODE"), wvText(c, "OWNERADDRESS"),
                       wvText(c, "OWNERCITY"), wvText(c, "OWNERTEL"), wvText(c, "oksh_ico"), wvText(c, "oPerson_Number"),
                       wvText(c, "owner_email"), wvText(c, "ovip"), QString(), QString());
    m_owner->setPlainText(wvText(c, "OWNERNAME") + u'\n' + m_owner->toPlainText());
    const int contact = WfField(c, "CONTACT_CUS_ID").toInt();
    ce_order->setText(contact > 0 ? WfCustomerText(wvText(c, "order_cus_title"), wvText(c, "rcus_code"),
                                                   wvText(c, "ORDERNAME"))
                                  : QString());
    // Without a contact the controls are cleared, or the contact of a vehicle read earlier would
    // stay on show.
    if (contact > 0)
        ShowCusAddressText(m_order, ZSpeedButton3, wvText(c, "ORDERPOSTCODE"), wvText(c, "ORDERADDRESS"),
                           wvText(c, "ORDERCITY"), wvText(c, "ORDERTEL"), QString(), QString(), wvText(c, "order_email"),
                           wvText(c, "rvip"), QString(), QString());
    else
        ClearCustomerControls(nullptr, m_order, ZSpeedButton3);
    const int payType = WfField(c, "def_paytype_id").toInt();
    // The payer's default payment type replaces the chosen one only when it is given, differs and
    // is not fixed by the order's prefix. The payment deadline changes together with it, never
    // alone.
    if (!m_state.prefixFixesPayType && payType != 0 && payType != cdb_payer_paytype->KeyValue().toInt()) {
        cdb_payer_paytype->SetKeyValue(payType);
        m_state.payerPayType = payType;
        m_state.payerDeadline = WfField(c, "cus_deadline").toInt();
    }
    WfSetDate(de_firstinstall, WfField(c, "FIRST_INSTALL_DATE"));
    ShowVehicleDates(c);
    // Every vehicle column the save writes back is read here, so that a save keeps what
    // the user left alone.
    ReadVehicleExtras(c);
    eb_colour->setText(wvText(c, "COLOUR"));
    // A vehicle without a type gets the combo's own null value, which clears a type left from the
    // vehicle before.
    if (WfField(c, "CARTYPE_ID").isNull())
        dbc_fcj_model->SetKeyValue(dbc_fcj_model->NullValue());
    else
        dbc_fcj_model->SetKeyValue(WfField(c, "CARTYPE_ID"));
    m_state.payerId = WfField(c, "PAYER").toInt();
    m_state.payerVersion = WfField(c, "PAYER_VER").toInt();
    m_state.ownerId = WfField(c, "OWNER").toInt();
    m_state.ownerVersion = WfField(c, "OWNER_VER").toInt();
    m_state.orderCustomerId = contact;
    // The payer's and the contact's consents to non-marketing messages come with them.
    m_state.payerMarketing.noMarketingEmail = WfSet(WfField(c, "cp_pdp_non_marketing_email"));
    m_state.payerMarketing.noMarketingZiz = WfSet(WfField(c, "cp_pdp_non_marketing_ziz"));
    m_state.orderMarketing.noMarketingEmail = WfSet(WfField(c, "cr_pdp_non_marketing_email"));
    m_state.orderMarketing.noMarketingZiz = WfSet(WfField(c, "cr_pdp_non_marketing_ziz"));
    // Kept from the first read on. When another vehicle is read later, VehicleSearch compares this
    // payer with the new one to notice that they differ.
    if (m_state.payerIdAsRead == 0)
        m_state.payerIdAsRead = m_state.payerId;
    if (m_state.ownerIdAsRead == 0)
        m_state.ownerIdAsRead = m_state.ownerId;
    m_state.taxStockPlace = wvText(c, "tax_stock_place");
    m_state.groupTaxNumber = wvText(c, "group_tax_number");
    e_carmemo->setText(wvText(c, "ccar_memo"));
    m_state.payerMemo = wvText(c, "payer_memo");
    m_state.ownerMemo = wvText(c, "owner_memo");
    SetAlertFont(btn_car_memo, !e_carmemo->text().isEmpty());
    SetAlertFont(btn_payer_memo, !m_state.payerMemo.isEmpty());
    SetAlertFont(btn_owner_memo, !m_state.ownerMemo.isEmpty());
    const double odometer = WfField(c, "ODOMETER_READING").toDouble();
    // With the parameter on, the field starts at 0 so that the reading must be typed, but the
    // stored value is still remembered for ce_kmnoExit. A stored 52000.4 is remembered as 52000.
    ce_kmno->SetValue(dm->GetSysParamFlag(QStringLiteral("wkf_kmno_noread")) ? 0 : odometer);
    m_state.odometerAtOpening = int(qRound64(odometer));
    m_state.nextRevisionName = wvText(c, "NEXT_REVISION_NAME");
    m_state.nextRevisionMemo = wvText(c, "NEXT_REVISION_MEMO");
    m_state.nextRevisionGiven = false;
    m_state.radioNumber = wvText(c, "RADIO_NUMBER");
    m_state.keyNumber = wvText(c, "KEY_NUMBER");
    // The vehicle's own invoice footer goes on the invoices of its order.
    m_state.invoiceFooter = WfField(c, "SERVICE_INVOICE_MEMO").toString();
    ShowFooterButtons();
    m_state.loading = false;
    // Cleared after all the fields are filled, so that only later edits mark the vehicle as
    // changed.
    m_state.vehicleChanged = false;
    EnableOrderCustomerField();
    call_fsa();
    // A non-empty value tells eb_vinExit that the VIN came with a vehicle, so leaving the field
    // does not start a search.
    m_state.vinAsRead = eb_vin->text();
    // Slovak and Czech Hyundai sites see the importer's service actions of the vehicle.
    const QString country = dm->DefaultCountryData().country_code_iso_code;
    if ((country == u"SK" || country == u"CZ") && dm->CurrentBrandName().toUpper().contains(QStringLiteral("HYUNDAI")) &&
        !eb_vin->text().trimmed().isEmpty()) {
        ShowHyundaiCzActions(eb_vin->text().trimmed());
        ShowHyundaiCzVinActions(eb_vin->text().trimmed());
    }
}

void Tworkform_frm::eb_vinButtonClick()
{
    VehicleSearch(sender());
}

// Chooses a vehicle in the way that fits the sender, puts it into m_state and has read_car fill
// the window. Then it settles a payer that differs from the booking's, brings the last memo, shows
// the warnings and looks for other open orders. These later steps use the customers read_car has
// stored, so they cannot come before it.
void Tworkform_frm::VehicleSearch(QObject *from)
{
    Tdata_mod *dm = WfDm();
    // The vehicle register searched by the field the button belongs to: the VIN, the
    // plate, the own order number, or all three keys for the other buttons.
    const bool byKey = from == eb_vin || from == eb_fin || from == eb_lic_plate_num;
    // The chassis field's text is searched as a VIN. From the plate field the VIN stays empty, so
    // a VIN left from another vehicle cannot narrow the search; the plate is left out in the same
    // way for the VIN fields.
    QString vin = from == eb_lic_plate_num || from == own_ord_n ? QString()
                  : from == eb_fin                               ? eb_fin->text().trimmed()
                                                                 : eb_vin->text().trimmed();
    QString plate = from == eb_vin || from == eb_fin || from == own_ord_n ? QString()
                                                                         : eb_lic_plate_num->text().trimmed();
    const QString ownOrder = byKey ? QString() : own_ord_n->text().trimmed();
    QString spare, guid;
    int chosen = 0;
    // Only a vehicle taken by its own order number or from the register skips the question
    // about a typed plate it does not carry.
    int readFlag = 0;
    if (from == btn_eVRC) {
        chosen = CheckRegistrationCard();
    } else if (from == btn_edata) {
        // The register's data saved into the vehicle: that vehicle is read at once, and no
        // other one is chosen.
        readFlag = 1;
        const int saved = ShowEdataCZ(eb_vin->text().trimmed());
        if (saved >= 1) {
            // carIdAsRead is set too, because nothing is chosen in this branch: further down carId
            // falls back to it, and the method ends with the saved vehicle in place.
            m_state.carId = m_state.carIdAsRead = saved;
            SetEdataImage(3);
            read_car(readFlag);
        } else {
            SetEdataImage(saved < 0 ? 2 : 4);
        }
    } else if (from == own_ord_n) {
        readFlag = 1;
        // The own stock's order numbers: used vehicles for origin 2, others for origin 3.
        QString number = ownOrder, orderVin = eb_vin->text().trimmed(), orderPlate = eb_lic_plate_num->text().trimmed(),
                motor = eb_motorserial->text().trimmed(), factory;
        QChar kind = m_state.carOrigin == 2 ? u'U' : m_state.carOrigin == 3 ? u'H' : u'*';
        if (VhcOrderNoSearchShort(number, orderVin, orderPlate, motor, guid, kind, factory, false, false, false, false,
                                  0, 0, 0, false)) {
            own_ord_n->setText(number);
            // The order number search names the vehicle by its GUID, which is turned into a car id
            // here. If the search is given up, chosen stays 0.
            chosen = GetMaxCarIdByGuid(guid);
        }
    } else {
        // Without a stored vehicle a single match is taken at once and none found shows
        // the register; with one, as the plate at entry says.
        const bool stored = m_state.carIdAsRead > 0;
        // With no stored vehicle both flags are true. A stored one opened with plate "ABC123"
        // gives showNotFound true and takeSingle false, so even a single match is left to the
        // user. A stored one opened without a plate gives the reverse.
        const bool showNotFound = !stored || !m_state.plateAsOpened.trimmed().isEmpty();
        const bool takeSingle = !stored || m_state.plateAsOpened.trimmed().isEmpty();
        chosen = ChooseVehicle(0, ownOrder, vin, plate, spare, guid, 0, takeSingle, showNotFound, false, false, false,
                               false);
    }
    // With the plate field disabled, a vehicle chosen above is not taken over.
    if (!eb_lic_plate_num->isEnabled())
        return;
    // A booking's vehicle replaced by another one: the booking's vehicle is kept as advice.
    const int storedCar = m_state.carIdAsRead;
    if (storedCar > 0 && chosen > 0 && chosen != storedCar && m_state.plateAtEntry.trimmed().isEmpty())
        m_state.adviceCarId = storedCar;
    // Nothing chosen brings the stored vehicle back: with 120 stored and the search given up,
    // carId is 120 again, even if eb_lic_plate_numExit had set it to 0 before calling.
    m_state.carId = chosen > 0 ? chosen : storedCar;
    btn_car_history->setEnabled(m_state.carId > 0);
    // Set even when nothing was chosen, so that leaving the VIN field does not start a second
    // search.
    m_state.carConfirmed = true;
    if (chosen <= 0)
        return;
    read_car(readFlag);
    // Asked only when the booking's vehicle was replaced and the payer of the first read is known
    // and differs from the one just read.
    if (m_state.adviceCarId != 0 && m_state.adviceCarId != m_state.carId && m_state.payerIdAsRead != 0 &&
        m_state.payerIdAsRead != m_state.payerId) {
        // Yes keeps the booking's payer, No leaves the customers read with the new vehicle, and
        // Cancel returns to the booking's vehicle and skips the remaining steps.
        const int answer = AppMessageDlgByID(
            1012048, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel,
            QStringLiteral("A kiválasztott jármű költségviselője eltér az előjegyzésétől. Az előjegyzés "
                           "költségviselője maradjon?"));
        if (answer == mrCancel) {
            m_state.loading = true;
            eb_lic_plate_num->setText(m_state.plateAtEntry);
            m_state.loading = false;
            m_state.carId = m_state.adviceCarId;
            read_car(0);
            return;
        }
        if (answer == mrYes) {
            // The booking's customer pays, owns and orders.
            const int payer = m_state.payerIdAsRead;
            DisplayCustomer(payer, m_state.payerVersionAsRead, ce_payer, m_payer, btn_payer_memo);
            DisplayCustomer(payer, m_state.payerVersionAsRead, ce_owner, m_owner, btn_owner_memo);
            DisplayCustomer(payer, m_state.payerVersionAsRead, ce_order, m_order, nullptr);
            m_state.payerId = m_state.ownerId = m_state.orderCustomerId = payer;
            m_state.payerVersion = m_state.ownerVersion = m_state.payerVersionAsRead;
            // Repeated after read_car's own call, because the customers it depends on may have
            // just been replaced.
            EnableOrderCustomerField();
        }
    }
    // The vehicle's last repair order memo comes along.
    if (!eb_vin->text().trimmed().isEmpty()) {
        TZRpcClientDBDataset last;
        last.LoadJsonResult(WfCall(QStringLiteral("service.wkf_lest_memo"), {eb_vin->text().trimmed()}));
        if (WfHasRows(&last)) {
            QString memo = wvText(&last, "CAR_MEMO");
            if (dm->GetSysParamFlag(QStringLiteral("last_wkf_memo_items_in_car_memo")))
                memo += QStringLiteral("\n\r") + wvText(&last, "wkf_memo_items");
            mCarMemo->setPlainText(memo);
        }
    }
    // What the payer's (and a different ordering customer's) customer types warn about.
    if (m_state.payerId > 0)
        ShowCusTypeWarnings(this, m_state.payerId);
    // The ordering customer is checked only when it differs from the payer, or the same warnings
    // would come up twice.
    if (m_state.orderCustomerId > 0 && m_state.orderCustomerId != m_state.payerId)
        ShowCusTypeWarnings(this, m_state.orderCustomerId);
    if (dm->GetSysParamFlag(QStringLiteral("credit_warning_workform")))
        customercredit();
    // The vehicle's other open repair orders.
    int other = 0;
    QString otherNumber;
    // A false result ends the search with the focus back on the field it came from. The sender may
    // be no widget at all, hence the cast.
    if (!chknyitottlap(m_state.carId, other, otherNumber)) {
        if (auto *field = qobject_cast<QWidget *>(from)) {
            field->setEnabled(true);
            field->setFocus();
        }
        return;
    }
    // Another open order found for the vehicle is read into the window in place of going on with
    // this one, so the focus is then not moved here.
    if (other > 0)
        read_new_workform(other, otherNumber);
    else if (isVisible())
        setfocus_after_readcar();
    if (dm->GetSysParamFlag(QStringLiteral("last_wkf_memo_items_in_car_memo")) &&
        !mCarMemo->toPlainText().trimmed().isEmpty())
        ShowTextReadOnly(mCarMemo->toPlainText(), WfText(2212068, "Jármű megjegyzés"));
    // Tyres kept in the tyre store for the vehicle are not to be forgotten at hand-over.
    SetAlertFont(btn_tires, TRepairOrderNeighbours::HasStoredTyres(m_carGuidAsRead));
}

void Tworkform_frm::setfocus_after_readcar()
{
    // The reception's first question after the vehicle: on the Ford page its own tab.
    if (gb_wkf_cardata->isVisible()) {
        // Visibility and enabled state are tested first, since a hidden or disabled check box
        // cannot take the focus.
        if (chk_return_part->isVisible() && chk_return_part->isEnabled())
            chk_return_part->setFocus();
    } else if (pg_ford_data->isVisible()) {
        // The tab has to be brought to the front first: on a tab behind, chk_servicebook would not
        // count as visible and would not get the focus.
        pg_ford_data->setCurrentWidget(ts_workformdata_ford);
        if (chk_servicebook->isVisible() && chk_servicebook->isEnabled())
            chk_servicebook->setFocus();
    }
}

// Leaving the field for BitBtn5, during loading or with the field empty starts no check, so no
// message or search gets in the way of that button.
void Tworkform_frm::own_ord_nExit()
{
    if (!own_ord_n->isEnabled() || own_ord_n->SoftDisabled() || focusWidget() == BitBtn5 || m_state.loading ||
        own_ord_n->text().trimmed().isEmpty())
        return;
    // With no vehicle yet the number serves as the search key; with one, it is only checked, and
    // only after an edit.
    if (m_state.carId == 0) {
        VehicleSearch(own_ord_n);
        return;
    }
    if (!m_state.ownOrderNumberChanged)
        return;
    // A changed number must name an order of the vehicle.
    const int count = WfCall(QStringLiteral("service.get_vehicle_order_count"), {eb_vin->text().trimmed()}).toInt();
    // The changed mark is not cleared here, so leaving the field again repeats the check.
    if (count == 0) {
        WfWarn(WfText(1011834, "A megadott saját rendelésszám nem található a járműhöz!"));
        own_ord_n->setFocus();
    }
}

// Either checks a changed VIN of a known vehicle or looks up the vehicle of a newly typed one,
// then fills the fields still empty from the VIN.
void Tworkform_frm::eb_vinExit()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !eb_vin->isEnabled() || eb_vin->SoftDisabled() || m_state.loading)
        return;
    // May rewrite the field's text, so the VIN is read from it only afterwards.
    dm->ApplyVinReplacement(eb_vin);
    const QString vin = eb_vin->text().trimmed();
    // The search below runs only for a VIN that neither came with a vehicle nor follows a
    // confirmed choice. For example, carId 0 with nothing confirmed searches; carId 5 with a VIN
    // read from its row only has its uniqueness checked.
    if (vin.isEmpty() || (m_state.carId > 0 && !m_state.vinAsRead.isEmpty()) || focusWidget() == BitBtn5 ||
        m_state.carConfirmed) {
        if (eb_vin->text() != m_state.vinAtEntry) {
            m_state.loading = true;
            // Loading is held during the check, so that exits it may cause, such as by a message
            // taking the focus, return at once.
            const bool unique = dm->CheckVehicleUnique(m_state.carId, nullptr, eb_vin);
            m_state.loading = false;
            // A VIN that fails the check is not decoded into the window.
            if (!unique)
                return;
        }
    } else {
        // A VIN typed for a vehicle not read yet: the one vehicle that carries it.
        QString searched = vin, plate, spare, guid;
        // A single match is taken without asking, and the register does not come up when there is
        // none. An unknown VIN thus goes straight on to the decoding below.
        const int chosen = ChooseVehicle(0, QString(), searched, plate, spare, guid, 0, true, false, false, false,
                                         false, false);
        if (chosen > 0) {
            m_state.carId = chosen;
            m_state.carConfirmed = true;
            read_car(0);
            setfocus_after_readcar();
        }
    }
    if (vin.isEmpty()) {
        // Without a VIN the make decoded from an earlier one no longer holds.
        m_state.decodedMake.clear();
        return;
    }
    // The BYD data comes first; the VIN is decoded only when the BYD system was not asked.
    if (!TakeBydVehicleData(vin))
        DecodeVinIntoEmptyFields(vin);
}

// Returns true once the BYD system has been asked, even if it does not know the VIN, and
// eb_vinExit then skips the decoding. False means that it was not asked: no interface, data
// already taken, or a VIN of another maker.
bool Tworkform_frm::TakeBydVehicleData(const QString &vin)
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.bydDataTaken || !dm->CheckInterface(QStringLiteral("BydDmsInterface")))
        return false;
    const QString prefix = vin.left(3).toUpper();
    // In a BYD workshop any VIN is asked about. Elsewhere it must start with one of the three
    // prefixes, so "lc0..." passes after upper-casing and "WF0..." does not.
    if (!m_state.bydBrand && prefix != u"LC0" && prefix != u"LGX" && prefix != u"LPE")
        return false;
    const QVariant reply = WfCall(QStringLiteral("BydDmsInterface.get_vehicle_info"),
                                  {WfDoc({{"vin", vin}, {"site_id", dm->CurrentSiteId()}})});
    const auto value = [&reply](const char *name) { return JsonReadStr(reply, QString::fromLatin1(name)).trimmed(); };
    // One of the four values is enough. A reply with a colour and nothing else counts as unknown.
    const bool known = !reply.isNull() && !(value("licenseNo").isEmpty() && value("modelCode").isEmpty() &&
                                            value("brandName").isEmpty() && value("engineNo").isEmpty());
    if (!known) {
        WfWarn(WfText(2212289, "A BYD rendszerben ez az alvázszám nem szerepel!"));
        return true;
    }
    // Set only after a usable reply, so an unknown VIN is asked about again at the next exit,
    // while data once taken is not fetched twice.
    m_state.bydDataTaken = true;
    const QString plate = value("licenseNo");
    // An empty plate field is filled silently; a different plate is overwritten only after a Yes.
    // No plate in the reply leaves the field alone.
    if (!plate.isEmpty()) {
        if (eb_lic_plate_num->text().trimmed().isEmpty())
            eb_lic_plate_num->setText(plate);
        else if (eb_lic_plate_num->text().trimmed() != plate &&
                 WfAskYesNo(WfText(2212290, "A megadott rendszám nem azonos a BYD rendszerében az adott alvázszámhoz "
                                            "rendelt rendszámmal! Felülírja?")))
            eb_lic_plate_num->setText(plate);
    }
    if (eb_colour->text().trimmed().isEmpty())
        eb_colour->setText(value("colorName"));
    if (eb_motorserial->text().trimmed().isEmpty())
        eb_motorserial->setText(value("engineNo"));
    const QString model = value("modelCode");
    if (TModel->text().trimmed().isEmpty() && !model.isEmpty()) {
        TModel->setText(model);
        // Set with the text, as a model name without its id would leave the two apart.
        m_state.modelId = dm->GetVehicleModelId(model);
    }
    // The vehicle type whose code is the series.
    const QString series = value("seriesCode");
    TDataSource *types = dbc_fcj_model->ListSource();
    TDataSet *typeRows = types ? types->DataSet() : nullptr;
    // A type already chosen stays; an empty key reads as 0 and counts as none.
    if (dbc_fcj_model->KeyValue().toInt() <= 0 && !series.isEmpty() && WfHasRows(typeRows)) {
        const TField *code = typeRows->FindField(QStringLiteral("code"));
        const TField *id = typeRows->FindField(QStringLiteral("ID"));
        // The column tests sit in the loop condition, so a list without a code or ID column makes
        // no pass at all. The first matching row wins.
        for (int r = 0; code && id && r < typeRows->RecordCount(); ++r)
            if (typeRows->ValueAt(r, code).toString().trimmed() == series) {
                dbc_fcj_model->SetKeyValue(typeRows->ValueAt(r, id));
                break;
            }
    }
    const QString fuelCode = value("powerModeCode");
    if (aFuel->text().trimmed().isEmpty() && !fuelCode.isEmpty()) {
        aFuel->setText(value("powerMode"));
        // The fuel's id travels as a property of the field, beside the text the user sees.
        aFuel->setProperty("KeyValue", dm->GetFuelId(fuelCode));
    }
    const auto day = [&value](const char *name) {
        // Only the first ten characters are read, so "2023-05-17T08:00:00" gives 17 May 2023. Text
        // in another form gives an invalid date, which the callers test for.
        return QDate::fromString(value(name).left(10), QStringLiteral("yyyy-MM-dd"));
    };
    if (!WfHasDate(dePRODUCT_DATE) && day("productDate").isValid())
        dePRODUCT_DATE->SetDate(qiro::ToDateTime(day("productDate")));
    // The maker's first delivery is the first registration, none when it gives none.
    WfSetDate(de_firstinstall, day("deliveryDate").isValid() ? QVariant(day("deliveryDate").startOfDay()) : QVariant());
    if (TBrand->text().trimmed().isEmpty())
        TBrand->setText(value("brandName"));
    // With no vehicle chosen there is no record to mark as changed.
    if (m_state.carId != 0 && !m_state.loading)
        m_state.vehicleChanged = true;
    return true;
}

// Called by eb_vinExit, which has already returned if there is no data module, so dm is used here
// without a test. Values the user or read_car put in stay, except the car type of an Iveco
// workshop, which is replaced whenever the lookup finds one.
void Tworkform_frm::DecodeVinIntoEmptyFields(const QString &vin)
{
    Tdata_mod *dm = WfDm();
    // What the VIN tells fills the vehicle fields still empty; a XENTRY voucher needs a VIN
    // of the proper form.
    const TFordVinInfo info = DecodeFordVin(vin);
    // Kept even when the brand field is already filled, as the Ford rule below goes by it. That
    // rule takes the VIN from its 11th character: "WF0AXXGCDA1B23456" gives the engine number
    // "1B23456".
    m_state.decodedMake = info.make.trimmed();
    if (chk_xentry->isChecked())
        Tdata_mod::CheckVinFormat(vin);
    if (!WfHasDate(dePRODUCT_DATE) && !info.productionDate.isEmpty()) {
        const QDate produced = Tdata_mod::ParseYearMonth(info.productionDate);
        // A production date that cannot be parsed leaves the field empty.
        if (produced.isValid())
            dePRODUCT_DATE->SetDate(qiro::ToDateTime(produced));
    }
    if (TBrand->text().trimmed().isEmpty() && !m_state.decodedMake.isEmpty()) {
        QString brand;
        dm->NormalizeVehicleBrand(m_state.decodedMake, brand);
        TBrand->setText(brand);
        // The field shows the normalized name, but the id is looked up by the make as decoded. The
        // model below is handled the same way.
        m_state.brandId = dm->GetVehicleBrandId(m_state.decodedMake);
    }
    if (TModel->text().trimmed().isEmpty() && !info.model.trimmed().isEmpty()) {
        QString model;
        dm->NormalizeVehicleModel(info.model.trimmed(), model);
        TModel->setText(model);
        m_state.modelId = dm->GetVehicleModelId(info.model.trimmed());
    }
    // An Iveco workshop's car type is the one its chassis number register gives the VIN.
    if (dm->CurrentBrandName().trimmed().toUpper() == u"IVECO")
        if (const int type = LookupIvecoCarType(vin.trimmed()); type > 0)
            dbc_fcj_model->SetKeyValue(type);
    // A Ford's engine number is the end of its VIN.
    if (m_state.decodedMake.toUpper() == u"FORD" && eb_motorserial->text().trimmed().isEmpty())
        eb_motorserial->setText(vin.mid(10));
    if (m_state.carId != 0 && !m_state.loading)
        m_state.vehicleChanged = true;
}

// With no vehicle yet, a typed plate starts the search. With one, a plate that differs from the
// one at entry is a new plate of this vehicle, another vehicle or a mistake, and the user says
// which.
void Tworkform_frm::eb_lic_plate_numExit(QLineEdit *sender)
{
    // Not every line edit carries the behaviour class, so a failed cast simply means that the
    // field is not soft-disabled.
    const auto *behavior = dynamic_cast<const TZControlBehavior *>(sender);
    if (!sender->isEnabled() || (behavior && behavior->SoftDisabled()) || focusWidget() == BitBtn5 ||
        m_state.loading)
        return;
    const QString plate = eb_lic_plate_num->text();
    if (m_state.carId == 0 && !plate.trimmed().isEmpty()) {
        VehicleSearch(sender);
        return;
    }
    if (plate == m_state.plateAtEntry || m_state.carId == 0)
        return;
    // The plate of a known vehicle changed: the same vehicle with a new plate, or another one.
    const int answer =
        m_state.plateAtEntry.trimmed().isEmpty()
            ? 6
            : BigQuestionText(this, WfText(1012019, "A jármű rendszáma megváltozott. Mi történt?"), QString(),
                              QString(), true, false, false, WfText(1012020, "Ugyanaz a jármű, új rendszám"),
                              WfText(1012021, "Másik jármű"), WfText(1000149, "&Mégsem"), 6, 7, 2, 3);
    // 6 is the same vehicle with a new plate, 7 another vehicle, anything else a cancel. A vehicle
    // that had no plate gets 6 without the question, since nothing is being replaced.
    if (answer == 6) {
        m_state.loading = true;
        WfDm()->CheckVehicleUnique(m_state.carId, eb_lic_plate_num, nullptr);
        m_state.loading = false;
    } else if (answer == 7) {
        // Zeroed so that the old vehicle is no longer the current one during the search;
        // VehicleSearch puts the stored one back if nothing is chosen.
        m_state.carId = 0;
        VehicleSearch(sender);
    } else {
        m_state.loading = true;
        // The old plate returns under the loading flag, or putting it back would itself count as
        // an edit of the vehicle.
        eb_lic_plate_num->setText(m_state.plateAtEntry);
        m_state.loading = false;
        eb_lic_plate_num->setFocus();
    }
}

// Serves both the odometer and the engine hours field, each measured against its own reading at
// opening.
void Tworkform_frm::ce_kmnoExit(TZCustomNumEdit *edit)
{
    if (m_state.loading || !edit->isEnabled())
        return;
    // A reading below the last one is asked about; the OK it interrupted runs after Yes.
    const int last = edit == ce_kmno ? m_state.odometerAtOpening : m_state.engineHoursAtOpening;
    // An equal reading passes: with 52000 at opening, 52000 is accepted and 51999 is asked about.
    if (edit->Value() >= last)
        return;
    if (!WfAskYesNo(WfText(1012075, "A megadott érték kisebb az utolsó leolvasott értéknél! Biztosan helyes?"))) {
        // After a No the method ends here, so an OK that was pressed does not save the doubtful
        // reading.
        edit->setFocus();
        return;
    }
    // The OK that moved the focus here saves on its own once this exit returns.
    if (focusWidget() == b_ok1 && !m_state.leavingField)
        b_ok1Click();
}

void Tworkform_frm::ce_km_after_repairExit()
{
    // The limit is the arrival reading as it stands in the window now, not the one from the
    // register: with 52010 on arrival, 52009 is refused and 52010 passes.
    if (!m_state.loading)
        WfRefuseBelow(ce_km_after_repair, ce_kmno->Value(),
                      WfText(1012008, "A javítás utáni km óra állás nem lehet kisebb a beérkezéskorinál!"));
}

void Tworkform_frm::ce_engine_endExit()
{
    // Same rule as for the odometer, with the engine hours on arrival as the limit.
    if (!m_state.loading)
        WfRefuseBelow(ce_engine_end, ce_engine_hours->Value(),
                      WfText(9944001, "Az átadáskori üzemóra nem lehet kisebb a beérkezéskorinál!"));
}

// Shared by the plate and the own order number; ownOrderField tells that the latter changed, which
// makes own_ord_nExit check it.
void Tworkform_frm::eb_lic_plate_numChange(bool ownOrderField)
{
    if (!m_state.loading && m_state.carId != 0) {
        m_state.vehicleChanged = true;
        if (ownOrderField)
            m_state.ownOrderNumberChanged = true;
    }
    // Worked out during loading too, since the required marks depend on what the fields hold and
    // not on who wrote it.
    const bool ownOrder = !own_ord_n->text().trimmed().isEmpty();
    // The payer may be left out only for an own order number without a plate. Number "1234" with
    // no plate frees it; adding a plate makes it required again.
    if (TZCustomRequiredField *payer = GetRequiredField(ce_payer))
        payer->SetRequired(!(ownOrder && eb_lic_plate_num->text().trimmed().isEmpty()));
    if (!ownOrder)
        return;
    // Fields without a required marker are passed over.
    for (QWidget *date : {static_cast<QWidget *>(de_firstinstall), static_cast<QWidget *>(de_carvalid),
                          static_cast<QWidget *>(de_greenvalid)})
        if (TZCustomRequiredField *marker = GetRequiredField(date))
            marker->SetRequired(false);
}
