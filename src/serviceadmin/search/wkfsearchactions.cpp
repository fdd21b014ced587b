// How the repair-order search opens (the workshop's list kept for reuse, the modal
// chooser) and what it does with a found row: new, modify and view through the
// repair-order window, copy of the caller, complaint repair order, queue call, project
// change, collective invoice, number label, repair history and the grid export.

#include "serviceadmin/search/wkfsearch.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/common/frontofficeservices.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "repairorder/neighbours.h"
#include "serviceadmin/core/wkfsearchcore.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/qirosession.h"
#include "shell/shareddatamod.h"
#include "workshop/jobsearch.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <utility>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;

namespace {

// The -20900 refusals of the server come with a readable text.
bool wsRefusal(const std::exception &e, QString &text)
{
    // The code 20900 is looked for anywhere in the message. The caller's text is written only on a
    // match and stays as it was when the result is false.
    const QString message = QString::fromUtf8(e.what());
    if (!message.contains(QLatin1String("20900")))
        return false;
    text = message;
    return true;
}

} // namespace

// Can run again on a window that is already open. Empty texts, an empty status list, an empty
// project and a payer of 0 leave their filters untouched, while the sender, the row to select and
// both automatic flags are overwritten on each call.
void Tworkform_search_frm::ApplyPresets(const TWkfSearchPresets &presets)
{
    // The earlier value is remembered and put back, not simply cleared, so a call made while
    // loading is already on does not end that loading too early.
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    m_carId = 0;
    // A preset given by the opener is also locked against editing; an empty one neither clears nor
    // locks the field.
    const auto preset = [](QLineEdit *edit, const QString &text) {
        if (text.isEmpty())
            return;
        edit->setText(text);
        edit->setEnabled(false);
    };
    preset(ce_lic_plate_num, presets.plate);
    preset(ce_own_order_no, presets.ownOrderNumber);
    preset(eb_vin, presets.vin);
    // Both ends of the number range get the same text, which narrows the range to that one repair
    // order. These two fields stay editable, unlike the locked presets above.
    if (!presets.repairOrderNumber.isEmpty()) {
        e_wkf_no_from->setText(presets.repairOrderNumber);
        e_wkf_no_to->setText(presets.repairOrderNumber);
    }
    // A list that yields no ids leaves the status filter as it is and unlocked. Otherwise the old
    // checks are cleared first, so only the opener's statuses remain, and the user cannot change
    // them.
    const QList<int> statuses = ParseWkfStatusList(presets.statusList);
    if (!statuses.isEmpty()) {
        dbc_wkf_status->GetCheckedList()->Clear();
        CheckIds(dbc_wkf_status, statuses);
        dbc_wkf_status->setEnabled(false);
        m_statusLocked = true;
    }
    if (!presets.projectGuid.isEmpty()) {
        m_projectGuid = presets.projectGuid;
        e_project->setText(TNeighbourServices::GetProjectName(presets.projectGuid));
    }
    m_senderWkfId = presets.senderWkfId;
    // With a sender, the copy button takes the place of new and modify. Hiding b_modify does more
    // than change the look: b_modifyClick and GridDblClick test its visibility, so a double click
    // on a row then falls through to view.
    RB_new_rec->setVisible(m_senderWkfId != 0);
    B_new_rec->setVisible(m_senderWkfId == 0);
    b_modify->setVisible(m_senderWkfId == 0);
    if (presets.payerId > 0) {
        m_payerId = presets.payerId;
        QString name;
        // The name is only for display. If the query fails, m_payerId is already set, so the payer
        // stays in force with an empty caption.
        try {
            name = WsRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                         {{QStringLiteral("id"), m_payerId}})
                       .value(QStringLiteral("CUS_NAME"))
                       .toString();
        } catch (const std::exception &) {
        }
        ce_payer->setText(name);
        ce_payer->SetCustomValue(m_payerId);
    }
    m_rowToSelect = presets.rowToSelect;
    m_autoSearch = presets.autoSearch;
    m_autoOpen = presets.autoOpen;
}

// True means that the action must stop and that the user has already been told why, so callers
// just return. A brand id of 0 or below counts as no brand chosen.
bool Tworkform_search_frm::brandRequiredMissing()
{
    if (WsBrandId() <= 0 && WsFlag(QStringLiteral("main_brand_required"))) {
        WsMessage(1012012, QStringLiteral("Válasszon márkát a munkalap kezelése előtt!"));
        return true;
    }
    return false;
}

