// The used-vehicle card: change marks, the save of the marked positions, the record lock
// and the page changes.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

#include <optional>

using namespace qiro::masterdata;
using namespace qiro::vehiclesales;

namespace {

// The literals hold accented Hungarian letters, so they are decoded as UTF-8 before they go to
// GetLangText together with the text id.
QString usText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Turns the editor's NoDate into a null QDate, so callers can test for a missing date with
// isValid(), as carRawValues does for the product date.
QDate usDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

// Returns -1 when nothing is selected. The data of an empty selection would convert to 0, and 0 is
// a real key here: vehicle class 0 decides the stock type.
int usKey(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

// Forgets the pending changes without writing them. It runs after a successful save and wherever
// changes are discarded; the OK button goes off with the marks, because it has nothing left to
// save.
void TfrmUcar::fillmodestr()
{
    gl_modestr.Clear();
    aButtonOK->setEnabled(false);
}

// The mark is recorded in every site mode, but the OK button is enabled only in modes 0, 1 and 2.
// In another mode a change still counts in CountModifiedFields and can be saved through a page
// change or on closing.
void TfrmUcar::set_gl_modestr(int number)
{
    gl_modestr.Mark(number);
    if (gl_site_mode == u'0' || gl_site_mode == u'1' || gl_site_mode == u'2')
        aButtonOK->setEnabled(true);
}

// Besides returning the sum, this refreshes gl_count_basic and gl_count_car. SaveUsedVehicleCard
// reads both later to decide which update to run, so it must call this first.
int TfrmUcar::CountModifiedFields()
{
    gl_count_basic = gl_modestr.BasicCount();
    gl_count_car = gl_modestr.CarCount();
    return gl_count_basic + gl_count_car;
}

// Ties each editor to the numbers it marks. Numbers below 100 match the keys of basicRawValues,
// those from 566 to 605 are the keys of carRawValues plus 500, and 1006 and 1007 stand for keys
// 106 and 107, which occur in both maps. The mileage editor, for example, marks 2 and 602 because
// it feeds basic key 2 and car key 102. A new field needs its mark here and the matching key in
// the raw values.
void TfrmUcar::wireChangeMarks()
{
    // Each handler marks its fixed numbers unless the card is filling itself.
    const auto marks = [this](std::initializer_list<int> numbers) {
        // The numbers are copied into a list because the array behind an initializer_list ends
        // with the wiring call, while the handler lives as long as the connection.
        const QList<int> list(numbers);
        return [this, list] {
            // Tested at each signal, not at wiring time: textChanged also fires when code sets the
            // text, so without this flag loading a record would mark its fields as changed.
            if (gl_loading)
                return;
            for (const int n : list)
                set_gl_modestr(n);
        };
    };
    const auto edit = [&](QLineEdit *e, std::initializer_list<int> numbers) {
        connect(e, &QLineEdit::textChanged, this, marks(numbers));
    };
    edit(aModelYear, {1});
    edit(aTachometerState, {2, 602});
    edit(aNumberOfOwner, {3, 603});
    // While m_memoTooLong is set, the text change leaves no mark, so position 4 is not queued for
    // saving by that edit.
    connect(aMegjegyzes, &QPlainTextEdit::textChanged, this, [this, m = marks({4})] {
        if (!m_memoTooLong)
            m();
    });
    edit(cuePURCHASE_PRICE, {6});
    edit(aBeszerBizSzama, {7});
    edit(aBeszerzesDate, {8});
    edit(aTervBrAr, {17});
    edit(aSzerzBrAr, {18});
    edit(aTervMinAr, {21});
    edit(aModel, {567});
    edit(aType, {568});
    edit(aDesign, {569});
    edit(aMotorType, {570});
    edit(aColor, {571});
    edit(aLicensePlateNumber, {573});
    edit(aVinNumber, {574});
    edit(aMotorSerialNumber, {575});
    edit(aMotorCylinderCapacity, {576});
    edit(aMotorPerformanceKW, {578});
    edit(dePRODUCT_DATE, {587});
    edit(aFuelTankCapacity, {588});
    edit(aFuelAvgEconomy, {589});
    edit(aMass, {590});
    edit(aMassTotal, {591});
    edit(aEnvironmentRate, {592});
    edit(aEurotaxCode, {593});
    edit(aGreenCardNumber, {594});
    edit(aVehicleLicenceNumber, {595});
    edit(aGreenCardValidityDate, {596});
    edit(aVehicleLicenceValidityDate, {597});
    edit(aFirstInstallDate, {598});
    edit(aGuaranteeValidityDate, {599});
    edit(ebVEHICLE_REGISTRATION_CARD_NUM, {601});
    edit(aNUMBER_OF_PASSENGERS, {604});
    // The activated signal comes from a choice of the user, not from setCurrentIndex, and it comes
    // even when the same entry is picked again. A mark therefore means touched, not necessarily
    // different.
    connect(cmbEXHAUST_EMISSION_STANDARD, qOverload<int>(&QComboBox::activated), this, marks({605}));
    connect(aMarka, qOverload<int>(&QComboBox::activated), this, marks({1006}));
    connect(aVevoiStatus, qOverload<int>(&QComboBox::activated), this, marks({1007}));
    connect(dblcmbVehicleClass, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!gl_loading)
            set_gl_modestr(586);
        // A used vehicle's stock type follows its class: class 0 is 21, any other 22.
        const int loaded = RecordValue(QStringLiteral("STOCK_TYPE")).toInt();
        // Only a record loaded with stock type 21 or 22 has it recalculated; any other type stays
        // as it is. With 22 loaded and class 0 picked, gl_stock_type becomes 21 and mark 566 sends
        // it out as car key 66. An empty class gives -1 and therefore 22.
        if (loaded == 21 || loaded == 22) {
            gl_stock_type = usKey(dblcmbVehicleClass) == 0 ? 21 : 22;
            set_gl_modestr(566);
        }
    });
    // The year-only box has no key of its own. It changes how the product date is formatted for
    // car key 87, so it shares the mark of the date editor.
    connect(cb_product_date_only_year, &QCheckBox::clicked, this, marks({587}));
    edit(cueMARKET_PRICE, {37});
    edit(cueOVERVALUATION_PRICE, {38});
    edit(cueCREDIT_PRICE, {39});
    edit(cuePAYMENT_PRICE, {40});
    edit(cueCOMPENSATION_PRICE, {41});
    edit(cueOTHER_PURCHASE_PRICE, {42});
    edit(cueOTHER_PURCHASE_PRICE_DIFF, {43});
    edit(cueOTHER_OVERVALUATION_PRICE, {44});
    edit(de_EMPLOYEE_USE_FROM, {53});
    edit(de_EMPLOYEE_USE_TO, {54});
    edit(e_EMPLOYEE_USE_PURPOSE, {55});
    edit(e_EMPLOYEE_USE_DOMAIN, {56});
    // Flag and date are marked together, since unticking the box also empties the date and both
    // positions have to reach the record in the same save.
    connect(chk_usage_obligation, &QCheckBox::clicked, this, [this, m = marks({57, 58})] {
        // The date of the obligation belongs to the ticked box only.
        de_usage_obligation->setEnabled(chk_usage_obligation->isChecked());
        if (!chk_usage_obligation->isChecked())
            de_usage_obligation->SetDate(NoDate);
        m();
    });
    edit(de_usage_obligation, {58});
    edit(cmbe_ugk_own_order_no, {59});
    connect(chk_decommissioning_flg, &QCheckBox::clicked, this, marks({61}));
    edit(de_decommissioning_from, {62});
    edit(de_decommissioning_to, {63});
    // This group does not mark directly, because some changes of the purchase type are refused;
    // aBeszerzesModjaClick decides and sets mark 9 itself.
    connect(aBeszerzesModja, &QButtonGroup::idClicked, this, [this](int id) { aBeszerzesModjaClick(id); });
}

