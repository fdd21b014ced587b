// The deal card's functions menu ("&Egyéb funkciók"): a quotation and a copy of the deal
// under the cursor, the synchronisation send, the vehicle-group link, the profit
// analytics, the payment order of the financing companies' factory invoices and the
// hand-over approval voucher of the selected deals, the spreadsheet update and the
// deletion of expired reservations; with the selected-deal loop those share.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/vehicleorderhistory.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QVariantMap>

namespace {

// The caption literals hold accented letters in UTF-8, so they go through fromUtf8; read as
// Latin-1, a caption such as "Egyéb" would come out garbled.
QString fnText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Adds one action to the given menu and returns it so that the caller can connect it. The menu
// owns the action, so no caller deletes it.
QAction *fnItem(QMenu *menu, const char *name, int id, const char *caption)
{
    QAction *a = menu->addAction(fnText(id, caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

// Has to run before UpdateFunctionsMenu and the click handlers, since those use the button and
// action pointers set here without a null check. Four actions are kept as members because their
// enabled state changes later; the others are locals that live on through their menus and
// connections.
void TfrmNcar::buildFunctionsMenu()
{
    btnFunctions = new TZButton(fnText(4000035, "&Egyéb funkciók"), pnlSearchBaseButtons);
    btnFunctions->setObjectName(QStringLiteral("btnFunctions"));
    pmnFunctions = new QMenu(btnFunctions);
    pmnFunctions->setObjectName(QStringLiteral("pmnFunctions"));
    btnFunctions->setMenu(pmnFunctions);
    miFunctionsBid = fnItem(pmnFunctions, "miFunctionsBid", 0, "Árajánlat");
    QAction *eventLog = fnItem(pmnFunctions, "miFunctionsEventLog", 0, "Eseménynapló");
    QAction *modifyOrder = fnItem(pmnFunctions, "miFunctionsModifyOrder", 0, "Rendelés módosítás");
    QAction *expired = fnItem(pmnFunctions, "miFunctionsDeleteExpiredReserving", 0, "Lejárt foglalások törlése");
    QAction *excel = fnItem(pmnFunctions, "miFunctionsUpdateFromExcel", 0, "Hromadná úprava z excelu");
    QAction *copy = fnItem(pmnFunctions, "miFunctionsCopyOrder", 0, "Rendelés duplikálás");
    pmnFunctions->addSeparator();
    QMenu *multi = pmnFunctions->addMenu(fnText(0, "Többes műveletek"));
    multi->setObjectName(QStringLiteral("miFunctionsMultiOperations"));
    miFunctionsAnalytics = fnItem(multi, "miFunctionsAnalytics", 0, "Nyereség analitika lekérdezés");
    multi->addSeparator();
    miFunctionsVehicleGroupLink = fnItem(multi, "miFunctionsVehicleGroupLink", 0, "Jármű csoport hozzárendelés");
    miFunctionsSync = fnItem(multi, "miFunctionsSync", 0, "Szinkronizációs feladás");
    multi->addSeparator();
    buildBulkPriceMenus(multi);
    addBulkFieldItems(multi, "miFunctionsModifyConfiguration", "Konfiguráció (típus) módosítása", {1, 2, 3, 4, 5, 6});
    multi->addSeparator();
    addBulkFieldItems(multi, "miFunctionsModifyCustomerBranch", "Partner", {11, 12});
    addBulkFieldItems(multi, "miFunctionsModifyReservationBranch", "Foglalás", {14, 15});
    addBulkFieldItems(multi, "miFunctionsModifyFinancingBranch", "Finanszírozás", {13, 23, 24});
    addBulkFieldItems(multi, "miFunctionsModifyContractBranch", "Szerződés", {16, 17, 18, 19});
    QAction *payment = fnItem(multi, "miFunctionsFinancingPaymentOrder", 0, "Create payment Order");
    addBulkFieldItems(multi, "miFunctionsModifyInvoiceBranch", "Számlázás", {20, 21});
    multi->addSeparator();
    addBulkFieldItems(multi, nullptr, nullptr, {25, 10});
    multi->addSeparator();
    addBulkFieldItems(multi, nullptr, nullptr, {26, 7});
    multi->addSeparator();
    addBulkFieldItems(multi, nullptr, nullptr, {22});
    multi->addSeparator();
    addBulkFieldItems(multi, nullptr, nullptr, {8, 9, 27, 28, 29});
    multi->addSeparator();
    QMenu *approval = multi->addMenu(fnText(0, "OEV átadás engedélyezés"));
    approval->setObjectName(QStringLiteral("miFunctionsReleaseApproval"));
    QAction *approvalInsert = fnItem(approval, "miFunctionsReleaseApprovalInsert", 0, "Bizonylat létrehozás");
    QAction *approvalShow = fnItem(approval, "miFunctionsReleaseApprovalShow", 0, "Bizonylat megtekintés");

    // The lambdas drop the checked flag that triggered carries. Naming the form as context ends
    // each connection when the form is destroyed, so a late signal cannot reach a dead object.
    connect(miFunctionsBid, &QAction::triggered, this, [this] { miFunctionsBidClick(); });
    connect(eventLog, &QAction::triggered, this,
            [this] { ShowVehicleOrderHistory(SelectedBasicDataId(), SelectedText("OWN_ORDER_NUMBER")); });
    connect(modifyOrder, &QAction::triggered, this, [this] { btnModifyOrderClick(); });
    connect(expired, &QAction::triggered, this, [this] { miFunctionsDeleteExpiredReservingClick(); });
    connect(excel, &QAction::triggered, this, [this] { TVehicleSalesServices::ShowVhcUpdateFromExcel(this); });
    connect(copy, &QAction::triggered, this, [this] { miFunctionsCopyOrderClick(); });
    connect(miFunctionsAnalytics, &QAction::triggered, this, [this] { miFunctionsAnalyticsClick(); });
    connect(miFunctionsVehicleGroupLink, &QAction::triggered, this, [this] { miFunctionsVehicleGroupLinkClick(); });
    connect(miFunctionsSync, &QAction::triggered, this, [this] { miFunctionsSyncClick(); });
    connect(payment, &QAction::triggered, this, [this] { miFunctionsFinancingPaymentOrderClick(); });
    connect(approvalInsert, &QAction::triggered, this, [this] {
        QStringList keys;
        GridSelectedFieldValues(tvSearch, QStringLiteral("BASIC_DATA_ID"), keys);
        QString number;
        CreateNcarReleaseApproval(this, &keys, number);
    });
    connect(approvalShow, &QAction::triggered, this, [this] {
        // With the list closed or empty there is no row under the cursor to read a voucher from.
        if (!qrySearch->Active() || qrySearch->IsEmpty())
            return;
        // Blank or non-numeric text converts to 0, so a deal that has no voucher opens nothing.
        const int id = SelectedText("RELEASE_APPROVAL_ID").toInt();
        if (id != 0)
            ShowNcarReleaseApprovals(id, SelectedText("RELEASE_APPROVAL_NO"), nullptr, false, this, false, true);
    });
}

// The enabled flags set here are more than looks: the quotation, sync, group link and analytics
// handlers test isEnabled on their own action before they work. A new mode rule therefore belongs
// here, and the handlers follow it.
void TfrmNcar::UpdateFunctionsMenu()
{
    // The quotation, sync, group link and analytics follow the deal's mode like the list's commands.
    miFunctionsBid->setEnabled(FToolSet.bid);
    miFunctionsSync->setEnabled(FToolSet.sync);
    miFunctionsVehicleGroupLink->setEnabled(FToolSet.dealMenu);
    miFunctionsAnalytics->setEnabled(FToolSet.dealMenu);
    // Without a search row the whole button is off, which also closes the way to the items that
    // have no flag of their own.
    btnFunctions->setEnabled(!FNoSearchRow);
}

// Gives one trimmed text per selected deal row, in the order the grid reports the rows. Blank and
// repeated values stay in, so the result can be matched to the deals by count: three selected rows
// of which one is a group header give two values. A closed list or an unknown field gives an empty
// list.
QStringList TfrmNcar::SelectedDealValues(const char *field)
{
    QStringList values;
    // The field is looked up once for the whole loop, and only on an open dataset; the null result
    // covers both the closed list and the missing field.
    const TField *f = qrySearch->Active() ? qrySearch->FindField(QLatin1String(field)) : nullptr;
    if (!f)
        return values;
    for (int row : tvSearch->SelectedRows()) {
        // Group headers stand for no deal.
        const int position = tvSearch->RowPosition(row);
        // Position 0 is the first record and counts; a negative one has no record behind it, and
        // reading a value there would be out of range.
        if (position >= 0)
            values << qrySearch->ValueAt(position, f).toString().trimmed();
    }
    return values;
}

// Drops the multiple selection after a bulk run but leaves the user on the same row. Callers must
// collect their keys first, because afterwards the selection they would read is gone.
void TfrmNcar::ResetSearchSelection()
{
    // Read before the clearing, so the row restored below does not depend on what ClearSelection
    // does to the focus.
    const int focused = tvSearch->FocusedRowIndex();
    tvSearch->ClearSelection();
    if (qrySearch->Active() && !qrySearch->IsEmpty() && focused >= 0)
        tvSearch->SetFocusedRowIndex(focused);
}

// Runs from checks without side effects to the server call: right, brand, status, the question
// about a reserved vehicle, then the copy and its editor. Keep that order, as the procedure
// creates a new record and an abort after it would leave that copy behind.
void TfrmNcar::miFunctionsBidClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The data module is tested first because the right is asked through it; the short-circuit
    // keeps a null pointer from being used.
    if (!dm || FNoSearchRow || !miFunctionsBid->isEnabled() || !dm->CheckRight(QStringLiteral("ncar_func_bid_create")))
        return;
    // Both names are upper-cased for the comparison, so a difference in case is no mismatch. The
    // message below shows them as they are stored.
    const QString brand = SelectedText("BRAND").toUpper(), mainBrand = dm->CurrentBrandName().toUpper();
    const bool newVehicle = SelectedText("NEW_USED_FLAG") == u"new";
    // Four conditions must meet for a refusal. With row brand X and main brand Y a new vehicle is
    // stopped, while a used one passes, as does any vehicle when the main brand contains "UC" or
    // the system parameter allows several brands.
    if (brand != mainBrand && newVehicle && !mainBrand.contains(QStringLiteral("UC")) &&
        !dm->GetSysParamFlag(QStringLiteral("ncar_vehicle_multibrand_sales"))) {
        AppMessageDlg(AdvFormat(fnText(4000019, "A művelet nem hajtható végre, mivel a kiválasztott jármű (%s) és a "
                                                "főablakban kiválasztott \"Márka\" (%s) nem egyezik!"),
                                {SelectedText("BRAND"), dm->CurrentBrandName()}),
                      mtWarning, mbOK);
        return;
    }
    const int state = SelectedText("CUSTOMER_STATUS").toInt();
    // Status 2 is refused whatever the site setting. Status 0 or 1 is refused just when the system
    // is not multi-site and the card mode is neither '0' nor '1'. The parameter lifts both rules
    // at once. A blank status converts to 0 and is treated like it.
    if (!dm->GetSysParamFlag(QStringLiteral("ncar_bid_in_all_status_enable")) &&
        ((state != 0 && state != 1) || (!dm->IsMultiSite() && FCardMode != u'0' && FCardMode != u'1'))) {
        AppMessageDlg(fnText(2204240, "Nem adhat ajánlatot csak szabad/foglalt, saját telephelyi autóra !"), mtWarning,
                      mbOK);
        return;
    }
    const QString deal = SelectedBasicDataId();
    // Status 1 alone asks for confirmation; a no ends the action before anything is written.
    if (state == 1 && !ConfirmReservedVehicle(deal))
        return;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT"));
    SetVhcProcInputs(sp, {{QStringLiteral("pORIG_BASIC_DATA_ID"), deal},
                          {QStringLiteral("pUSR_ID"), dm->LoggedUserData().id}});
    // Stays empty when the procedure fails as well as when it returns no such parameter, so the
    // single test below covers both cases.
    QString newKey;
    if (ExecVhcProc(sp))
        if (const qiro::Param *p = sp.Params().findParam(QStringLiteral("pNEWBASIC_DATA_ID")))
            newKey = p->value.toString();
    // Without the server's copy there is no quotation to edit.
    if (newKey.isEmpty())
        return;
    // The quotation works on its own copy of the deal (a quotation on an existing order),
    // opened for editing with the deal's buyer.
    TNcarBidDetail bid;
    bid.owner = this;
    bid.mode = 2;
    // Two keys travel here and must not be swapped: dealKey and origBasicDataId name the source
    // deal, newQuotationKey and basicDataId the copy the server has just made.
    bid.dealKey = deal;
    bid.newVehicle = newVehicle;
    bid.newQuotationKey = newKey;
    bid.bidType = 2;
    bid.origBasicDataId = deal;
    bid.basicDataId = newKey;
    bid.editMode = true;
    bid.fromDealCard = true;
    // On the sale page the buyer comes from the card's own edit, otherwise from the search row. A
    // missing buyer becomes 0 either way.
    bid.customerId = PageControlMain->currentWidget() == PageCarSale ? ceCustomer->CustomValue().toInt()
                                                                     : SelectedText("CUSTOMER_ID").toInt();
    TVehicleSalesServices::OpenNcarBidDetail(bid);
}

void TfrmNcar::miFunctionsCopyOrderClick()
{
    // The menu item has no flag of its own in UpdateFunctionsMenu; it borrows the state of the
    // copy button, so both ways of copying open and close together.
    if (FNoSearchRow || !btnCopyAsNew->isEnabled())
        return;
    // Anything but an explicit yes, closing the box included, leaves the deal uncopied.
    if (AppMessageDlg(fnText(2060760, "Tényleg duplikálja a kartont ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("pguid"), SelectedBasicDataId());
        dm->GetAppSession()->Call(QStringLiteral("NewVehicleInterface.copy_vehicle_order"), {request});
    }
    AppMessageDlg(fnText(9002025, "A folyamat véget ért"), mtInformation, mbOK);
}

// Sends each selected deal with its own procedure call and its own commit flag, so the run is not
// one unit. The pWEB argument is a null that still carries the string type.
void TfrmNcar::miFunctionsSyncClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->HasSupportLevel1Role(true))
        return;
    if (FNoSearchRow || !miFunctionsSync->isEnabled() || tvSearch->SelectedRows().isEmpty())
        return;
    // Set up after the early exits, so a refused click leaves the focus alone. From here on each
    // way out, an exception included, returns the focus to the grid, and on success that happens
    // after the message box is closed.
    const auto focusBack = qScopeGuard([this] { tvSearch->setFocus(); });
    const QStringList keys = SelectedDealValues("BASIC_DATA_ID");
    // Needed besides the selection test above: a selection made up of group headers alone is not
    // empty, yet it yields no deal key.
    if (keys.isEmpty())
        return;
    // A failing deal ends the run; those before it stay sent.
    for (const QString &key : keys)
        qiro::masterdata::RunRegisterProc(QStringLiteral("SYNC_NCAR"),
                                          {{QStringLiteral("pID"), key},
                                           {QStringLiteral("pWEB"), QVariant(QMetaType(QMetaType::QString))},
                                           {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    // The reset and the success message speak for the whole list, so both must stay below the
    // loop.
    ResetSearchSelection();
    AppMessageDlg(fnText(2204661, "A kijelölt karton(ok) szinkronizációs feladása sikeresen befejeződött!"),
                  mtInformation, mbOK);
}

// Puts the selected deals into one vehicle group. The group is chosen once, before the loop, and
// each deal is then written by its own call, so one refusal does not undo the others.
void TfrmNcar::miFunctionsVehicleGroupLinkClick()
{
    if (FNoSearchRow || !miFunctionsVehicleGroupLink->isEnabled() || tvSearch->SelectedRows().isEmpty())
        return;
    const auto focusBack = qScopeGuard([this] { tvSearch->setFocus(); });
    QString name;
    const int group = TVehicleSalesServices::ChooseNcarVehicleGroup(this, 0, name);
    // A result of 0 or less means no group was chosen; nothing has been written and the selection
    // stays as it was.
    if (group <= 0)
        return;
    QStringList refused;
    const QStringList keys = SelectedDealValues("BASIC_DATA_ID");
    for (const QString &key : keys) {
        // A fresh procedure object per deal, so no parameter or result of the previous call
        // carries over.
        TZRpcClientDBStoredProc sp;
        sp.SetSession(qiro::masterdata::RegisterSession());
        sp.SetStoredProcName(QStringLiteral("WRITE_NCAR_VEHICLE_GROUP_LINK"));
        SetVhcProcInputs(sp, {{QStringLiteral("pNCAR_VEHICLE_GROUP_ID"), group},
                              {QStringLiteral("pBASIC_DATA_ID"), key},
                              {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
        // A refusal is shown and the next deal follows; the message names the refused ones.
        if (!ExecVhcProc(sp))
            refused << key;
    }
    ResetSearchSelection();
    // One refusal is enough for the warning. With five deals and two refused, it lists those two
    // keys separated by a comma and the success text is not shown. The keys are BASIC_DATA_ID
    // values, not order numbers.
    if (refused.isEmpty())
        AppMessageDlg(AdvFormat(fnText(2204906, "\"%s\" gépkocsi csoport hozzárendelése a kijelölt karton(ok)hez "
                                                "sikeresen befejeződött!"),
                                {name}),
                      mtInformation, mbOK);
    else
        AppMessageDlg(AdvFormat(fnText(0, "A(z) \"%s\" gépkocsi csoportba nem kerültek be: %s"),
                                {name, refused.join(QStringLiteral(", "))}),
                      mtWarning, mbOK);
}

// Does not depend on the selection. The argument is the reverse of the queue parameter: queue
// enabled passes false; queue disabled, or no data module at all, passes true.
void TfrmNcar::miFunctionsDeleteExpiredReservingClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    DeleteNcarExpiredReserving(!(dm && dm->GetSysParamFlag(QStringLiteral("vhc_reserving_queue_enabled"))));
}

void TfrmNcar::miFunctionsAnalyticsClick()
{
    if (FNoSearchRow || !miFunctionsAnalytics->isEnabled())
        return;
    // The keys are copied out before the reset on the next line; the other way round the analytics
    // would lose the user's selection.
    const QStringList keys = SelectedDealValues("BASIC_DATA_ID");
    ResetSearchSelection();
    TVehicleSalesServices::ShowVhcAnalytics(this, 1, keys, SearchCriteriaText);
}

// Works in two phases: first the invoice rows of the selected deals are gathered into one order,
// then the window is opened for the whole of it. A row that fails a check drops the entire order,
// not just its deal, and at that point nothing has been written.
void TfrmNcar::miFunctionsFinancingPaymentOrderClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || FNoSearchRow)
        return;
    const QStringList keys = SelectedDealValues("BASIC_DATA_ID");
    TVhcPaymentOrder order;
    order.owner = this;
    // Deals whose clearing date is to be set later. They are kept apart from the order because the
    // date is known only once the window has returned.
    QStringList toMark;
    // One request per deal, and each answer may hold several invoice rows, so the checks below
    // apply to rows rather than deals.
    for (const QString &key : keys) {
        TZRpcClientDBDataset rows;
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("basic_data_id"), key);
        rows.LoadJsonResult(
            dm->GetAppSession()->Call(QStringLiteral("NewVehicleInterface.get_factory_invoice_payment_datas"), {request}));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Reads the current row as trimmed text. A column missing from the answer reads as
            // blank, so it falls under the same checks as an empty value.
            const auto text = [&rows](const char *name) {
                const TField *f = rows.FindField(QLatin1String(name));
                return f ? f->AsString().trimmed() : QString();
            };
            const QString account = text("account_no"), finance = text("ncar_finance");
            // A deal without an account or a partner ends the order before the bank window.
            if (account.isEmpty() && !finance.isEmpty()) {
                // The two account messages differ in what they can name: with a finance type
                // present it is named here, and when that is blank too, the next check names the
                // memo2 text instead.
                AppMessageDlg(AdvFormat(fnText(2204653, "Finance type \"%s\" has not assigned account no.!"), {finance}),
                              mtWarning, mbOK);
                // Leaves without the new search at the end, as no deal has changed and the list is
                // still current.
                return ResetSearchSelection();
            }
            if (account.isEmpty()) {
                AppMessageDlg(AdvFormat(fnText(2204655, "There is no valid account no. for \"%s\"!"), {text("memo2")}),
                              mtWarning, mbOK);
                return ResetSearchSelection();
            }
            // Tested as a number, so a blank supplier and a stored 0 are both refused.
            if (text("supplier_id").toInt() == 0) {
                AppMessageDlg(AdvFormat(fnText(2204669, "Finance type \"%s\" has not assigned partner!"), {finance}),
                              mtWarning, mbOK);
                return ResetSearchSelection();
            }
            // The item takes the field values in their own types, not the trimmed texts used for
            // the checks. A missing column still gets its key with an invalid value, so each item
            // has the same eight keys.
            QVariantMap item;
            for (const char *name : {"account_no", "supplier_id", "supplier_name", "invoice_amount", "pay_remain",
                                     "variable_symbol", "memo1", "memo2"})
                item.insert(QLatin1String(name), rows.FindField(QLatin1String(name))
                                                     ? rows.FindField(QLatin1String(name))->Value()
                                                     : QVariant());
            order.items << item;
            // A deal is marked when it has a finance type and no clearing date yet, so an existing
            // date is not overwritten. The contains test matters for deals with several rows:
            // three invoices add three items to the order but the key just once.
            if (!finance.isEmpty() && text("finance_clearing_date").isEmpty() && !toMark.contains(key))
                toMark << key;
        }
    }
    // The selection can go before the window opens, since the order and the keys to mark already
    // hold what is needed.
    ResetSearchSelection();
    // Only a written transfer order with its statement date marks the deals cleared.
    if (TVehicleSalesServices::ShowFinancingPaymentOrder(order) && order.statementDate.isValid())
        for (const QString &key : toMark)
            UpdateVehicleOrderField(key, QStringLiteral("finance_clearing_date"), order.statementDate, ftDateTime);
    // Runs after a cancelled window too, and after the updates, so the list shows the new clearing
    // dates.
    btn_searchClick();
}

// Wires up the voucher number edit if the form has one. It is found by object name, so renaming
// the control would silently switch the lookup off.
void TfrmNcar::connectReleaseApprovalLookup()
{
    auto *edit = findChild<TZComboEdit *>(QStringLiteral("cmbeReleaseApprovalNo"));
    if (!edit)
        return;
    connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit] { cmbeReleaseApprovalNoButtonClick(edit); });
    // A typed number no longer names the chosen voucher; leaving the edit with one looks it up.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        // Qt emits textEdited for typing and not for setText, so filling the edit from code does
        // not get here; the flag also holds the handler back while the card is loading.
        if (!FLoading)
            Tdata_mod::_cmbeChangeEvent(edit);
    });
    // Fires on Enter as well as on leaving the edit.
    connect(edit, &QLineEdit::editingFinished, this, [edit] { Tdata_mod::_cmbeExitEvent(edit); });
}

void TfrmNcar::cmbeReleaseApprovalNoButtonClick(TZComboEdit *edit)
{
    QStringList ids;
    // The list opens with the voucher now in the edit. The choice counts when the window is
    // accepted with exactly one id; none or several leave the edit and the change mark untouched.
    if (!ShowNcarReleaseApprovals(edit->CustomValue().toInt(), edit->text(), &ids, false, this, false, false) ||
        ids.size() != 1)
        return;
    const int id = ids.first().toInt();
    {
        // Setting the edit from code must not pass for user input, so FLoading is raised for this
        // block. The rollback restores its earlier value, not simply false, even if the number
        // lookup throws.
        const QScopedValueRollback<bool> loading(FLoading, true);
        edit->setText(GetNcarReleaseApprovalNoById(id));
        edit->SetCustomValue(id);
    }
    // Stands outside the block so that FLoading is back to its former value when the change is
    // recorded; setting the edit under the flag does not by itself stand for a user change.
    MarkFieldChanged(100);
}
