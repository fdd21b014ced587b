// The hand-over of an invoiced vehicle to its customer on the deal card and its take-back:
// the checks, the hand-over date, the certificate from the office template, the state set
// by the server and the callback task after the hand-over.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "crm/nameday.h"
#include "crm/taskcalendar.h"
#include "documents/dot/dotdm.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/register/nextrevision.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

using namespace ncarload;

namespace {

// The change positions the hand-over writes.
constexpr int kReleaseDatePosition = 20, kReportingDatePosition = 21, kFactoryStatusPosition = 24,
              kStorageCodePosition = 25, kStorageLocatorPosition = 26, kStockTypePosition = 46;

// Reads a system parameter as a yes/no switch. Without a data module it answers false, so the
// options asked for through it count as switched off.
bool hoFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

} // namespace

// Asks for the next revision date when the system parameter demands it and returns whether the
// step may go on. With the parameter off it returns true without opening the dialog; a cancelled
// dialog, an invalid date or a day that is not in the future gives the warning and false.
bool TfrmNcar::CheckNextRevisionDate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !hoFlag("vhc_next_revision_required"))
        return true;
    int carId = GetActCarId();
    QDate date;
    QString name, memo;
    const bool confirmed = EditNextRevision(carId, date, name, true, true, ebLicPlateNumber->text(), memo);
    // Today is no later than now: only a coming day counts.
    if (confirmed && date.isValid() && QDateTime(date, QTime()) > dm->GetServerDateTime())
        return true;
    AppMessageDlg(GetLangText(2002682, QStringLiteral("Nem adta meg a következő revízió dátumot !")), mtWarning, mbOK);
    return false;
}

// Demands a driver only when the parameter is on and the deal has a customer: a customer id of 0
// passes, and so does any driver id other than 0.
bool TfrmNcar::CheckDriverGiven()
{
    if (!hoFlag("ncar_driver_customer_is_mandatory") || ceCustomer->CustomValue().toInt() == 0 ||
        cmbe_driver_customer->CustomValue().toInt() != 0)
        return true;
    // The page comes to the front before the focus is set, because a widget on a hidden page can't
    // take the keyboard focus at once.
    ShowSalePage(ts_financing);
    cmbe_driver_customer->setFocus();
    AppMessageDlg(GetLangText(4300571, QStringLiteral("Figyelem! Az átadáshoz szükséges a jármű vezetőjének megadása!")),
                  mtWarning, mbOK);
    return false;
}

// Builds the certificate for the deal under the cursor. The return value decides whether the
// caller goes on to record the new state, and only a generator result of 0 counts as failure.
bool TfrmNcar::PrintReleaseCertificate()
{
    // Only the exact value "used" selects the ucar template and its output parameter; an empty or
    // different flag takes the ncar pair.
    const bool used = nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    TNcarTemplateDocument request;
    request.basicDataId = SelectedBasicDataId();
    request.templateCode = used ? QStringLiteral("ucar_release_certificate") : QStringLiteral("ncar_release_certificate");
    request.title = GetLangText(2204265, QStringLiteral("Átadás-átvételi jegyzőkönyv"));
    request.output = hoFlag(used ? "ucar_dot_sheet_release" : "ncar_dot_sheet_release") ? 1 : 0;
    const int result = TVehicleSalesServices::GenerateNcarTemplateDocument(request);
    // A generator that is only missing here has said so; the hand-over is still recorded.
    if (result != 0)
        return true;
    AppMessageDlg(GetLangText(2204705, QStringLiteral("Sablon generálás sikertelen.")), mtWarning, mbOK);
    return false;
}

bool TfrmNcar::SetDealCustomerStatus(int state)
{
    return UpdateNcarCustomerStatus(SelectedBasicDataId(), state);
}