// Reads the editors into a map keyed by position number, whether they were changed or not; the
// marks are handed to BuildUcarBasicDataUpdate beside it. Keys have to agree with the numbers in
// wireChangeMarks, and a missing date goes in as a null QDate.
QHash<int, QVariant> TfrmUcar::basicRawValues() const
{
    QHash<int, QVariant> raw;
    raw.insert(1, aModelYear->text());
    raw.insert(2, aTachometerState->Value());
    raw.insert(3, aNumberOfOwner->Value());
    raw.insert(4, aMegjegyzes->toPlainText());
    raw.insert(6, cuePURCHASE_PRICE->Value());
    raw.insert(7, aBeszerBizSzama->text());
    raw.insert(8, usDate(aBeszerzesDate));
    // With no button checked, checkedId() is -1 and goes in unchanged, unlike key 16, where the
    // same case is turned into 0.
    raw.insert(9, aBeszerzesModja->checkedId());
    raw.insert(17, aTervBrAr->Value());
    raw.insert(18, aSzerzBrAr->Value());
    raw.insert(21, aTervMinAr->Value());
    raw.insert(22, aJutalekFix->Value());
    raw.insert(23, aJutalekSzLab->Value());
    raw.insert(24, usDate(aSzerzFelul));
    raw.insert(47, cbSTOCK_ELIMINATION_INDICATOR->isChecked());
    raw.insert(10, ceCustomer->CustomValue().toInt());
    raw.insert(12, ceCustomerFinance->CustomValue().toInt());
    raw.insert(14, aElado->CustomValue().toInt());
    raw.insert(16, eFinanszirozasmod->checkedId() < 0 ? 0 : eFinanszirozasmod->checkedId());
    raw.insert(48, cmbePURCHASE_USR->CustomValue().toInt());
    raw.insert(49, cmbeCONDITION_SURVEYING_USR->CustomValue().toInt());
    raw.insert(50, usDate(deCONDITION_SURVEYING_DATE));
    // An empty site becomes 0 here, not the -1 that usKey would give.
    raw.insert(65, dblcmbSiteName->currentIndex() < 0 ? 0 : dblcmbSiteName->currentData().toInt());
    raw.insert(25, gl_project_guid);
    raw.insert(30, cmbeKSH->CustomValue().toInt());
    raw.insert(37, cueMARKET_PRICE->Value());
    raw.insert(38, cueOVERVALUATION_PRICE->Value());
    raw.insert(39, cueCREDIT_PRICE->Value());
    raw.insert(40, cuePAYMENT_PRICE->Value());
    raw.insert(41, cueCOMPENSATION_PRICE->Value());
    raw.insert(42, cueOTHER_PURCHASE_PRICE->Value());
    raw.insert(43, cueOTHER_PURCHASE_PRICE_DIFF->Value());
    raw.insert(44, cueOTHER_OVERVALUATION_PRICE->Value());
    raw.insert(45, ceACTION_SOURCE->CustomValue().toInt());
    raw.insert(46, ceSALESMAN_USR->CustomValue().toInt());
    raw.insert(32, cmbeTax->CustomValue().toInt());
    raw.insert(52, cmbe_EMPLOYEE_USE_USR_ID->CustomValue().toInt());
    raw.insert(53, usDate(de_EMPLOYEE_USE_FROM));
    raw.insert(54, usDate(de_EMPLOYEE_USE_TO));
    raw.insert(55, e_EMPLOYEE_USE_PURPOSE->text());
    raw.insert(56, e_EMPLOYEE_USE_DOMAIN->text());
    raw.insert(57, chk_usage_obligation->isChecked());
    raw.insert(58, usDate(de_usage_obligation));
    raw.insert(59, cmbe_ugk_own_order_no->text());
    raw.insert(61, chk_decommissioning_flg->isChecked());
    raw.insert(62, usDate(de_decommissioning_from));
    raw.insert(63, usDate(de_decommissioning_to));
    raw.insert(64, cmbe_decommissioning_usr_id->CustomValue().toInt());
    // The sale page and the contacts.
    raw.insert(11, ceCustomer_contact->CustomValue().toInt());
    raw.insert(13, ceCustomerFinance_contact->CustomValue().toInt());
    raw.insert(15, aElado_contact->CustomValue().toInt());
    raw.insert(20, usDate(aAtadas));
    raw.insert(26, eBrEngedmeny->Value());
    raw.insert(27, eBrEngSzazalek->Value());
    raw.insert(28, usDate(gTeljesites));
    raw.insert(29, eBrEladasiAr->Value());
    raw.insert(31, cbKulTax->isChecked());
    raw.insert(33, e_leas_v_nem->text());
    raw.insert(34, CONTRACT_MEMO->toPlainText());
    raw.insert(35, m_FINANCED_MEMO->toPlainText());
    raw.insert(36, ceDEPOSIT_PRICE_BR->Value());
    raw.insert(51, chk_vehicle_leasing_own_managed->isChecked());
    raw.insert(60, cbASSET_FLG->isChecked());
    raw.insert(106, usKey(aMarka));
    raw.insert(107, usKey(aVevoiStatus));
    return raw;
}