bool Tworkform_search_frm::brandAllowsRow()
{
    if (brandRequiredMissing())
        return false;
    const int brand = WsBrandId();
    TMainForm *main = TMainForm::Instance();
    // isHidden() reports the selector's own state, so it still counts as shown when only a parent
    // window is not visible.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    // Rows are compared by brand only when the user can see the selector, has chosen a brand and
    // the site requires one. If one of these does not hold, the row is allowed.
    if (!brandShown || brand <= 0 || !WsFlag(QStringLiteral("main_brand_required")))
        return true;
    // Only another of the brands the site offers is refused; a repair order of a brand
    // outside the list belongs to no brand the user could switch to.
    const int rowBrand = rowValue(QStringLiteral("brand_id")).toInt();
    const TDataSet *brands = dbc_brands->ListSource() ? dbc_brands->ListSource()->DataSet() : nullptr;
    // If the brand list is missing, closed or has no BRAND_ID column, brandId stays null, the loop
    // below does not run and the row is allowed.
    const TField *brandId = brands && brands->Active() ? brands->FindField(QStringLiteral("BRAND_ID")) : nullptr;
    bool listed = false;
    for (int r = 0; brandId && r < brands->RecordCount() && !listed; ++r)
        listed = brands->ValueAt(r, brandId).toInt() == rowBrand;
    // With brand 3 chosen, a row of brand 5 is refused if 5 is in the list. A row of brand 9 that
    // is not in the list passes, as does a row of brand 3.
    if (listed && rowBrand != brand) {
        WsMessage(0, FormatB(GetLangText(1012634, QStringLiteral("A munkalap másik márkához tartozik: %s")),
                             {rowValue(QStringLiteral("brandname")).toString()}));
        return false;
    }
    return true;
}

// An empty result means that no prefix was chosen, and callers then stop without creating
// anything. The ids the chooser hands back beside the prefix are dropped here.
QString Tworkform_search_frm::chooseNewPrefix()
{
    const QVariant payType = LookupValueIsEmpty(dbc_job_pay_type) ? QVariant() : dbc_job_pay_type->KeyValue();
    const int workType = LookupValueIsEmpty(dbc_repair_type) ? 0 : dbc_repair_type->KeyValue().toInt();
    int prefixId = 0, moveType = 0, payTypeOut = 0, invoiceType = 0;
    // The pay type is passed as a bracketed list, so 4 becomes "(4)"; with no pay type in the
    // filter the text is empty.
    return ChoosePrefix(6, 0, 0, 0, workType, QString(),
                        payType.isValid() ? QStringLiteral("(%1)").arg(payType.toInt()) : QString(), prefixId, moveType,
                        payTypeOut, invoiceType);
}

// Makes the new order appear in the list and be selected. An id of 0 or below is ignored, so
// callers can pass on what the repair-order window returned.
void Tworkform_search_frm::afterNewRepairOrder(int newId)
{
    if (newId <= 0)
        return;
    // With no rows on show, the number filter is narrowed to the new order so that the search
    // finds it. With rows on show, the user's filters are kept and only the row to select changes.
    if (!m_result->Active() || m_result->IsEmpty()) {
        m_rowToSelect = newId;
        // The loading flag keeps these edits from being handled as filter changes by the user. It
        // is reset after the catch, so a failed query cannot leave it on; the search then runs
        // with the number fields as they were.
        const bool wasLoading = std::exchange(m_loading, true);
        try {
            e_wkf_no_from->setText(WsRow(QStringLiteral("select prefix_str(wkf_prefix, wkf_year, wkf_serial) num "
                                                        "from workform where wkf_id = :id"),
                                         {{QStringLiteral("id"), newId}})
                                       .value(QStringLiteral("NUM"))
                                       .toString()
                                       .trimmed());
            e_wkf_no_to->setText(e_wkf_no_from->text());
        } catch (const std::exception &) {
        }
        m_loading = wasLoading;
    } else {
        m_rowToSelect = newId;
    }
    btn_searchClick();
    // If the search has set the row to select back to 0, the new id is stored again so that it is
    // still there for the next selection.
    if (m_rowToSelect == 0)
        m_rowToSelect = newId;
}

// A user who logs in as another user: the session changes users and the main window
// reopens this window on the same repair order for the new user.
static bool wkfReLogin(bool automatic, int wkfId, const QString &number)
{
    // True means that the caller may go on. Automatic openings skip the login question, as does a
    // site where quick login on transactions is off.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || automatic || !dm->IniFileValues().quick_login_on_transactions)
        return true;
    if (dm->RequireReLogin(true))
        return true;
    // The pending document is filled before the logout, while the old user's session still gives
    // the current brand. A wkfId of 0 stands for a new repair order.
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    pending.kind = Tdata_mod::pdRepairOrder;
    pending.documentId = wkfId;
    pending.type = 0;
    pending.text = number;
    pending.savedBrand = dm->CurrentBrandId();
    dm->LogoutSessionUser();
    return false;
}