// Runs the hand-over or its take-back from the same button; the stored deal state decides which.
// The checks come before the state is read, so they apply to both directions.
void TfrmNcar::btn_release_certificateClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (FCardMode != u'0' && FCardMode != u'1') {
        AppMessageDlg(GetLangText(2204719, QStringLiteral("Csak saját telephelyű jármű adatai módosítható!")), mtWarning,
                      mbOK);
        return;
    }
    const QString order = nsValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    if (!TVehicleSalesServices::CheckOpenWorkOrders(this, 1, 2, order, SelectedBasicDataId()))
        return;
    CheckInvoicedFcjAccessories(order);
    if (!CheckNextRevisionDate() || !CheckDriverGiven())
        return;
    const int state = StoredDealState();
    // The purchase mode control may be absent, in which case the deal is not treated as
    // consignment and state 3 is refused below.
    const bool consignment = aBeszerzesModja && aBeszerzesModja->ItemIndex() == 1;
    if (state != 4 && state != 5 && !(consignment && state == 3)) {
        AppMessageDlg(GetLangText(2204709, QStringLiteral("Csak \"Számlázott\" állapotú gépkocsi esetén lehet "
                                                          "Átadás-átvételi jegyzőkönyvet készíteni!")),
                      mtWarning, mbOK);
        return;
    }
    // A consignment vehicle still contracted passes the state check and is taken back.
    const bool making = state == 4;
    // State 4 is handed over and becomes 5. State 5 goes back to 4, and a consignment deal in
    // state 3 also ends in 4.
    const int target = making ? 5 : 4;
    if (AppMessageDlg(making ? GetLangText(2204707, QStringLiteral("Valóban elkészíti az Átadás-átvételi "
                                                                   "jegyzőkönyvet?"))
                             : GetLangText(2204708, QStringLiteral("Valóban törli az Átadás-átvételi jegyzőkönyvet?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Stays true for a take-back, for an unticked certificate box and when Word is not installed;
    // only a failed certificate generation clears it and skips the state change.
    bool record = true;
    if (making) {
        if (dm->CurrentBrandName().contains(QLatin1String("Mercedes"), Qt::CaseInsensitive))
            chk_welcome_package->setChecked(true);
        // The dialog starts from the date already on the card, or from the server's day when there
        // is none. Cancelling it leaves the method before any date is written.
        QDate date = deRELEASE_DATE_SALES->Date() != NoDate ? qiro::ToQDate(deRELEASE_DATE_SALES->Date())
                                                           : dm->GetServerDateTime().date();
        if (!AskGoToDate(this, date, GetLangText(2205284, QStringLiteral("Átadás dátuma"))))
            return;
        const TDateTime chosen = qiro::ToDateTime(QDateTime(date, QTime()));
        // This field is looked up by object name and may be missing, so the pointer is tested;
        // deRELEASE_DATE_SALES is set in any case.
        if (auto *release = findChild<TZDateEdit *>(QStringLiteral("deRELEASE_DATE")))
            release->SetDate(chosen);
        deRELEASE_DATE_SALES->SetDate(chosen);
        MarkFieldChanged(kReleaseDatePosition);
        if (hoFlag("update_reporting_date_at_release")) {
            if (auto *reporting = findChild<TZDateEdit *>(QStringLiteral("deREPORTING_DATE")))
                reporting->SetDate(chosen);
            MarkFieldChanged(kReportingDatePosition);
        }
        // The date is saved before the data sets are loaded again and the certificate is made. A
        // failed save ends the step here, with the deal state untouched.
        if (!SaveCardChanges())
            return;
        FReloadDeal = true;
        LoadDealDataSets();
        QApplication::processEvents();
        if (cbGenerateDotReleaseCertificate->isChecked()) {
            if (DotWordProcessorInstalled())
                record = PrintReleaseCertificate();
            else
                AppMessageDlg(GetLangText(1008150, QStringLiteral("Word nincs telepítve. Nyomtatás nem lehetséges.")),
                              mtWarning, mbOK);
        }
    }
    if (record) {
        if (making) {
            // A parameter of 0 or less leaves the factory status as it is.
            const int released = dm->GetSysParamInt(QStringLiteral("ncar_def_fstatus_released"));
            if (released > 0) {
                NcarSetLookupKey(dblcmbFactoryStatus, released);
                MarkFieldChanged(kFactoryStatusPosition);
            }
            if (hoFlag("ncar_delete_locator_datas_after_release")) {
                // Fields not present on the card are skipped, but both storage positions are
                // marked either way.
                for (const char *name : {"aTarolasiLokator", "aTarolasiLokator2", "atarolasikod"})
                    if (auto *edit = findChild<QLineEdit *>(QLatin1String(name)))
                        edit->clear();
                MarkFieldChanged(kStorageLocatorPosition);
                MarkFieldChanged(kStorageCodePosition);
            }
        }
        // The state goes to the server through its own call, then the card's marked fields are
        // saved and the card is reloaded. Any further field change belongs before SaveCardChanges,
        // or this save won't include it.
        SetDealCustomerStatus(target);
        MarkFieldChanged(kStockTypePosition);
        SaveCardChanges();
        ReloadDealCard();
    }
    // The parameter is both switch and interval: 0 or less asks nothing, while 14 offers a task
    // and passes 14 as its day count. A take-back never offers one.
    const int days = dm->GetSysParamInt(QStringLiteral("callback_after_newcar"));
    if (making && days > 0 &&
        AppMessageDlg(GetLangText(2102670, QStringLiteral("Kíván-e \"Átadás utáni visszahívás\" feladatot "
                                                          "létrehozni?")),
                      mtConfirmation, mbYes | mbNo) == mrYes) {
        int typeId = 0;
        QString typeName;
        dm->GetTaskTypeIdName(typeId, typeName, QStringLiteral("VHC_RELEASE_CALLBACK"), QString());
        CreateCallbackTask(typeName, typeName, ceCustomer->text(), mCustomer ? mCustomer->toPlainText() : QString(),
                           order, ebLicPlateNumber->text(), QString(), typeId, ceCustomer->CustomValue().toInt(), 0,
                           0, days);
    }
}