// The counterpart of basicRawValues for the vehicle record, with keys 66 to 107. Mileage, number
// of owners, brand and customer status are read from the same editors as in the basic map, so both
// records get the same value in one save.
QHash<int, QVariant> TfrmUcar::carRawValues() const
{
    QHash<int, QVariant> raw;
    // Taken from the member, not from an editor: the stock type is derived in the handler of the
    // vehicle class.
    raw.insert(66, gl_stock_type);
    raw.insert(67, aModel->text());
    raw.insert(68, aType->text());
    raw.insert(69, aDesign->text());
    raw.insert(70, aMotorType->text());
    raw.insert(71, aColor->text());
    raw.insert(73, aLicensePlateNumber->text());
    raw.insert(74, aVinNumber->text());
    raw.insert(75, aMotorSerialNumber->text());
    raw.insert(76, aMotorCylinderCapacity->text());
    raw.insert(78, aMotorPerformanceKW->Value());
    raw.insert(86, usKey(dblcmbVehicleClass));
    QString product;
    // The product date travels as text, shaped by FormatYearMonth according to the year-only box.
    // Without a valid date the formatting is skipped and the text stays empty.
    const QDate productDate = usDate(dePRODUCT_DATE);
    if (productDate.isValid())
        Tdata_mod::FormatYearMonth(cb_product_date_only_year->isChecked(), product, productDate);
    raw.insert(87, product);
    raw.insert(88, aFuelTankCapacity->Value());
    raw.insert(89, aFuelAvgEconomy->Value());
    raw.insert(90, aMass->text());
    raw.insert(91, aMassTotal->text());
    raw.insert(92, aEnvironmentRate->text());
    raw.insert(93, aEurotaxCode->text());
    raw.insert(94, aGreenCardNumber->text());
    raw.insert(95, aVehicleLicenceNumber->text());
    raw.insert(96, usDate(aGreenCardValidityDate));
    raw.insert(97, usDate(aVehicleLicenceValidityDate));
    raw.insert(98, usDate(aFirstInstallDate));
    raw.insert(99, usDate(aGuaranteeValidityDate));
    raw.insert(100, aFuel->CustomValue().toInt());
    raw.insert(101, ebVEHICLE_REGISTRATION_CARD_NUM->text());
    raw.insert(102, aTachometerState->Value());
    raw.insert(103, aNumberOfOwner->Value());
    raw.insert(104, aNUMBER_OF_PASSENGERS->Value());
    // This combo hands over its displayed text, while the brand and status combos hand over the
    // key stored with the entry.
    raw.insert(105, cmbEXHAUST_EMISSION_STANDARD->currentText());
    raw.insert(106, usKey(aMarka));
    raw.insert(107, usKey(aVevoiStatus));
    return raw;
}

