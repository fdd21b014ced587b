// The deal's status commands: closing and reopening a handed-over deal (employee group 12
// and the closing's required fields), suspending and resuming, deleting with a reason and
// undeleting, handing the vehicle to another dealer and taking it back, and copying a deal
// as a new order. Each refusal is a message and writes nothing.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// Changes a deal's status number and generates its contract documents. The status commands refuse
// first (site, right or group, current state), then ask, then write through
// UpdateDealCustomerStatus. Suspending and deleting take the state from the selected search row
// and rerun the search afterwards; closing and the hand-over to another dealer save the card, read
// StoredDealState and reload the card. The moves are 0 to 90 or 99 and back, 5 to 6 and back, and
// 0, 4 or 5 to 100 and back to one of them.
QString saText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Stays empty when there is no data module.
QString saStatusName(int status)
{
    QString name;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QStringLiteral("ncar_customer_status"), status, 0, QString(), false, name);
    return name;
}

// Modes 0 and 1 count as the own site; any other mode makes the callers refuse, apart from the
// exceptions they test themselves.
bool saOwnSiteMode(QChar mode)
{
    return mode == u'0' || mode == u'1';
}

void saRefuseOtherSite()
{
    AppMessageDlg(saText(2204719, "Csak saját telephelyű jármű adatai módosítható!"), mtWarning, mbOK);
}

// True for Yes alone, so any other way out of the dialog counts as a refusal. The args fill the
// placeholders of the translated text.
bool saAsk(int id, const char *text, const QVariantList &args = {})
{
    return AppMessageDlg(AdvFormat(saText(id, text), args), mtConfirmation, mbYes | mbNo) == mrYes;
}