void Tworkform_search_frm::B_new_recClick()
{
    if (brandRequiredMissing())
        return;
    // The flag is taken and cleared in one step, so only the first opening counts as automatic and
    // a later click asks for the login again.
    const bool automatic = std::exchange(m_autoOpen, false);
    if (!wkfReLogin(automatic, 0, QString()))
        return;
    if (!Tdata_mod::Instance() || !Tdata_mod::Instance()->CheckRight(QStringLiteral("workform_edit")))
        return;
    const QString prefix = chooseNewPrefix();
    if (prefix.isEmpty())
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.prefix = prefix;
    request.vin = eb_vin->text();
    request.plateNumber = ce_lic_plate_num->text();
    request.payerId = m_payerId;
    request.ownerId = m_ownerId;
    request.advisorId = LookupValueIsEmpty(dbc_foreman) ? 0 : dbc_foreman->KeyValue().toInt();
    request.modify = true;
    // Zero asks for a new order. The same field is read after saving to get the id that was
    // created.
    request.workOrderId = 0;
    const bool saved = TNeighbourServices::OpenWorkform(request);
    if (saved)
        afterNewRepairOrder(request.workOrderId);
}

void Tworkform_search_frm::b_modifyClick()
{
    // The button's state also guards calls that do not come from a click, such as the double
    // click. isVisible() is false as well while the window itself is not shown, so nothing opens
    // before that.
    if (!b_modify->isVisible() || !b_modify->isEnabled() || m_selectedId <= 0)
        return;
    if (!brandAllowsRow())
        return;
    const bool automatic = std::exchange(m_autoOpen, false);
    if (!wkfReLogin(automatic, m_selectedId, m_selectedNumber))
        return;
    const int advisor = rowValue(QStringLiteral("advisor")).toInt();
    const int user = Tdata_mod::Instance() ? int(Tdata_mod::Instance()->LoggedUserData().id) : 0;
    // The refusal needs all four conditions. With advisor 12 and user 7, the user needs the extra
    // right only while advisor_deleted is empty; an order with no advisor, or with a deleted one,
    // is not held back here. The general edit right is checked next in either case.
    if (advisor > 0 && advisor != user && rowValue(QStringLiteral("advisor_deleted")).toString().isEmpty() &&
        !HasRight(QStringLiteral("write_by_other_advisor"), false)) {
        WsMessage(1012283, QStringLiteral("A munkalapot másik munkafelvevő kezeli, nincs joga módosítani."));
        return;
    }
    if (!Tdata_mod::Instance() || !Tdata_mod::Instance()->CheckRight(QStringLiteral("workform_edit")))
        return;
    // The lock is a text field: whatever non-empty value it holds blocks the change.
    if (!rowValue(QStringLiteral("xentry_locked")).toString().isEmpty()) {
        WsMessage(1011682, QStringLiteral("A munkalapot a Xentry zárolja, nem módosítható."));
        return;
    }
    // The row actions are disabled while the repair-order window is open, so a second one cannot
    // be started from the panel. The guard enables them again at the end of the method, after the
    // list has been refreshed.
    p_functions->setEnabled(false);
    const auto enable = qScopeGuard([this] { p_functions->setEnabled(true); });
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = m_selectedId;
    request.prefix = rowValue(QStringLiteral("WKF_PREFIX")).toString();
    request.modify = true;
    // Tells the repair-order window that this opening came without the login question, which
    // wkfReLogin skips for automatic openings.
    request.quickLoginPass = automatic;
    if (TNeighbourServices::OpenWorkform(request))
        btn_searchClick();
    else
        tv_wkf->setFocus();
}

// Viewing needs only a selected row: there is no brand, login or edit right check, and no new
// search afterwards because the order is opened without modification.
void Tworkform_search_frm::b_viewClick()
{
    if (m_selectedId <= 0)
        return;
    p_functions->setEnabled(false);
    const auto enable = qScopeGuard([this] { p_functions->setEnabled(true); });
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = m_selectedId;
    request.modify = false;
    TNeighbourServices::OpenWorkform(request);
    tv_wkf->setFocus();
}