// Writes the deal's own data in two steps: one statement built from the marks, then the customer
// status if it really changed. False means that the status step was refused, and
// SaveUsedVehicleCard then stops before the vehicle update.
bool TfrmUcar::runBasicUpdate()
{
    TUcarBasicExtras extras;
    extras.basicDataId = SearchValue(QStringLiteral("BASIC_DATA_ID")).toString();
    Tdata_mod *dm = Tdata_mod::Instance();
    extras.useConsignDetail = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    extras.useKsh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    extras.consignCosts = gl_consign_costs;
    extras.financedPrice = e_brutto_finansz->Value();
    const TUcarStatement s = BuildUcarBasicDataUpdate(gl_modestr, basicRawValues(), extras);
    // The builder may return nothing to execute, for instance when no marked position produces a
    // column; the status step below still has to run then.
    if (!s.empty()) {
        TZRpcClientDBQuery write;
        write.SetSession(RegisterSession());
        write.SetSql({s.sql});
        for (const auto &p : s.params)
            SetRegisterParam(write, p.first, p.second);
        write.ExecSQL();
    }
    // The deal state is a step of its own: the server asks its right and logs a closing.
    const int status = usKey(aVevoiStatus);
    // A mark alone is not enough, because picking the same entry again also marks it. With status
    // 1 loaded and 1 picked again, the comparison ends the step without a call to the server.
    if (gl_modestr.BasicMarked(107) && status != RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt())
        return SetUcarCustomerStatus(status, extras.basicDataId);
    return true;
}

// Sends the vehicle part to PKG_CAR.UPDATE_CAR and turns the expected server errors into messages.
// True lets the save finish, false keeps the marks so the user can try again, and an error not
// recognised here is thrown on to the caller.
bool TfrmUcar::runCarUpdate()
{
    TUcarCarRecord record;
    record.carId = RecordValue(QStringLiteral("CAR_ID")).toInt();
    record.customerId = RecordValue(QStringLiteral("CUSTOMER_ID")).toInt();
    record.financierId = RecordValue(QStringLiteral("FINANCIER_ID")).toInt();
    record.salesType = RecordValue(QStringLiteral("SALES_TYPE")).toInt();
    const TUcarParams params = BuildUcarCarUpdateParams(gl_modestr, carRawValues(), record);
    try {
        RunRegisterProc(QStringLiteral("PKG_CAR.UPDATE_CAR"), params);
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // The exception may carry no code of its own; 0 then means that the code is taken from the
        // message text.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900) {
            // A warning of the server: the vehicle record is as it was, the rest is saved.
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            // Returning true makes the caller clear the marks and reload the card, so the editors
            // show the vehicle data as the server kept them.
            return true;
        }
        if (code == -20501) {
            Tdata_mod::ShowOraErrorByTextId(message, -20501, 4000868);
            return false;
        }
        if (code == -20500) {
            AppMessageDlg(usText(4000615, "Figyelem! A kiválasztott jármű adatai egy másik munkamenetben "
                                          "megváltoztak. Kérem lépjen vissza a főmenüig, majd próbálja újra a "
                                          "műveletet."),
                          mtWarning, mbOK);
            return false;
        }
        // Tried after the known codes: if the message is a record lock refusal, the user has been
        // told and the save just stops. Anything else goes to the throw below with its original
        // error intact.
        if (Tdata_mod::ShowRecordLockRefusal(message))
            return false;
        throw;
    }
    return true;
}