// The delete reason of a deal, read and written at once (the change is the local one).
QString saDeleteReason(const QString &dealKey)
{
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql({QStringLiteral("select delete_reason_memo from vehicle_order where basic_data_id = :pid")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pid"), dealKey);
    q.Open();
    // A deal without a row reads as an empty reason, the same as one that has none, and the
    // restore in btnDeleteClick treats both alike.
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// A null variant clears the column, which is why the reason is not taken as a QString.
void saWriteDeleteReason(const QString &dealKey, const QVariant &reason)
{
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    // The block commits by itself, so the reason is already permanent when the status change
    // follows. Nothing can roll it back; a failed deletion has to write the old value again.
    q.SetSql({QStringLiteral("begin update vehicle_order set delete_reason_memo = :pdelete_reason_memo, "
                             "CHANGED_BY_SYNC = null where basic_data_id = :pid; commit; end;")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pdelete_reason_memo"), reason);
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pid"), dealKey);
    q.ExecSQL();
}

} // namespace

// The captions show what a press would do to the selected deal. At state 90 the suspend button
// gets the arrow text 2204717 while delete keeps its plain one; at 99 it is the other way round.
void TfrmNcar::UpdateStatusButtonCaptions()
{
    const int state = SelectedText("CUSTOMER_STATUS").toInt();
    // Without a selected row neither flag may be set, so both buttons fall back to their plain
    // captions.
    const bool suspended = !FNoSearchRow && state == 90, deleted = !FNoSearchRow && state == 99;
    btnSuspend->setText(suspended ? saText(2204717, "Felfü&ggesztés <--") : saText(1010305, "Felfü&ggesztés"));
    // The text id is kept in step with the caption, so whatever reads the property finds the id of
    // the text on show.
    btnSuspend->setProperty("LangTextId", suspended ? 2204717 : 1010305);
    btnDelete->setText(deleted ? saText(2204718, "&Törlés <--") : saText(1008352, "&Törlés"));
    btnDelete->setProperty("LangTextId", deleted ? 2204718 : 1008352);
}

void TfrmNcar::WriteDealDeleteReason(const QString &reason)
{
    saWriteDeleteReason(SelectedBasicDataId(), reason);
}

// False means the status was not changed; deleting, closing and the hand-over to another dealer
// depend on that to undo or stop. The arguments are in the opposite order to those of
// UpdateNcarCustomerStatus.
bool TfrmNcar::UpdateDealCustomerStatus(int state, const QString &dealKey)
{
    return UpdateNcarCustomerStatus(dealKey, state);
}

// One button for both directions: state 0 goes to 90 and 90 goes back to 0. Other states are
// refused before the question is asked.
void TfrmNcar::btnSuspendClick()
{
    if (FNoSearchRow || !btnSuspend->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // A multi-site installation may change deals of other sites here, so the card mode matters
    // only without it.
    if (!dm->IsMultiSite() && !saOwnSiteMode(FCardMode))
        return saRefuseOtherSite();
    // Suspending hangs on the same right as deleting.
    if (!dm->CheckRight(QStringLiteral("ncar_func_order_delete")))
        return;
    // Text that is not a number, an empty one included, reads as 0 and so passes as a free deal.
    const int state = SelectedText("CUSTOMER_STATUS").toInt();
    if (state != 0 && state != 90) {
        AppMessageDlg(saText(1008639, "Csak szabad állapotú gépkocsi függeszthető fel!"), mtWarning, mbOK);
        return;
    }
    const bool suspend = state == 0;
    if (!(suspend ? saAsk(1008638, "Valóban felfüggeszti a kiválasztott gépkocsit?")
                  : saAsk(2204715, "Valóban visszavonja a kiválasztott gépkocsi felfüggesztését?")))
        return;
    UpdateDealCustomerStatus(suspend ? 90 : 0, SelectedBasicDataId());
    // Runs whether or not the write succeeded, so the list shows the state the deal really has.
    btn_searchClick();
}

// State 99 takes the short way back to 0. State 0 needs a reason, its minimum length and a
// confirmation before anything is written, so cancelling at any step leaves the deal untouched.
void TfrmNcar::btnDeleteClick()
{
    if (FNoSearchRow || !btnDelete->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!dm->IsMultiSite() && !saOwnSiteMode(FCardMode))
        return saRefuseOtherSite();
    if (!dm->CheckRight(QStringLiteral("ncar_func_order_delete")))
        return;
    const int state = SelectedText("CUSTOMER_STATUS").toInt();
    if (state != 0 && state != 99) {
        AppMessageDlg(saText(1008066, "Csak szabad állapotú gépkocsi törölhető!"), mtWarning, mbOK);
        return;
    }
    // Taken once, so that the reason, the status and a possible restore go to the same deal.
    const QString dealKey = SelectedBasicDataId();
    if (state == 99) {
        // Undeleting keeps the reason the deal was deleted for.
        if (!saAsk(2204716, "Valóban visszavonja a kiválasztott gépkocsi törlését?"))
            return;
        UpdateDealCustomerStatus(0, dealKey);
        btn_searchClick();
        return;
    }
    const QString prompt = saText(4300437, "Törlés megjegyés");
    bool ok = false;
    const QString reason =
        QInputDialog::getText(this, saText(4300438, "Kérem adja meg a törlés okát!"), prompt, QLineEdit::Normal,
                              QString(), &ok)
            .trimmed();
    // ok tells Cancel, which ends quietly, from an empty text confirmed with OK, which gets the
    // length message below.
    if (!ok)
        return;
    constexpr int kMinimalReason = 10;
    // Counted after trimming: "Nem kell  " is 10 characters as typed but 8 here, so it is refused.
    if (reason.size() < kMinimalReason) {
        AppMessageDlg(AdvFormat(saText(4300439, "\"%s\" minimális hossza: %d karakter!"), {prompt, kMinimalReason}),
                      mtWarning, mbOK);
        return;
    }
    if (!saAsk(1008065, "Valóban törli a kiválasztott gépkocsit?"))
        return;
    // The reason stands only on a deal that is deleted: a refused deletion puts the
    // previous one back.
    const QString previous = saDeleteReason(dealKey);
    // The old reason has to be read before this line, which overwrites and commits it.
    WriteDealDeleteReason(reason);
    // An empty previous reason goes back as a typed null, not as an empty text. The helper is
    // called directly because WriteDealDeleteReason takes a QString and cannot pass a null.
    if (!UpdateDealCustomerStatus(99, dealKey))
        saWriteDeleteReason(dealKey, previous.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(previous));
    btn_searchClick();
}

// Writes nothing itself; it checks the make and the site, then opens the new order from the
// selected deal.
void TfrmNcar::btnCopyAsNewClick()
{
    if (FNoSearchRow || !btnCopyAsNew->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // A new vehicle of another make than the main window's only where the settings allow.
    const QString brand = SelectedText("BRAND").toUpper();
    // Refuses only when all the conditions hold: a new vehicle, a known make, a different make in
    // the main window, no "UC" in that one, and the multi-brand setting off. A new "AAA" under
    // main window make "BBB" is refused, while a used one or one without a make passes. Both makes
    // are put in upper case, so spelling differences of that kind do not count.
    if (SelectedText("NEW_USED_FLAG") == u"new" && !brand.isEmpty() && brand != dm->CurrentBrandName().toUpper() &&
        !dm->CurrentBrandName().toUpper().contains(QStringLiteral("UC")) &&
        !dm->GetSysParamFlag(QStringLiteral("ncar_vehicle_multibrand_sales"))) {
        AppMessageDlg(AdvFormat(saText(4000019, "A művelet nem hajtható végre, mivel a kiválasztott jármű (%s) és a "
                                                "főablakban kiválasztott \"Márka\" (%s) nem egyezik!"),
                                {SelectedText("BRAND"), dm->CurrentBrandName()}),
                      mtWarning, mbOK);
        return;
    }
    // A deal of another site can still be copied when its IMPORTER_INDICATOR is filled.
    if (!saOwnSiteMode(FCardMode) && SelectedText("IMPORTER_INDICATOR").isEmpty())
        return saRefuseOtherSite();
    TVehicleSalesServices::OpenNcarOrderForDeal(this, SelectedBasicDataId(), false, true, true);
}

// Returns true when closing may go on. Each field's setting decides whether it is looked at, and
// the findings end in two lists: a missing required field stops the closing, a missing recommended
// one leaves it to the user.
bool TfrmNcar::CheckClosingRequiredFields()
{
    // Controls are found by object name, so renaming one without changing the table below silently
    // drops its check.
    const auto edit = [this](const char *name) { return findChild<QWidget *>(QLatin1String(name)); };
    const struct
    {
        const char *control;
        int captionId;
        const char *caption;
        const char *setting;
    } fields[] = {
        {"ebFactoryOrderNumber", 1006075, "Gyári rendelésszám", "ncar_required_fields_closing_factory_order_number"},
        {"ebLicPlateNumber", 2200120, "Rendszám", "ncar_required_fields_closing_vhc_license_plate_number"},
        {"ebVIN", 1004250, "Alvázszám", "ncar_required_fields_closing_vhc_vin_number"},
        {"ebMotorSerialNumber", 1004066, "Motorszám", "ncar_required_fields_closing_vhc_motor_serial_number"},
        {"ebVEHICLE_LICENCE_NUMBER", 0, "Forgalmi engedély száma",
         "ncar_required_fields_closing_vhc_vehicle_licence_number"},
        {"ebVEHICLE_REGISTRATION_CARD_NUM", 0, "Törzskönyv száma",
         "ncar_required_fields_closing_vhc_vehicle_registration_card_num"},
        {"deFIRST_REGISTRATION_DATE", 0, "Első forgalomba helyezés", "ncar_required_fields_closing_vhc_first_install_date"},
        {"deMOT_VALIDITY_DATE", 0, "Műszaki érvényes", "ncar_required_fields_closing_vhc_vehicle_licence_validity_date"},
        {"ebGREEN_CARD_NUMBER", 0, "Zöldkártya száma", "ncar_required_fields_closing_vhc_green_card_number"},
        {"deGREEN_CARD_VALIDITY_DATE", 0, "Zöldkártya érvényes",
         "ncar_required_fields_closing_vhc_green_card_validity_date"},
        {"dePRODUCT_DATE", 0, "Gyártási dátum", "ncar_required_fields_closing_vhc_product_date"},
    };
    // Filled by CheckRequiredValue during the loop and read after it, so the user gets one message
    // for all the fields instead of one per field.
    QStringList recommended, required;
    QList<QWidget *> focus;
    for (const auto &f : fields) {
        QWidget *control = edit(f.control);
        if (!control)
            continue;
        QVariant value;
        // Dates are tested before plain line edits, and NoDate becomes an invalid variant so that
        // it counts as missing. For the product date, "2015.  .  " leaves "2015" and is filled,
        // while "    .  .  " leaves nothing.
        if (auto *date = qobject_cast<TZDateEdit *>(control)) {
            // The product date may be a year alone: empty when nothing but the points is left.
            if (QByteArray(f.control) == "dePRODUCT_DATE")
                value = date->text().remove(u'.').trimmed();
            else
                value = date->Date() == NoDate ? QVariant() : QVariant(date->Date());
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            value = line->text().trimmed();
        }
        // Fields the installation hides are not asked for; a page not in front hides nothing.
        if (isVisible() && !ShownOnItsWindow(control))
            continue;
        // A setting other than 2 or 3 asks nothing.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a data module the level is 0, so the field is skipped.
        const int level = dm ? dm->GetSysParamInt(QLatin1String(f.setting)) : 0;
        if (level != 2 && level != 3)
            continue;
        CheckRequiredValue(recommended, required, saText(f.captionId, f.caption), QLatin1String(f.setting), &focus,
                           control, value);
    }
    // The cursor is placed before the message, so the first listed field is ready once the dialog
    // closes. A hidden form or a disabled first control gets no jump.
    if (isVisible() && !focus.isEmpty() && focus.first()->isEnabled())
        GoToField(focus.first());
    // Required fields come first: while one is missing, the recommended ones are not mentioned at
    // all.
    if (!required.isEmpty()) {
        AppMessageDlg(FormatB(saText(4000687, "FIGYELEM! Az alább felsorolt kötelelző mező(k) nincsnek megadva:%b%b%s%b%b"
                                              "Felírás nem lehetséges!"),
                              {required.join(QStringLiteral("\n"))}),
                      mtWarning, mbOK);
        return false;
    }
    if (!recommended.isEmpty())
        return AppMessageDlg(FormatB(saText(4000688, "FIGYELEM! Az alább felsorolt ajánlott mező(k) nincsnek megadva:%b%b"
                                                     "%s%b%bEnnek ellenére folytatja a műveletet?"),
                                     {recommended.join(QStringLiteral("\n"))}),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    return true;
}

// Steps in order: site, employee group, save, stored state, question, required fields, then the
// writes. The save has to precede the state check and the field check, since both are meant for
// the card as stored.
void TfrmNcar::btnClosingClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!saOwnSiteMode(FCardMode))
        return saRefuseOtherSite();
    constexpr int kClosingGroup = 12;
    if (!dm->UserHasCustype(dm->LoggedUserData().id, kClosingGroup, false)) {
        QString group;
        dm->GetCustypeName(kClosingGroup, group);
        AppMessageDlg(AdvFormat(saText(2205686, "Karton lezárását / visszanyitását csak \"%s\" dolgozói csoportba "
                                                "tartozó felhasználó kezdeményezheti!"),
                                {group}),
                      mtWarning, mbOK);
        return;
    }
    // A refused save ends the command before any status is touched.
    if (!SaveCardChanges())
        return;
    const int state = StoredDealState();
    if (state != 5 && state != 6) {
        AppMessageDlg(saText(2204665, "Csak \"Átadott\" állapotú gépkocsi zárható le!"), mtWarning, mbOK);
        return;
    }
    // 5 is closed to 6 and 6 is reopened to 5.
    const int target = state == 5 ? 6 : 5;
    if (!(target == 6 ? saAsk(2204663, "Valóban lezárja a kiválasztott gépkocsit?")
                      : saAsk(2204664, "Valóban visszanyitja a kiválasztott gépkocsit?")))
        return;
    // Reopening asks for no fields; otherwise a closed deal with a gap could not be opened to fill
    // it.
    if (target == 6 && !CheckClosingRequiredFields())
        return;
    // The factory status the installation gives a closed or reopened vehicle.
    const int factoryStatus = dm->GetSysParamInt(
        target == 5 ? QStringLiteral("ncar_def_fstatus_released") : QStringLiteral("ncar_def_fstatus_closed"));
    // Kept before the combo changes, as the undo below needs the stored key.
    const QVariant storedFactoryStatus = dblcmbFactoryStatus->currentData();
    // With a setting of 0 or less the factory status stays as it is and the second save carries no
    // change of it.
    if (factoryStatus > 0) {
        NcarSetLookupKey(dblcmbFactoryStatus, factoryStatus);
        MarkFieldChanged(24);
    }
    // The status and the save that follows it stand or fall together: the card was saved
    // above, so undoing the factory status leaves it as stored, and a refused save puts
    // the deal's status back.
    const auto undoFactoryStatus = [&] {
        NcarSetLookupKey(dblcmbFactoryStatus, storedFactoryStatus);
        ResetFieldChanges();
    };
    const QString dealKey = SelectedBasicDataId();
    // Here nothing has been written yet, so putting the combo back is enough.
    if (!UpdateDealCustomerStatus(target, dealKey))
        return undoFactoryStatus();
    if (!SaveCardChanges()) {
        // The status is already stored at this point. Closing from 5 wrote 6, so a refused save
        // writes 5 again before the combo is put back.
        UpdateDealCustomerStatus(state, dealKey);
        return undoFactoryStatus();
    }
    // Has to come before the reload, which would otherwise have no mark to go by.
    MarkForReload();
    ReloadDealCard();
}

// A toggle around state 100. Unlike suspending and deleting, it insists on the own site even in a
// multi-site installation.
void TfrmNcar::btnSendToOtherDealerClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!saOwnSiteMode(FCardMode))
        return saRefuseOtherSite();
    if (!SaveCardChanges())
        return;
    const int state = StoredDealState();
    int target = 0;
    if (state == 0 || state == 4 || state == 5) {
        if (!saAsk(2204713, "Valóban beállítja \"Más dealernek átadott\" státuszba a kiválasztott gépkocsit?"))
            return;
        target = 100;
    } else if (state == 100) {
        // Back to free unless the deal was invoiced: then handed over when it has a hand-over date.
        const TZDateEdit *released = findChild<TZDateEdit *>(QStringLiteral("deRELEASE_DATE"));
        // Below 8 the target stays 0. From 8 upwards it is 5 with a release date and 4 without
        // one, or when the date control is not found. The question names the resulting status, so
        // the user sees which one was picked.
        if (CanModify >= 8)
            target = released && const_cast<TZDateEdit *>(released)->Date() != NoDate ? 5 : 4;
        if (!saAsk(2204714, "Valóban visszaállítja \"Más dealernek átadott\" státuszból \"%s\" státuszba a kiválasztott "
                            "gépkocsit?",
                   {saStatusName(target)}))
            return;
    } else {
        // The names of the three allowed states come from the language table, so the message
        // matches the captions shown elsewhere.
        AppMessageDlg(AdvFormat(saText(2204712, "Csak \"%s\" állapotú gépkocsi adható át más dealernek!"),
                                {QStringList{saStatusName(0), saStatusName(4), saStatusName(5)}.join(QStringLiteral(", "))}),
                      mtWarning, mbOK);
        return;
    }
    // A refused write has said why; the card stays as the user sees it.
    if (!UpdateDealCustomerStatus(target, SelectedBasicDataId()))
        return;
    MarkForReload();
    ReloadDealCard();
}

// Saving and reloading come first so that the contract is made from stored data, and the key is
// read after the reload.
void TfrmNcar::BtnSzerzodesClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !SaveCardChanges())
        return;
    ReloadDealCard();
    TNcarTemplateDocument document;
    document.basicDataId = SelectedBasicDataId();
    // Margin VAT needs both the installation's setting and the ticked box; with either missing the
    // ordinary template is used.
    const bool marginVat =
        dm->GetSysParamFlag(QStringLiteral("ucar_contract_sub_sale_diftax_enabled")) && cbKulTax->isChecked();
    document.templateCode =
        marginVat ? QStringLiteral("ucar_contract_sub_sale_diftax") : QStringLiteral("ucar_contract_sub_sale");
    document.title = saText(0, "Adásvteli szerződés");
    document.output = dm->GetSysParamFlag(QStringLiteral("ucar_dot_sheet_ucar_contract_sub")) ? 1 : 0;
    // A document that was not generated leaves the card as just reloaded.
    if (TVehicleSalesServices::GenerateNcarTemplateDocument(document))
        ReloadDealCard();
}

// Reloads the card whatever the generation returned, unlike the contract above.
void TfrmNcar::btn_ucar_acceptance_certificateClick()
{
    if (!SaveCardChanges())
        return;
    TNcarTemplateDocument document;
    document.basicDataId = SelectedBasicDataId();
    document.templateCode = QStringLiteral("ucar_acceptance_certificate");
    document.title = saText(0, "Átvételi jegyzőkönyv");
    TVehicleSalesServices::GenerateNcarTemplateDocument(document);
    ReloadDealCard();
}