// False means that the server call failed and the error has been shown. newId is set to 0 at the
// start, so a failed copy never leaves an old id in it.
bool Tworkform_search_frm::copyWorkform(int wkfId, const QString &prefFlag, const QString &prefix, int &newId)
{
    newId = 0;
    TWsParams inputs{{QStringLiteral("wkfid"), wkfId},
                     {QStringLiteral("pusr"),
                      Tdata_mod::Instance() ? int(Tdata_mod::Instance()->LoggedUserData().id) : 0}};
    // The flag and the prefix go in together or not at all. The copy of the sender passes neither;
    // a complaint passes "R" with the chosen prefix.
    if (!prefFlag.isEmpty()) {
        inputs.append({QStringLiteral("pref_flag"), prefFlag});
        inputs.append({QStringLiteral("pprefix"), prefix});
    }
    try {
        newId = WsProc(QStringLiteral("COPY_WORKFORM"), inputs, {QStringLiteral("new_wkf_id")})
                    .value(QStringLiteral("new_wkf_id"))
                    .toInt();
    } catch (const std::exception &e) {
        QString text;
        // Refusals with a readable text are shown through the formatted message, other errors
        // through the general error display.
        if (wsRefusal(e, text)) {
            Tdata_mod::ShowOraErrorFormatted(text, -20900, 1000996, QStringLiteral("%s"));
            return false;
        }
        WsShowError(this, e);
        return false;
    }
    return true;
}

// Copies the order of the window's opener, not the selected row, and then refreshes the list.
void Tworkform_search_frm::RB_new_recClick()
{
    int newId = 0;
    if (m_senderWkfId > 0 && copyWorkform(m_senderWkfId, QString(), QString(), newId))
        btn_searchClick();
}

void Tworkform_search_frm::b_reklamClick()
{
    if (m_selectedId <= 0 || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("workform_edit")))
        return;
    int prefixId = 0;
    // The chooser is called with the id of the row's own prefix in prefixId. A prefix that is not
    // found gives 0; a failing query ends the action before anything is copied.
    try {
        prefixId = WsRow(QStringLiteral("select prefix_id from prefix where prefix_value = :p"),
                         {{QStringLiteral("p"), rowValue(QStringLiteral("WKF_PREFIX")).toString()}})
                       .value(QStringLiteral("PREFIX_ID"))
                       .toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    int moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(6, 0, 0, 0, 0, QString(), QString(), prefixId, moveType, payType,
                                        invoiceType);
    if (prefix.isEmpty())
        return;
    int newId = 0;
    if (!copyWorkform(m_selectedId, QStringLiteral("R"), prefix, newId))
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = newId;
    request.modify = true;
    // The return value is not used, because the copy already exists in the database before the
    // window opens. The list is refreshed and the copy selected as long as the request still
    // carries an id.
    TNeighbourServices::OpenWorkform(request);
    if (request.workOrderId > 0) {
        m_rowToSelect = request.workOrderId;
        btn_searchClick();
    } else {
        tv_wkf->setFocus();
    }
}