// Returns true when the changes are saved or there were none, and false when the caller has to
// stay where it is. The silent flag drops only the confirmation question; the checks and their
// messages still run. The order matters: rights and data checks, the question, the vehicle lock,
// then the basic and the vehicle update.
bool TfrmUcar::SaveUsedVehicleCard(bool silent)
{
    if (CountModifiedFields() == 0)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!gl_edit_right) {
        // The support group may change the status alone; nothing else goes with it.
        const bool statusOnly = gl_modestr.MarkedCar() == QList<int>{107} &&
                                gl_modestr.MarkedBasic() == QList<int>{107};
        if (!statusOnly || !dm || !dm->HasSupportLevel1Role(false)) {
            if (dm)
                dm->CheckRight(QLatin1String(ucar_func_edit));
            return false;
        }
    }
    // Tests for a negative key, not for zero, since -1 is what usKey returns for an empty combo.
    if (usKey(aVevoiStatus) < 0) {
        AppMessageDlg(usText(2204697, "Kérem adja meg a Vevői státuszt!"), mtWarning, mbOK);
        return false;
    }
    if (!CheckFinancingData())
        return false;
    // The chassis number is demanded only while the data page is open, so an empty one does not
    // block a save made from the sale page, for example.
    if (aVinNumber->text().trimmed().isEmpty() && PageControlMain->currentWidget() == PageShow) {
        AppMessageDlg(usText(1008324, "Kérem adja meg az alvázszámot!"), mtWarning, mbOK);
        if (aVinNumber->isVisible() && aVinNumber->isEnabled())
            aVinNumber->setFocus();
        return false;
    }
    if (dm && !dm->CheckVehicleUnique(RecordValue(QStringLiteral("CAR_ID")).toInt(), aLicensePlateNumber, aVinNumber))
        return false;
    const QString brand = eBrand->text();
    // The customer and the contact are checked one by one, and the first refusal ends the save. A
    // null or zero id means that there is no such person on the record, and it is skipped.
    for (const char *field : {"CUSTOMER_ID", "CUSTOMER_CONTACT_ID"}) {
        const int id = RecordValue(QLatin1String(field)).toInt();
        if (id > 0 && !CheckCusPdpBeforeVouchering(id, QString(), brand))
            return false;
    }
    if (!CheckMercedesCrmContact(RecordValue(QStringLiteral("CUSTOMER_ID")).toInt(),
                                 RecordValue(QStringLiteral("CUSTOMER_CONTACT_ID")).toInt(), QString(), brand))
        return false;
    if (!silent &&
        AppMessageDlg(usText(1008653, "Valóban véglegesíti a változásokat?"), mtConfirmation, mbYes | mbNo) != mrYes) {
        // Answering No throws the changes away: the marks are cleared and the stored record is
        // shown again. The result is still false, so a page change that asked for the save does
        // not go ahead.
        gl_search_stale = true;
        fillmodestr();
        ShowUsedVehicleRecord();
        return false;
    }
    // The card locks the deal, not its vehicle: the vehicle record is held for the save,
    // and while another user holds it nothing of the card is written.
    std::optional<TSaveLock> carLock;
    // Taken only after the question has been answered, so the vehicle is not held while the dialog
    // is open. The object lives until this function returns, which covers both updates and the
    // reload.
    if (gl_count_car >= 1) {
        carLock.emplace(QStringLiteral("CAR"), TSaveLock::CarLockKey(RecordValue(QStringLiteral("CAR_ID")).toInt()),
                        SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString());
        if (carLock->Refused())
            return false;
    }
    // The counts date from the CountModifiedFields call at the top. A refusal here leaves the
    // marks in place and skips the vehicle update.
    if (gl_count_basic >= 1 && !runBasicUpdate())
        return false;
    if (gl_count_car >= 1 && !runCarUpdate())
        return false;
    fillmodestr();
    gl_search_stale = true;
    // The reload also renews the loaded values that later saves compare with, such as
    // CUSTOMER_STATUS in runBasicUpdate.
    ShowUsedVehicleRecord();
    return true;
}

