// The used-vehicle card: closing and reopening a handed-over card, and the intake of a
// new vehicle from the search tab.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "shell/datamod.h"
#include "vehicles/intake/ucarcreate.h"
#include "vehiclesales/core/ucarstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace qiro::vehiclesales;

namespace {

// Moves a handed-over car between customer status 5 and its closed status 6, and hands a new car
// over to the intake dialog. Closing runs through a chain of gates: user group, saving the card,
// the stored status, a confirmation and, for closing alone, the required-field check. A gate that
// fails ends the handler before the status is written. The field check reads the editors on
// screen, so the stored record has to be shown in them first. After the write the sale page is
// rebuilt.
QString ucText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Gathers one entry per editor, lets CheckUcarRequiredFields sort the missing ones into required
// and recommended, and turns that into a yes or no for closing. A missing required field always
// refuses; missing recommended ones leave the decision to the user.
bool TfrmUcar::CheckUcarClosingRequiredFields()
{
    struct Field
    {
        QWidget *control;
        const char *label, *caption, *setting;
        bool empty;
    };
    const auto blank = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    const auto noDate = [](TZDateEdit *e) { return e->Date() == NoDate; };
    // The order matters: firstMissing comes back as an index into the checks list and is used on
    // this array, so both must keep the same sequence. The empty flags are taken here, once,
    // before a page or focus change.
    const Field fields[] = {
        {aLicensePlateNumber, "lbLicensePlateNumber", "Rendszám",
         "ucar_required_fields_closing_vhc_license_plate_number", blank(aLicensePlateNumber)},
        {aVinNumber, "lbVinNumber", "Alvázszám", "ucar_required_fields_closing_vhc_vin_number",
         blank(aVinNumber)},
        {aMotorSerialNumber, "lbMotorSerialNumber", "Motorszám",
         "ucar_required_fields_closing_vhc_motor_serial_number", blank(aMotorSerialNumber)},
        {aVehicleLicenceNumber, "lbVehicleLicenceNumber", "Forg.eng.szám",
         "ucar_required_fields_closing_vhc_vehicle_licence_number", blank(aVehicleLicenceNumber)},
        {ebVEHICLE_REGISTRATION_CARD_NUM, "lbVEHICLE_REGISTRATION_CARD_NUM", "Törzskönyvi szám",
         "ucar_required_fields_closing_vhc_vehicle_registration_card_num",
         blank(ebVEHICLE_REGISTRATION_CARD_NUM)},
        {aGreenCardNumber, "lbGreenCardNumber", "Zöldkártya szám",
         "ucar_required_fields_closing_vhc_green_card_number", blank(aGreenCardNumber)},
        {aFirstInstallDate, "lbFirstInstallDate", "Első üz.hely",
         "ucar_required_fields_closing_vhc_first_install_date", noDate(aFirstInstallDate)},
        {aVehicleLicenceValidityDate, "lbVehicleLicenceValidityDate", "Műszaki érv.",
         "ucar_required_fields_closing_vhc_vehicle_licence_validity_date",
         noDate(aVehicleLicenceValidityDate)},
        {aGreenCardValidityDate, "lbGreenCardValidityDate", "Zöldkártya érv.",
         "ucar_required_fields_closing_vhc_green_card_validity_date", noDate(aGreenCardValidityDate)},
        // An editor showing only its separators counts as empty.
        {dePRODUCT_DATE, "lbProductDate", "Gyártás év/hó", "ucar_required_fields_closing_vhc_product_date",
         dePRODUCT_DATE->text().remove(u'.').trimmed().isEmpty()},
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    QList<TUcarRequiredField> checks;
    for (const Field &f : fields) {
        TUcarRequiredField c;
        // The caption the user reads beside the field, as the language shows it.
        const auto *label = findChild<QLabel *>(QLatin1String(f.label));
        // The ampersand is the shortcut mark of a label and would look odd in the message list.
        // Without such a label on the form the built-in caption is used.
        c.caption = (label ? label->text() : ucText(0, f.caption)).remove(u'&');
        c.level = dm ? dm->GetSysParamInt(QLatin1String(f.setting)) : 0;
        // The vehicle page's fields count whether or not their page is the one in front.
        c.visible = !f.control->isHidden();
        c.empty = f.empty;
        checks << c;
    }
    const TUcarRequiredFieldsResult r = CheckUcarRequiredFields(checks);
    // The user is taken to the vehicle page and the first missing field before the message
    // appears. A disabled editor cannot take the focus, so then just the page changes.
    if (r.firstMissing >= 0 && isVisible()) {
        QWidget *first = fields[r.firstMissing].control;
        setPage(PageShow);
        PageControll_Car_Datas->setCurrentWidget(gPageCar);
        if (first->isEnabled())
            first->setFocus();
    }
    // Required fields are reported first and end the check, so recommended ones are not mentioned
    // while a required one is missing.
    if (!r.required.isEmpty()) {
        AppMessageDlg(FormatB(ucText(4000687, "FIGYELEM! Az alább felsorolt kötelelző mező(k) nincsnek megadva:%b%b%s"
                                              "%b%bFelírás nem lehetséges!"),
                              {r.required.join(u'\n')}),
                      mtWarning, mbOK);
        return false;
    }
    if (!r.recommended.isEmpty())
        return AppMessageDlg(FormatB(ucText(4000688, "FIGYELEM! Az alább felsorolt ajánlott mező(k) nincsnek megadva:"
                                                     "%b%b%s%b%bEnnek ellenére folytatja a műveletet?"),
                                     {r.recommended.join(u'\n')}),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    return true;
}

void TfrmUcar::btnClosingClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!dm->UserHasCustype(dm->LoggedUserData().id, 13, false)) {
        QString group;
        dm->GetCustypeName(13, group);
        AppMessageDlg(AdvFormat(ucText(2205686, "Karton lezárását / visszanyitását csak \"%s\" dolgozói csoportba "
                                                "tartozó felhasználó kezdeményezheti!"),
                                {group}),
                      mtWarning, mbOK);
        return;
    }
    // A failed save stops here, so the status is never judged or changed over unsaved edits.
    if (!SaveUsedVehicleCard(false))
        return;
    // The required fields are read from the vehicle page as stored.
    ShowUsedVehicleRecord();
    const int status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    if (status != 5 && status != 6) {
        AppMessageDlg(ucText(2204665, "Csak \"Átadott\" állapotú gépkocsi zárható le!"), mtWarning, mbOK);
        return;
    }
    // The same button works both ways: a car at 5 goes to 6, a car at 6 goes back to 5.
    const bool closing = status == 5;
    if (AppMessageDlg(closing ? ucText(2204663, "Valóban lezárja a kiválasztott gépkocsit?")
                              : ucText(2204664, "Valóban visszanyitja a kiválasztott gépkocsit?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Reopening needs no registration data.
    if (closing && !CheckUcarClosingRequiredFields())
        return;
    // The id is taken from the search row while the status came from the record, so both must
    // stand on the same car.
    SetUcarCustomerStatus(closing ? 6 : 5, SearchValue(QStringLiteral("BASIC_DATA_ID")).toString());
    // The sale page follows the new status at once: what a closed card allows, its captions.
    Show_Page_Sale();
    for (QWidget *p : {PageCarSendToSite, PageCarRequest})
        PageControlMain->setTabVisible(PageControlMain->indexOf(p), false);
}

void TfrmUcar::btnNewClick()
{
    if (!btnNew->isEnabled())
        return;
    // The vehicle page keeps no item lists of its own: the intake loads its suggestions.
    QString basicDataId, ownOrderNumber;
    // A cancelled or failed intake leaves the search box as it was. On success the new order
    // number is filled in as a filter; this handler starts no search itself.
    if (!CreateUsedVehicle(basicDataId, ownOrderNumber, false))
        return;
    eOwnOrderNumber_Search->setText(ownOrderNumber);
}