void Tworkform_search_frm::b_zcfm_callClick()
{
    if (brandRequiredMissing() || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("workform_edit")))
        return;
    TQueueCallRequest call;
    call.owner = this;
    call.showRepairOrderButton = true;
    if (!TFrontOfficeServices::ZCFMCallCustomer(call))
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.modify = true;
    // A call that already has a repair order opens it and ends here. Only a call without one goes
    // on to choose a prefix and create a new order, with the plate taken from the call and not
    // from the filter.
    if (call.workOrderId > 0) {
        request.workOrderId = call.workOrderId;
        TNeighbourServices::OpenWorkform(request);
        return;
    }
    const QString prefix = chooseNewPrefix();
    if (prefix.isEmpty())
        return;
    request.prefix = prefix;
    request.plateNumber = call.plate;
    if (!TNeighbourServices::OpenWorkform(request) || request.workOrderId <= 0)
        return;
    // The queue entry can be tied to the order only now, as its id exists only after saving. If
    // this fails, the error is shown and the saved order is still brought into the list.
    try {
        WsProc(QStringLiteral("ZCFM_QUEUE_WKF"),
               {{QStringLiteral("pQUEUE_ID"), call.queueId}, {QStringLiteral("pWKF_ID"), request.workOrderId}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    afterNewRepairOrder(request.workOrderId);
}

void Tworkform_search_frm::m_mod_projectClick()
{
    if (m_selectedId <= 0)
        return;
    TDocumentProjectRequest request;
    request.owner = this;
    request.projectGuid = rowValue(QStringLiteral("projectguid")).toString();
    // The project is written only when the dialog is accepted, but the search below runs after a
    // cancel or an error too.
    if (TPartsServices::AskDocumentProject(request)) {
        try {
            WsExec(QStringLiteral("update workform set projectguid = :pguid where wkf_id = :pwkf"),
                   {{QStringLiteral("pguid"), request.projectGuid}, {QStringLiteral("pwkf"), m_selectedId}});
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
    btn_searchClick();
}

void Tworkform_search_frm::b_shipmet_invoiceClick()
{
    TShipmentNotesChoice choice;
    choice.owner = this;
    choice.moveType = 24;
    // The choice works from the payer and invoice date filters, so no row has to be selected. An
    // empty date filter leaves that end of the period unset.
    choice.customerId = m_payerId;
    choice.onlyNotInvoiced = true;
    if (de_from_invoice->Date() != NoDate)
        choice.dateFrom = qiro::ToQDate(de_from_invoice->Date());
    if (de_to_invoice->Date() != NoDate)
        choice.dateTo = qiro::ToQDate(de_to_invoice->Date());
    TPartsServices::ChooseShipmentNotes(choice);
    btn_searchClick();
}

void Tworkform_search_frm::b_barcodeClick()
{
    if (m_selectedId <= 0)
        return;
    // The field names are keys into the result row, unusual spellings included, so they can change
    // only together with the columns of the result.
    TRepairOrderNeighbours::PrintWorkformNumberLabel(
        rowValue(QStringLiteral("repair_order_number")).toString(),
        rowValue(QStringLiteral("lisence_plate_num")).toString(), rowValue(QStringLiteral("CUS_NAME")).toString(),
        rowValue(QStringLiteral("advisor_namwe")).toString());
}

void Tworkform_search_frm::btn_car_historyClick()
{
    if (m_selectedId <= 0)
        return;
    TRepairHistoryRequest request;
    request.carId = rowValue(QStringLiteral("CAR_ID")).toInt();
    request.plate = rowValue(QStringLiteral("lisence_plate_num")).toString();
    request.vin = rowValue(QStringLiteral("vin_number")).toString();
    request.payerId = rowValue(QStringLiteral("payer_id")).toInt();
    request.payerName = rowValue(QStringLiteral("cus_name")).toString();
    ShowRepairHistory(request, this);
}

void Tworkform_search_frm::b_xlsClick()
{
    ShowGridExportPrint(this, tv_wkf, GetLangText(1010749, QStringLiteral("Munkalapok")), QString(), true, true);
}

void Tworkform_search_frm::GridDblClick()
{
    // Accepting ends exec() in ShowRepairOrderSearch, which then reads the selected id and number.
    // When OK is not available, the double click modifies the row, or views it if modifying is not
    // possible either.
    if (m_modal && b_ok->isVisible() && b_ok->isEnabled()) {
        accept();
        return;
    }
    if (b_modify->isVisible() && b_modify->isEnabled())
        b_modifyClick();
    else if (b_view->isVisible() && b_view->isEnabled())
        b_viewClick();
}

int ShowRepairOrderSearch(const TWkfSearchPresets &presets, QString *chosenNumber, bool modal, QWidget *owner)
{
    if (!modal) {
        TQiroSession *session = TQiroSession::Current();
        Tworkform_search_frm *window = nullptr;
        if (session) {
            // Within a session one window is kept and found again by its name, so its filters and
            // result survive between openings. Without a session each call makes a new window that
            // deletes itself on closing.
            window = qobject_cast<Tworkform_search_frm *>(session->FindForm(QStringLiteral("workform_search_frm")));
            if (!window)
                window = qobject_cast<Tworkform_search_frm *>(session->AddForm(new Tworkform_search_frm(nullptr)));
        } else {
            window = new Tworkform_search_frm(nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Must be read before show(), which would make it true for a new window as well. The
        // presets are also applied before show(), so that the first showing already finds them.
        const bool shown = window->isVisible();
        window->ApplyPresets(presets);
        window->show();
        window->raise();
        window->activateWindow();
        // A window already open does not see a new show: it runs the asked actions now.
        if (shown)
            window->PostAutomaticActions();
        return 0;
    }
    Tworkform_search_frm window(owner ? owner : QApplication::activeWindow(), true);
    window.ApplyPresets(presets);
    const bool chosen = window.exec() == QDialog::Accepted;
    // The selection is read while the window still exists, as it is destroyed on return. A
    // cancelled choice gives id 0 and, if the caller asked for it, an empty number.
    const int id = chosen ? window.SelectedWkfId() : 0;
    if (chosenNumber)
        *chosenNumber = chosen ? window.SelectedNumber() : QString();
    return id;
}