// Financing modes 1 to 3 need both a financier and an amount other than 0. With no mode chosen the
// id is -1, which is outside the range and passes.
bool TfrmUcar::CheckFinancingData()
{
    const int mode = eFinanszirozasmod->checkedId();
    if (mode < 1 || mode > 3)
        return true;
    const bool financier = !ceCustomerFinance->text().trimmed().isEmpty();
    const bool amount = e_brutto_finansz->Value() != 0;
    if (financier && amount)
        return true;
    QString message;
    if (!financier)
        message = usText(1008605, "Nem adta meg a finanszírozót!");
    if (!amount)
        message += QStringLiteral("\n") + usText(1008606, "Nem adta meg a finanszírozott összeget!");
    AppMessageDlg(message, mtWarning, mbOK);
    setPage(PageSale);
    // Focus goes to the first missing item: the financier if it is empty, otherwise the amount.
    QWidget *focus = financier ? static_cast<QWidget *>(e_brutto_finansz) : ceCustomerFinance;
    if (focus->isEnabled())
        focus->setFocus();
    return false;
}

void TfrmUcar::aButtonOKClick()
{
    // Moving the focus to the button first ends the edit in the current field, so its
    // editingFinished handling has run before the values are read.
    aButtonOK->setFocus();
    SaveUsedVehicleCard(false);
}

// Drops the changes without asking. In single-vehicle mode the form closes, otherwise the card is
// unlocked and the list page comes back.
void TfrmUcar::aButtonMegsemClick()
{
    if (gl_single_vehicle) {
        gl_cancelled = true;
        // The marks must be cleared before done() is called: with gl_cancelled set and no marks
        // left, done() skips the closing question.
        fillmodestr();
        done(QDialog::Rejected);
        return;
    }
    aButtonMegsem->setFocus();
    {
        gl_loading = true;
        const auto done = qScopeGuard([this] { gl_loading = false; });
        // Unlocking here also resets gl_locked, so PageControlMainChange does not release the card
        // a second time when it enters the list page.
        if (gl_locked && SearchRowCount() > 0)
            UnlockUcarCard();
        fillmodestr();
        setPage(PageUsedCars);
    }
    PageControlMainChange();
}

void TfrmUcar::aBeszerzesModjaClick(int choice)
{
    if (gl_loading)
        return;
    // A null purchase type becomes -1 to keep it apart from the real type 0. Neither refusal below
    // matches -1, so a first choice is accepted.
    const int stored = RecordValue(QStringLiteral("PURCHASE_TYPE")).isNull()
                           ? -1
                           : RecordValue(QStringLiteral("PURCHASE_TYPE")).toInt();
    // Restores the stored choice after a refusal. Setting gl_loading back to plain false is
    // correct because the method returns at the top when the flag is already on.
    const auto putBack = [&] {
        gl_loading = true;
        if (QAbstractButton *b = aBeszerzesModja->button(stored))
            b->setChecked(true);
        gl_loading = false;
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!gl_edit_right) {
        if (dm)
            dm->CheckRight(QLatin1String(ucar_func_edit));
        putBack();
        return;
    }
    // Type 0 cannot be exchanged with 1 or 2 in either direction, while 1 and 2 can replace each
    // other. With 0 stored, a click on 2 is put back here; with 1 stored, a click on 2 reaches
    // mark 9.
    if ((choice == 1 || choice == 2) && stored == 0) {
        AppMessageDlg(usText(2205360, "Figyelem! \"Idegen\" beszerzési típus állítása itt nem engedélyezett.%b"
                                      "Használja a Keresés fülön lévő \"Ármegadás\" funkciót!")
                          .replace(QStringLiteral("%b"), QStringLiteral("\n")),
                      mtWarning, mbOK);
        putBack();
        return;
    }
    if (choice == 0 && (stored == 1 || stored == 2)) {
        AppMessageDlg(usText(2205361, "Figyelem! \"Idegen\" beszerzési típus állítása nem engedélyezett."), mtWarning,
                      mbOK);
        putBack();
        return;
    }
    set_gl_modestr(9);
    UpdatePurchaseVoucherButton();
}

// Makes the focused card the one this window holds, and sets gl_locked to match the outcome. The
// flag starts as false, so a refusal leaves it off.
bool TfrmUcar::LockUcarCard()
{
    gl_locked = false;
    if (SearchRowCount() == 0) {
        // With an empty list there is nothing to lock, yet the flag is set so that callers go on.
        // m_lockedCardId is not filled, so a later unlock sends nothing for this case.
        gl_locked = true;
        return true;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QString card = SearchValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // The lock counts its holders: a card this window holds already is not taken twice,
    // or one unlock would leave it locked for the other users.
    if (!m_lockedCardId.isEmpty() && m_lockedCardId == card) {
        gl_locked = true;
        return true;
    }
    // The previous card is released before the next one is requested, so the window does not
    // collect locks while the user moves through the list.
    UnlockUcarCard();
    if (!dm->LockRecordGuid(QStringLiteral("UCAR_BASIC_DATAS"), card, SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(),
                            usText(1008380, "A kiválasztott jármű kartont más szerkeszti.")))
        return false;
    // Remembered only after the lock was granted, because UnlockUcarCard releases whatever id
    // stands here.
    m_lockedCardId = card;
    gl_locked = true;
    return true;
}

// May be called repeatedly: once the id is cleared, a further call only resets the flag.
void TfrmUcar::UnlockUcarCard()
{
    // The card whose lock this window took, even when the list has moved on since.
    if (!m_lockedCardId.isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecordGuid(QStringLiteral("UCAR_BASIC_DATAS"), m_lockedCardId);
    m_lockedCardId.clear();
    gl_locked = false;
}

void TfrmUcar::btnDatasClick()
{
    if (SearchRowCount() == 0 || !btnDatas->isEnabled())
        return;
    if (!gl_edit_right && !gl_read_right) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QLatin1String(ucar_func_edit));
        return;
    }
    if (!gl_locked && !LockUcarCard())
        return;
    // PageControlMainChange returns to this page if it refuses the new one, so it has to be stored
    // before the switch.
    m_previousPageBeforeChange = PageControlMain->currentWidget();
    setPage(PageShow);
    PageControlMainChange();
}

// Decides whether the current page may be left; false keeps the user on it. An unlocked card is
// locked first, then pending changes go through the save with its question.
bool TfrmUcar::PageControlMainChanging(QWidget *leaving)
{
    m_previousPageBeforeChange = leaving;
    if (qrySearch->Active() && !gl_locked && SearchRowCount() > 0 && leaving != PageUsedCars &&
        !SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString().isEmpty() && !LockUcarCard())
        return false;
    if (CountModifiedFields() > 0 && !SaveUsedVehicleCard(false))
        return false;
    return true;
}

// Fills the page that has just become current, after testing rights, the presence of a vehicle and
// the lock in that order. A refusal switches back to the previous page. The scope guard ends the
// loading state on each of the early returns.
void TfrmUcar::PageControlMainChange()
{
    QWidget *page = PageControlMain->currentWidget();
    gl_loading = true;
    const auto done = qScopeGuard([this] { gl_loading = false; });
    const bool rows = qrySearch->Active() && SearchRowCount() > 0;
    const auto back = [this] {
        setPage(m_previousPageBeforeChange ? m_previousPageBeforeChange.data() : PageUsedCars);
    };
    // The rights of the page: any one of them lets the user in, the message names the first.
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto any = [](std::initializer_list<const char *> rights) {
        for (const char *r : rights)
            if (HasRight(QLatin1String(r), false))
                return true;
        return false;
    };
    const char *refused = nullptr;
    if ((page == PageShow || page == PageMoney) && !any({ucar_func_edit, ucar_func_read}))
        refused = ucar_func_edit;
    else if (page == PageSale && !any({ucar_func_contract_create, ucar_func_edit, ucar_func_read}))
        refused = ucar_func_edit;
    else if (page == PageMerleg && !any({ucar_func_statistic_view, ucar_func_read}))
        refused = ucar_func_statistic_view;
    else if (page == PageListak && !any({ucar_func_report_view, ucar_func_read}))
        refused = ucar_func_report_view;
    if (refused) {
        if (dm)
            dm->ShowNoRightMsg(QLatin1String(refused));
        back();
        return;
    }
    // The read right is not enough for these two pages; they need the edit right.
    if ((page == PageCarSendToSite || page == PageCarRequest) && (!dm || !dm->CheckRight(QLatin1String(ucar_func_edit)))) {
        back();
        return;
    }
    if (page == PageUsedCars) {
        if (gl_locked && rows)
            UnlockUcarCard();
        ShowBasicDataPanels(false);
        // The list is searched again only after a save or a discarded change has set
        // gl_search_stale.
        if (gl_search_stale)
            RunUsedVehicleSearch();
        FocusActiveResultView();
        return;
    }
    if (!rows) {
        // The reports page serves the templates without a vehicle too; the others need one.
        if (page == PageListak) {
            ShowBasicDataHeader(true);
            Show_Page_Listak();
        } else {
            back();
        }
        return;
    }
    // A vehicle without an own order number is shown without a lock. If another user holds the
    // card, the page is left before any data is loaded into it.
    if (!gl_locked && !SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString().isEmpty() && !LockUcarCard()) {
        back();
        FocusActiveResultView();
        return;
    }
    if (page == PageShow) {
        ShowBasicDataPanels(true);
        // The price can be edited only with the edit right, status 1 and purchase type 1. The
        // values come from the search row because the record itself is loaded a few lines later.
        aSzerzBrAr->setEnabled(gl_edit_right && SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt() == 1 &&
                               SearchValue(QStringLiteral("PURCHASE_TYPE")).toInt() == 1);
        PageControll_Car_Datas->setCurrentWidget(gPageVetel);
        ShowUsedVehicleRecord();
    } else if (page == PageMoney) {
        ShowBasicDataHeader(true);
        ShowFinancePage();
    } else if (page == PageSale) {
        // The record is loaded first, then the sale page is built on top of it.
        ShowUsedVehicleRecord();
        Show_Page_Sale();
    } else if (page == PageCarSendToSite) {
        ShowBasicDataHeader(true);
        PrepareSendToSitePage();
    } else if (page == PageCarRequest) {
        ShowBasicDataHeader(true);
        PrepareRequestPage();
    } else if (page == PageListak) {
        ShowBasicDataHeader(true);
        Show_Page_Listak();
    } else if (page == PageMerleg) {
        ShowBasicDataHeader(true);
        PageMerlegShow();
    } else {
        ShowBasicDataHeader(true);
    }
}

// Moves one row up or down in the search list and refreshes the current page for the new vehicle,
// handling pending changes and the lock on the way.
void TfrmUcar::GoToAdjacentRecord(bool next)
{
    // The conditions run from left to right: No skips the save and the changes are dropped below,
    // Yes saves, and a failed save stops the move. The save is silent because the question was
    // asked here.
    if (CountModifiedFields() > 0 &&
        AppMessageDlg(usText(1008653, "Valóban véglegesíti a változásokat?"), mtConfirmation, mbYes | mbNo) == mrYes &&
        !SaveUsedVehicleCard(true))
        return;
    fillmodestr();
    if (!qrySearch->Active())
        return;
    if (SearchRowCount() > 0 && gl_locked)
        UnlockUcarCard();
    // With 5 rows and row 4 focused, next gives 5, which is past the end, and the focus stays. The
    // same holds for -1 above the first row.
    const int row = tvSearch->FocusedRowIndex() + (next ? 1 : -1);
    if (row < 0 || row >= SearchRowCount())
        return;
    tvSearch->SetFocusedRowIndex(row);
    UpdateSearchTabState();
    QWidget *page = PageControlMain->currentWidget();
    // The new card is locked before its data are shown for editing; the list page needs no lock.
    // If the lock is refused, the user goes back to the list with the new row focused.
    if (page != PageUsedCars && !SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString().isEmpty() &&
        !LockUcarCard()) {
        setPage(PageUsedCars);
        FocusActiveResultView();
        return;
    }
    // Follows the page branches of PageControlMainChange without the rights test, since the page
    // itself does not change. A page whose content depends on the vehicle needs a branch in both
    // methods.
    if (page == PageShow)
        ShowUsedVehicleRecord();
    else if (page == PageSale) {
        ShowUsedVehicleRecord();
        Show_Page_Sale();
    } else if (page == PageListak) {
        ShowBasicDataHeader(true);
        Show_Page_Listak();
    } else if (page == PageMoney) {
        ShowBasicDataHeader(true);
        ShowFinancePage();
    } else if (page == PageMerleg) {
        ShowBasicDataHeader(true);
        PageMerlegShow();
    } else
        ShowBasicDataHeader(true);
}

// Settles open changes before closing and puts the dialog result into the reference. False keeps
// the form open, after Cancel or a failed save.
bool TfrmUcar::ZFormCloseQuery(int &result)
{
    // Without single-vehicle mode and without a locked card there is no open edit to ask about, so
    // the form closes at once.
    const bool due = gl_single_vehicle || (gl_locked && SearchRowCount() >= 1);
    if (!due) {
        result = gl_cancelled ? QDialog::Rejected : QDialog::Accepted;
        return true;
    }
    if (CountModifiedFields() == 0) {
        gl_cancelled = true;
        result = QDialog::Rejected;
        UnlockUcarCard();
        return true;
    }
    const int answer = AppMessageDlg(usText(1008653, "Valóban véglegesíti a változásokat?"), mtConfirmation,
                                     mbYes | mbNo | mbCancel);
    if (answer == mrCancel)
        return false;
    // No leaves the marks and the lock as they are; done() releases the card right after this
    // returns.
    if (answer == mrNo) {
        result = QDialog::Rejected;
        return true;
    }
    if (!SaveUsedVehicleCard(true))
        return false;
    result = QDialog::Accepted;
    UnlockUcarCard();
    return true;
}

void TfrmUcar::done(int result)
{
    // The question is skipped only for a cancelled form with no marks left, as the Cancel button
    // leaves it. In other cases ZFormCloseQuery may replace the result passed in or stop the
    // closing.
    if (!gl_cancelled || gl_modestr.Count() > 0) {
        if (!ZFormCloseQuery(result))
            return;
    }
    // Covers the ways out that did not unlock, such as the answer No; after a successful save the
    // flag is already off.
    if (gl_locked)
        UnlockUcarCard();
    TZForm::done(result);
}
