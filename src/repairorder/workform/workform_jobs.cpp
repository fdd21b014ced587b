// The jobs and work items of a repair order: new and modified ones through the job and
// work-item editors, deleting them with the server's refusals, the accessories list and
// taking an advance booking over.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/neighbours.h"
#include "repairorder/repairorder.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QListWidget>
#include <QPoint>
#include <QStringList>

#include <algorithm>
#include <exception>

using namespace qiro::repairorder;

namespace {

// The server's known refusals of a deletion are shown with their own text; true when the
// error was one of them.
bool wjRefusal(const std::exception &e)
{
    // Each caller runs this in its catch block: true means the user has already seen the message
    // and the deletion simply ends, false means the error is unknown here and the caller must
    // throw it on.
    const QString message = QString::fromUtf8(e.what());
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    // Each row ties an Oracle error code to the id of a translated text and to the Hungarian text
    // handed to WfText with it. A new refusal needs only a new row: -20104, for example, is shown
    // with text 1011224.
    const struct
    {
        int code, textId;
        const char *text;
    } known[] = {{-20900, 1000996, "A rekord nem található."},
                 {-20104, 1011224, "A tétel már számlázva van, nem törölhető."},
                 {-20103, 1011223, "A tételhez kiadott alkatrész tartozik, nem törölhető."}};
    for (const auto &k : known)
        if (code == k.code) {
            Tdata_mod::ShowOraErrorFormatted(message, code, k.textId, WfText(k.textId, k.text));
            return true;
        }
    return false;
}

// The part numbers of a job's part lines as one comma text: the labour search offers the
// labours that go with them.
QString wjPartNumbers(const TDataSet *items)
{
    // Rows other than type 1 and rows with a blank number are left out, so a type 1 row "A1", a
    // type 2 row and a type 1 row "B2" give "A1,B2". Duplicates are kept. With no rows, or with
    // either field missing, number stays null, the loop does not run and the result is an empty
    // text.
    QStringList numbers;
    const TField *kind = WfHasRows(items) ? items->FindField(QStringLiteral("WITYPE_ID")) : nullptr;
    const TField *number = kind ? items->FindField(QStringLiteral("ART_NUMBER")) : nullptr;
    for (int r = 0; number && r < items->RecordCount(); ++r) {
        const QString part = items->ValueAt(r, number).toString().trimmed();
        if (items->ValueAt(r, kind).toInt() == 1 && !part.isEmpty())
            numbers << part;
    }
    return numbers.join(u',');
}

} // namespace

// Both the new and the modify handler call this first. It sets defaults from the head of the
// repair order, and FillJobValues may then replace some of them, so the two must not be swapped.
void Tworkform_frm::FillJobRequest(JobEditRequest &request)
{
    // What the job editor gets of the repair order whichever job it edits.
    request.owner = this;
    request.callbacks = this;
    request.orderHead = m_state.orderHeadId;
    request.workOrderId = m_state.workOrderId;
    // Customer and payer both start as the payer of the repair order. Only payerId is replaced
    // later, when the job names a payer of its own.
    request.customerId = m_state.payerId;
    request.payerId = m_state.payerId;
    request.head = q_workform;
    request.workOrderNumber = e_wkf_number->text();
    request.licencePlate = eb_lic_plate_num->text();
    request.vin = eb_vin->text();
    request.brand = TBrand->text();
    // These two are addresses inside m_state, not copies: what is written through them while the
    // editor is open changes the state of this form directly.
    request.itemReload = &m_state.suppressAfterScroll;
    request.currentItem = &m_state.itemToShow;
    request.readOnly = !m_state.modify;
    request.noDiscount = m_state.noDiscount;
    request.fixedWorkType = m_state.fordFormat;
    request.vehicleAgeCategory = m_state.vehicleAgeCategory;
    request.labourCategoryId = m_state.categoryId;
    request.labourModel = dbc_fcj_model->KeyValue().toInt();
    request.overheadBookId = WfField(q_workform, "OVERHEAD_BOOKID").toInt();
    request.checklistId = WfField(q_workform, "checklist_id").toInt();
    request.carGuid = WfField(q_workform, "CAR_GUID").toString();
    request.vehicleKind = WfField(q_workform, "fajta").toInt();
    request.mercedesBrand = m_state.mercedesBrand;
    // isHidden asks only whether the widget itself was hidden. isVisible would also be false while
    // a parent or another tab page hides it, and the link would then be lost from the request.
    request.xentryLinked = !p_xentry->isHidden() && !e_xentry_id->text().isEmpty();
    request.owsClaim = chk_ows->isChecked() && !chk_ows->isHidden();
    // The warranty confirmation number of the Ford page's warranty sheet when it gives one,
    // else of the vehicle block while that block is shown.
    if (!pg_ford_data->isHidden() && pg_ford_data->isTabVisible(pg_ford_data->indexOf(ts_guarantee)) &&
        !e_guarconfirm_f->text().isEmpty())
        request.warrantyConfirmNumber = e_guarconfirm_f->text();
    else if (!gb_wkf_cardata->isHidden())
        request.warrantyConfirmNumber = e_guarconfirm->text();
    request.customerMemo = mCustomerMemo->toPlainText();
    // On Slovak and Czech sites a warranty repair order names the prefix's warranty customer.
    Tdata_mod *dm = WfDm();
    // Without a data module the country stays empty, so neither code below matches and
    // gathererCustomerId keeps its default.
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    if ((country == u"SK" || country == u"CZ") && dbc_wptype->KeyValue().toInt() == 3)
        request.gathererCustomerId = m_state.guarCustomerId;
}

// Reads the row of the given data set, or the current row of q_job when none is given; a package
// passes its own row here. FillJobRequest must have run before, because the payer set there is
// what remains when the job has none.
void Tworkform_frm::FillJobValues(JobEditRequest &request, const TDataSet *job)
{
    // The job's own values, for the editor to show and keep.
    const TDataSet *row = job ? job : q_job;
    // The four readers take a field by name from the chosen row. A null value comes out as an
    // empty text, 0 or an invalid date, so the editor cannot tell a stored 0 from no value.
    const auto text = [row](const char *name) { return WfField(row, name).toString().trimmed(); };
    const auto number = [row](const char *name) { return WfField(row, name).toInt(); };
    const auto flag = [row](const char *name) { return WfSet(WfField(row, name)); };
    const auto date = [row](const char *name) { return WfField(row, name).toDate(); };
    request.status = number("WKSTAT_ID");
    request.workTypeId = number("WORKTYPE_ID");
    request.payTypeId = number("WPTYPE_ID");
    request.originId = number("ORIGN_ID");
    request.itemNo = number("job_item_no");
    request.gweRepairDataType = text("GWE_REPAIR_DATA_TYPE");
    request.campaignCode = text("campaign_code");
    request.warrantyCode = text("warranty_code");
    request.complaintCode = text("complaintcode");
    request.complaintName = text("complient_name");
    request.complaintDescription = text("complaintdescription");
    request.appealReasonCode = text("appealreasoncode");
    request.appealComments = text("appealcomments");
    request.technicianNotes = text("techniciannotes");
    request.originalRepairOrderNo = text("originalrepairorderno");
    request.manualReviewCode = flag("manualreviewcode");
    request.holdAtPreValid = flag("hold_at_pre_valid");
    request.sparePartDate = date("sparepartdate");
    request.sparePartKm = number("sparepartkm");
    request.diagnosticCodes = text("DiagnosticCodes");
    request.engineLightIndicator = flag("EngineLightIndicator");
    request.reqMeasurementOrResults = text("ReqMeasurementOrResults");
    request.batteryCodes = text("BatteryCodes");
    request.bodyCodes = text("BodyCodes");
    request.chassisCodes = text("ChassisCodes");
    request.undefinedDiagnosticCodes = text("UndefinedDiagnosticCodes");
    request.koeoCodes = text("KOEOCodes");
    request.koecCodes = text("KOECCodes");
    request.koerCodes = text("KOERCodes");
    request.replacedTireDotCode = text("ReplacedTireDOTCode");
    request.replacementTireDotCode = text("ReplacementTireDOTCode");
    request.programCode = text("programcode");
    request.programName = text("programname");
    request.approvalCodes = text("approval_codes");
    request.predefinedRepairCode = text("prededefined_repair_code");
    request.prevGuarTempJobId = number("prev_guar_temp_job_id");
    request.campaignOption = text("campain_option");
    request.maximumItemNo = number("max_job_itemno");
    request.deferredDate = date("deferred_date");
    request.denialReasonId = number("denial_reason_id");
    request.rejectedToInvoice = flag("rejected_to_invoice");
    request.deferredReasonId = number("deferred_reason_id");
    request.natureCode = text("naturecode");
    request.causeCode = text("causecode");
    request.acpCode = text("acpcode");
    request.acpName = text("acpname");
    request.consequentialDamage = text("consequentaldamage");
    request.conditionCode = text("condition_code");
    request.causalArtNumber = text("causal_art_number");
    request.oneItemGuarRequestCode = text("one_item_guuar_request_code");
    // A job without its own payer keeps the one of the repair order. With 10 on the order, a
    // pay_cus_id of 25 gives 25, while 0 or null leaves 10.
    if (number("pay_cus_id") > 0)
        request.payerId = number("pay_cus_id");
    request.discountToOwner = flag("discount_to_owner");
    request.relatedDamageIndicator = flag("relateddamageindicator");
    request.classification = text("classification");
    request.serviceMeasureType = text("service_measure_type");
    request.exportType = number("export_type");
    request.repairType = text("repair_type");
}

// Fills what does not depend on a single item: the form's state, the current row of q_job and the
// list in q_jobitem. It has to run before FillItemValues or the choices of the last item are
// applied, since both replace defaults set here, such as the labour category and the invoice book.
void Tworkform_frm::FillItemContext(TWorkItemEditRequest &request)
{
    // What every work item of the current job gets of the repair order and of its job.
    Tdata_mod *dm = WfDm();
    request.owner = this;
    request.items = q_jobitem;
    request.workOrderId = m_state.workOrderId;
    request.jobId = WfField(q_job, "JOB_ID").toInt();
    request.jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    request.payType = WfField(q_job, "WPTYPE_ID").toInt();
    request.workTypeId = WfField(q_job, "WORKTYPE_ID").toInt();
    request.defaultWorker = WfField(q_job, "def_worker").toInt();
    request.jobDescription = WfField(q_job, "DESCRIPTION").toString();
    request.jobTypeName = WfField(q_job, "jobtypename").toString();
    request.maximumItemNo = WfField(q_job, "max_itemno").toInt();
    request.labourTimeMultiplier = WfSet(WfField(q_job, "use_labour_multiplayer"));
    const int origin = WfField(q_job, "ORIGN_ID").toInt();
    // Needs both the system parameter and a job origin of 3 or 4. Without a data module the result
    // is false.
    request.onlyWorkJob = dm && dm->GetSysParamFlag(QStringLiteral("only_work")) && (origin == 3 || origin == 4);
    // The job's own payer goes before that of the repair order. The ordering customer is passed as
    // gatherer only when the job has no payer and the order discount is ticked: with pay_cus_id 25
    // the customer is 25 and gathererId stays untouched, whatever the box says.
    const int jobPayer = WfField(q_job, "pay_cus_id").toInt();
    request.customerId = jobPayer > 0 ? jobPayer : m_state.payerId;
    if (jobPayer <= 0 && chk_order_discount->isChecked())
        request.gathererId = m_state.orderCustomerId;
    request.orderHead = m_state.orderHeadId;
    request.labourCategoryId = m_state.categoryId;
    // Only a default: an existing item with a book_id, or the book of the last confirmed item,
    // replaces it.
    request.bookId = m_state.defaultInvoiceBookId;
    request.labourModel = dbc_fcj_model->KeyValue().toInt();
    request.vin = eb_vin->text();
    request.carGuid = WfField(q_workform, "CAR_GUID").toString();
    request.vehicleKind = WfField(q_workform, "fajta").toInt();
    request.vehicleAgeCategory = m_state.vehicleAgeCategory;
    request.noDiscount = m_state.noDiscount;
    request.mercedes = m_state.mercedesBrand;
    // Relies on payType having been filled from the job above. The same claim in FillJobRequest
    // does not look at the payment type; here a job of any type but 3 gets false even with the box
    // ticked.
    request.owsClaim = request.payType == 3 && chk_ows->isChecked() && !chk_ows->isHidden();
    request.xentry = !p_xentry->isHidden() && !e_xentry_id->text().isEmpty();
    // The code is compared as trimmed text, so "31" with spaces around it matches and "031" does
    // not.
    request.warrantyCode31 = WfField(q_job, "warranty_code").toString().trimmed() == u"31";
    request.labourAddChargeRule = m_state.labourAddChargeId;
    request.labourAddCharge = e_labour_add_charge->Value();
    // The items of a job the customer ordered keep the part and text they were ordered with.
    request.contentFixed = origin == 1 || origin == 2 || origin == 6;
    request.odometer = ce_kmno->Value();
    request.firstInstallDate = FirstInstallDate();
    request.byd = m_state.bydBrand;
    // Built from the part lines in the list at this moment, so it has to be made anew for each
    // item that is opened.
    request.labourSearchFilter = wjPartNumbers(q_jobitem);
    // A BYD order's parts are searched among those of the vehicle's model.
    if (m_state.bydBrand) {
        // The selected model's id is looked up in the list behind the combo box to get its code.
        // If the list is missing, closed or has no code field, partSearchFilter is left at its
        // default.
        const TDataSource *models = dbc_fcj_model->ListSource();
        TDataSet *list = models ? models->DataSet() : nullptr;
        if (list && list->Active() && list->FindField(QStringLiteral("code")))
            request.partSearchFilter =
                list->Lookup(QStringLiteral("ID"), dbc_fcj_model->KeyValue(), QStringLiteral("code"))
                    .toString()
                    .trimmed();
    }
    request.insurerId = e_insurance->CustomValue().toInt();
    request.internalVoucherMultiplier = e_serv_int_vou_multiplayer->Value();
    request.internalListPrice = grp_intv_price->ItemIndex() == 1;
    request.internalPriceBasis = m_state.intvSupplierPrice;
    // The editor opens just below the work-item list.
    const QPoint below = g_jobitem->mapToGlobal(QPoint(0, g_jobitem->height()));
    request.left = below.x();
    request.top = below.y();
}

// Reads the current row of q_jobitem over a request already filled by FillItemContext. Fields with
// a condition replace the default from there only when the item has a value; the others are taken
// as they are, empty or not.
void Tworkform_frm::FillItemValues(TWorkItemEditRequest &request)
{
    // The current item's own values.
    const auto text = [this](const char *name) { return WfField(q_jobitem, name).toString().trimmed(); };
    const auto number = [this](const char *name) { return WfField(q_jobitem, name).toInt(); };
    const auto real = [this](const char *name) { return WfField(q_jobitem, name).toDouble(); };
    const auto flag = [this](const char *name) { return WfSet(WfField(q_jobitem, name)); };
    request.itemId = number("WITEM_ID");
    request.kind = number("WITYPE_ID");
    request.itemNo = number("ITEM_NO");
    request.partNumber = text("ART_NUMBER");
    // A part invoiced under its own number is named by the article.
    request.invoicePartNumber = text("inv_partnumber");
    // With an inv_partnumber the text comes from artname instead of the line's own DESCRIPTION, so
    // that number and name shown together belong to the same article.
    request.description = request.invoicePartNumber.isEmpty() ? WfField(q_jobitem, "DESCRIPTION").toString()
                                                              : WfField(q_jobitem, "artname").toString();
    request.quantity = real("QUANTITY");
    request.price = real("AKT_PRICE");
    request.issued = real("KIADOTT");
    request.partId = number("art_id");
    request.partGroupId = number("artgroup_id");
    // Category and book ids count only above 0. An item with cat_id 0 keeps the category of the
    // repair order, and one with cat_id 7 gets 7.
    if (number("cat_id") > 0)
        request.labourCategoryId = number("cat_id");
    if (number("book_id") > 0)
        request.bookId = number("book_id");
    request.unitId = number("art_unit_id");
    // Tested for null and not for 0, unlike the ids above: a stored skill of 0 is passed on, while
    // null leaves the default of the request.
    if (!WfField(q_jobitem, "skill_id").isNull())
        request.skillId = number("skill_id");
    request.taxId = number("tax_id");
    request.kshId = number("ksh_id");
    request.discountId = number("discount_id");
    request.priceListDiscountId = number("pm_discount_id");
    request.itemStatus = number("WKSTAT_ID");
    request.lendId = number("lend_id");
    request.reserved = real("reserved_quantity");
    request.discount = real("discount");
    request.vatPercent = real("tax_value");
    request.referenceSupplierPrice = real("refence_supl_price");
    request.itemDate = WfField(q_jobitem, "item_date").toDate();
    request.kshNumber = text("kshnumber");
    request.discountName = text("discname");
    request.summaryType = text("fcj_code");
    request.labourCode = text("labour_code");
    request.labourCode1 = text("labour_code_1");
    request.memo = text("memo");
    request.conditionCode = text("CONDITION_CODE");
    request.orderType = text("order_type");
    request.orderTypeFixed = text("order_type_fixed");
    request.warrantyCategoryCode = text("gar_item_category_code");
    request.warrantyReferenceInvoice = text("gar_ref_invoice_num");
    request.hidePrice = flag("hide_price");
    request.stockPart = flag("stored");
    request.causalPart = flag("main_item");
    request.sellAtRaisedPrice = flag("sell_price_1");
    request.obsolescence = real("obsolate_percent");
    request.obsolescenceValue = real("obsolate_value");
    request.costCoverId = number("costcover_id");
    request.supplierOrderType = number("sup_order_type");
    request.buyerOrderState = number("order_state_id");
    request.sprintSaleType = number("sprint_sale_type_id");
    request.sprintArticle = flag("is_sprint_article");
    request.sprintModifiable = flag("sprint_modifiable");
    request.labourPriceFromCode = flag("lab_price_from_lab_code");
    request.hoursModifiable = flag("hours_modify");
    request.addCharge = real("add_charge");
    request.orderMemo = text("border_memo");
    request.labourSelfCost = real("labour_selfcost");
    request.labourFixedPrice = real("labour_fixprice");
    request.supplierId = number("def_supplier");
    request.shipmentNote = text("shipment_note_num");
    request.supplierQuantity = real("sup_quantity");
    request.supplierPrice = real("sup_price");
    request.receivingWorker = number("to_worker");
}

int Tworkform_frm::SelectedJobRowIndex() const
{
    return g_job->FocusedRowIndex();
}

// Does one of two things, depending on which grid has the focus: opens the job editor once for a
// new job, or opens the work-item editor repeatedly for the current job.
void Tworkform_frm::btn_newClick()
{
    Tdata_mod *dm = WfDm();
    if (m_state.jobGridFocused) {
        // In the Ford format a payment type must be chosen before a job can be added. The focus
        // goes to the field so that the user can fill it at once.
        if (m_state.fordFormat && dbc_wptype->KeyValue().toInt() <= 0) {
            WfWarn(WfText(1000977, "Adja meg a fizetési módot!"));
            dbc_wptype->setFocus();
            return;
        }
        // The list is read again before the emptiness test and the count below, so both work on
        // the current jobs.
        RefreshWorkformJobs(QVariant(), true, false, true);
        q_jobitem->Close();
        // With no job on the repair order the deferred jobs are offered first. When
        // get_deferred_jobs returns true, no empty job editor is opened.
        if (!WfHasRows(q_job) && get_deferred_jobs(true))
            return;
        const int jobStatus =
            NewJobStatus(m_state.status, dm->GetSysParamFlag(QStringLiteral("tender_status_at_new_job")));
        // Counts the jobs whose origin is neither 1 nor 2, before the editor opens, as the refresh
        // after it brings in the new job too. Origins 1, 2 and 3 give a count of 1. An empty list
        // gives 0.
        int ownJobs = 0;
        const TField *origin = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("ORIGN_ID")) : nullptr;
        for (int r = 0; origin && r < q_job->RecordCount(); ++r) {
            const int o = q_job->ValueAt(r, origin).toInt();
            ownJobs += o != 1 && o != 2 ? 1 : 0;
        }
        JobEditRequest request;
        FillJobRequest(request);
        // FillJobValues is not called for a new job. Status, work type and payment type are the
        // only values of the job itself given here, and they come from the head of the repair
        // order.
        request.status = jobStatus;
        request.workTypeId = dbc_worktype->KeyValue().toInt();
        request.payTypeId = dbc_wptype->KeyValue().toInt();
        if (TRepairOrderNeighbours::EditWorkshopJob(request)) {
            // The editor hands back the order head and the new job's id in the request. Both are
            // stored before the refresh, so that the state is already up to date when the list is
            // read.
            m_state.orderHeadId = request.orderHead;
            m_state.jobToShow = request.jobId;
            set_akt_alvitem();
            RefreshWorkformJobs(QVariant(), true, false, true);
            m_state.changed = true;
            est_price(false);
            refresh_campaign(QVariant());
            refresh_srv_marketing_campaign(QVariant());
            if (ownJobs == 0 && m_state.carOrigin != 2 && m_state.carOrigin != 3)
                find_buyer_order();
        } else {
            // After a cancel no refresh follows, and q_jobitem was closed above. The scroll
            // handler is therefore run by hand for the job that is still current.
            q_jobAfterScroll();
        }
        return;
    }
    // New work items, one after the other while the editor asks for the next.
    bool next = true;
    // Each pass starts from a new request, so nothing typed for one item leaks into the next
    // except the remembered choices. Cancelling the editor leaves the method; items confirmed in
    // earlier passes stay.
    while (next) {
        TWorkItemEditRequest request;
        FillItemContext(request);
        // The last confirmed item's kind, category and invoice book, labour and the
        // repair order's own at first.
        const TLastWorkItemChoices &last = LastWorkItemChoices();
        // The remembered values are laid over the context: kind 2 stands in when nothing was
        // confirmed yet, and a category or book of 0 leaves what FillItemContext set.
        request.kind = last.kind > 0 ? last.kind : 2;
        if (last.labourCategory > 0)
            request.labourCategoryId = last.labourCategory;
        if (last.bookId > 0)
            request.bookId = last.bookId;
        request.costCoverId = last.costCover;
        request.itemStatus = WfField(q_job, "WKSTAT_ID").toInt();
        if (!TPartsServices::EditJobWorkItem(request))
            return;
        // Taken from the request after the editor has closed: it is the user's wish to go on, and
        // ends the loop when false.
        next = request.nextItem;
        m_state.itemToShow = request.itemId;
        m_state.orderHeadId = request.orderHead;
        // Read before the refresh, while q_job still stands on the job the item was added to. The
        // refresh gets true as its third argument if the job has an overhead or the item an
        // obsolescence: 0 percent overhead with an obsolescence of 5 gives true, 0 with 0 gives
        // false.
        const bool overhead = WfField(q_job, "overhead_percent").toDouble() > 0;
        set_akt_alvitem();
        RefreshWorkformJobs(QVariant(), true, overhead || request.obsolescence != 0, true);
        m_state.changed = true;
        // After a new item neither warning is given on an internal-work payment type.
        if (dbc_wptype->KeyValue().toInt() != 6)
            ShowJobPriceWarnings();
    }
}

// A job and a package line both go to the job editor, and any other work item goes to the item
// editor. A package line is recognised by a package_id other than 0 while the item grid has the
// focus.
void Tworkform_frm::btn_modifyClick()
{
    Tdata_mod *dm = WfDm();
    const bool packageItem = !m_state.jobGridFocused && WfField(q_jobitem, "package_id").toInt() != 0;
    if (m_state.jobGridFocused || packageItem) {
        JobEditRequest request;
        FillJobRequest(request);
        // A package is edited as its own job, with its own row and items.
        TZRpcClientDBDataset q_package, q_packageitem;
        if (packageItem) {
            const int package = WfField(q_jobitem, "package_id").toInt();
            // The package row has to be loaded first, as its payment type is a parameter of the
            // call that reads its items.
            q_package.LoadJsonResult(WfCall(QStringLiteral("service.wkf_job_package"), {package}));
            q_packageitem.LoadJsonResult(WfCall(QStringLiteral("service.get_wkf_item_list"),
                                                {package, WfField(&q_package, "WPTYPE_ID")}));
            request.jobId = package;
            // The package row is passed explicitly; without it the values would come from q_job,
            // which stands on the job that contains the package.
            FillJobValues(request, &q_package);
            // The request holds only addresses. The two data sets are locals of this method and
            // must live until EditWorkshopJob returns, so they cannot be moved into this inner
            // block.
            request.jobs = &q_package;
            request.items = &q_packageitem;
        } else {
            request.jobId = WfField(q_job, "JOB_ID").toInt();
            FillJobValues(request);
            request.jobs = q_job;
            request.items = q_jobitem;
        }
        if (TRepairOrderNeighbours::EditWorkshopJob(request)) {
            m_state.orderHeadId = request.orderHead;
            set_akt_alvitem();
            RefreshWorkformJobs(QVariant(), true, false, true);
            refresh_campaign(QVariant());
            refresh_srv_marketing_campaign(QVariant());
        } else {
            q_jobAfterScroll();
        }
        m_state.changed = true;
        return;
    }
    // The right is checked by item type and before any request is built, so a user without it does
    // not get to the editor.
    if (!dm->CheckRecordRight(QStringLiteral("WORKITEM_TYPE"), WfField(q_jobitem, "WITYPE_ID").toInt(),
                              false))
        return;
    TWorkItemEditRequest request;
    FillItemContext(request);
    // Must follow FillItemContext: called the other way round, the item's own category and book
    // would be overwritten by the defaults of the repair order.
    FillItemValues(request);
    if (!TPartsServices::EditJobWorkItem(request))
        return;
    m_state.itemToShow = request.itemId;
    const bool overhead = WfField(q_job, "overhead_percent").toDouble() > 0;
    RefreshWorkformJobs(QVariant(), true, overhead || request.obsolescence != 0, true);
    m_state.changed = true;
    ShowJobPriceWarnings();
}

// Deletes the current job, or the package behind the current item. Returns true only after the
// server has deleted it; false means that a check, the user or a known refusal stopped it, and
// then the lists are not read again. Any other error is thrown on.
bool Tworkform_frm::DeleteJobRow(bool packageItem)
{
    Tdata_mod *dm = WfDm();
    const int job =
        packageItem ? WfField(q_jobitem, "package_id").toInt() : WfField(q_job, "JOB_ID").toInt();
    // Applies to a job row only. A package is identified through the item, so the fields of q_job
    // say nothing about it.
    if (!packageItem && !WfField(q_job, "service_measure_type").toString().isEmpty()) {
        WfWarn(WfText(1011671, "XENTRY menü nem törölhető"));
        return false;
    }
    TZRpcClientDBDataset check;
    // One call returns two counts for the job: wsch decides whether a question or a refusal
    // follows, and wpr always refuses when above 0.
    check.LoadJsonResult(WfCall(QStringLiteral("service.verify_delete_job"), {job}));
    if (WfField(&check, "wsch").toInt() > 0) {
        // With a wsch above 0, the last job cannot go at all, while with others beside it the user
        // may agree. A wsch of 2 gives the warning when one job is listed, and the question when
        // three are.
        if (q_job->RecordCount() < 2) {
            WfWarn(WfText(
                1013264, "A munkalapon legalább egy megrendelt munkának kell lennie! Kérjük törlés előtt "
                         "vegye fel az újat"));
            return false;
        }
        if (!WfAskOkCancel(WfText(1011554, "A munkalaphoz ütemezett munka tartozik. Folytatja?")))
            return false;
    }
    if (WfField(&check, "wpr").toInt() > 0) {
        WfWarn(WfText(1011290, "A munkalapon rögzített produktív idő van!"));
        return false;
    }
    // Placed after all checks and questions, so that nothing is sent for a deletion the user then
    // declines. It also comes before DELETE_JOB: if the sending fails, the job stays.
    if (m_state.bydBrand && !SendBydRepairOrder(this, true, job))
        return false;
    // Remembered before the deletion, because the refresh builds the list anew and the focused row
    // is lost as a reference.
    const int row = SelectedJobRowIndex();
    try {
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("DELETE_JOB"));
        sp.ParamByName(QStringLiteral("pjob")) = {QStringLiteral("pjob"), ftInteger,
                                                  qiro::ParamType::Input, job};
        sp.ParamByName(QStringLiteral("puser")) = {QStringLiteral("puser"), ftInteger,
                                                   qiro::ParamType::Input, dm->LoggedUserData().id};
        sp.ParamByName(QStringLiteral("pcommit")) = {QStringLiteral("pcommit"), ftString,
                                                     qiro::ParamType::Input, QStringLiteral("y")};
        sp.ExecProc();
    } catch (const std::exception &e) {
        // A known refusal has been shown by now and leaves the job and the state unchanged, so
        // there is nothing to refresh.
        if (wjRefusal(e))
            return false;
        throw;
    }
    m_state.changed = true;
    // The deleted job can no longer be the one to show. After a package the containing job still
    // exists, so its choice is kept.
    if (!packageItem)
        m_state.jobToShow = 0;
    set_akt_alvitem();
    RefreshWorkformJobs(QVariant(), true, false, true);
    refresh_campaign(QVariant());
    refresh_srv_marketing_campaign(QVariant());
    // The focus goes to the row that moved up, or to the new last row: deleting row 4 of rows 0 to
    // 4 leaves four rows, and min(4, 3) gives 3. An empty list gets no focus.
    if (g_job->RowCount() > 0)
        g_job->SetFocusedRowIndex(std::min(row, g_job->RowCount() - 1));
    button_enabled();
    return true;
}

// One question covers the whole deletion, however many items are selected. Items are handled in
// two passes: the first picks the deletable ones from the list, the second calls the server for
// each.
void Tworkform_frm::btn_deleteClick()
{
    Tdata_mod *dm = WfDm();
    if (!WfAskYesNo(WfText(1003450, "Valóban törli?")))
        return;
    const bool packageItem = !m_state.jobGridFocused && WfField(q_jobitem, "package_id").toInt() != 0;
    if (m_state.jobGridFocused || packageItem) {
        DeleteJobRow(packageItem);
        return;
    }

    // The selected work items, each judged on its own.
    QList<int> rows = g_jobitem->SelectedRows();
    // Without a selection the focused row is meant. With neither, the list stays empty and nothing
    // is deleted.
    if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
        rows << g_jobitem->FocusedRowIndex();
    const int focused = g_jobitem->FocusedRowIndex();
    struct TPending
    {
        int id;
        QString partNumber;
    };
    // Id and part number are copied out before the first server call, so the second pass does not
    // depend on grid rows or record positions.
    QList<TPending> pending;
    // Reads a field at a given position of the data set, not at its current record. An unknown
    // field gives an empty value, which the conversions below turn into 0, an empty text or false.
    const auto at = [this](int position, const char *name) {
        const TField *f = q_jobitem->FindField(QLatin1String(name));
        return f ? q_jobitem->ValueAt(position, f) : QVariant();
    };
    for (int row : rows) {
        // Rows of the grid are not positions in the data set, so each one is translated. A
        // negative result has no record behind it and is passed over.
        const int position = g_jobitem->RowPosition(row);
        if (position < 0)
            continue;
        TWorkItemRow item;
        item.itemType = at(position, "WITYPE_ID").toInt();
        item.status = at(position, "WKSTAT_ID").toInt();
        item.tempId = at(position, "TEMP_ID").toInt();
        item.itemNo = at(position, "ITEM_NO").toInt();
        item.issued = at(position, "KIADOTT").toDouble();
        item.buyerOrderId = at(position, "bord_id").toInt();
        // The test against 0 matters: an item without a book on a repair order without an overhead
        // book would otherwise match as 0 equal to 0.
        item.onOverheadBook =
            at(position, "book_id").toInt() != 0 &&
            at(position, "book_id").toInt() == WfField(q_workform, "OVERHEAD_BOOKID").toInt();
        item.jobInWork = WfSet(at(position, "job_in_working"));
        item.changePart = WfSet(at(position, "is_artgroup_changepart"));
        const QString partNumber = at(position, "ART_NUMBER").toString().trimmed();
        const bool right = dm->CheckRecordRight(QStringLiteral("WORKITEM_TYPE"), item.itemType, false);
        // The check of the buyer order is passed as a function, so WorkItemDeletable decides
        // whether it is needed at all. An item it rejects is skipped, and the remaining rows are
        // still judged.
        if (!WorkItemDeletable(item, right, dm->AutoChangePart(), [&] {
                return dm->CheckBuyerOrderItemDelete(item.buyerOrderId, partNumber, false);
            }))
            continue;
        pending.append({at(position, "WITEM_ID").toInt(), partNumber});
    }
    int deleted = 0;
    for (const TPending &p : pending) {
        try {
            TZRpcClientDBStoredProc sp;
            WfPrepareProc(sp, QStringLiteral("DELETE_WORKITEM"));
            sp.ParamByName(QStringLiteral("pitem")) = {QStringLiteral("pitem"), ftInteger,
                                                       qiro::ParamType::Input, p.id};
            sp.ParamByName(QStringLiteral("pcommit")) = {QStringLiteral("pcommit"), ftString,
                                                         qiro::ParamType::Input, QStringLiteral("y")};
            sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftInteger,
                                                        qiro::ParamType::Output, QVariant()};
            sp.ExecProc();
            // The procedure can refuse in two ways. A result of 1 concerns this item alone: its
            // part number is named in a warning and the loop goes on. A refusal raised as an error
            // ends up in the catch block.
            if (sp.ParamByName(QStringLiteral("result")).value.toInt() == 1)
                WfWarn(WfFormat(1004847, "A(z) %s tétel nem törölhető.", {p.partNumber}));
            else
                ++deleted;
        } catch (const std::exception &e) {
            // A refusal ends the loop; what was deleted before it is shown by the re-read below.
            if (!wjRefusal(e)) {
                // Throwing on skips everything after the loop, so the list is read again here;
                // otherwise it would still show items deleted in earlier passes.
                RefreshWorkformJobs(QVariant(), true, false, true);
                throw;
            }
            break;
        }
    }
    g_jobitem->ClearSelection();
    // Only a real deletion marks the repair order as changed and drops the item to show. If all
    // were refused, that item still exists and stays chosen.
    if (deleted > 0) {
        m_state.itemToShow = 0;
        set_akt_alvitem();
        m_state.changed = true;
    }
    RefreshWorkformJobs(QVariant(), true, false, true);
    // Same rule as for jobs: the old index, limited to the last row. With rows 2 and 3 of five
    // deleted and the focus on 3, three rows remain and min(3, 2) gives 2.
    if (g_jobitem->RowCount() > 0 && focused >= 0)
        g_jobitem->SetFocusedRowIndex(std::min(focused, g_jobitem->RowCount() - 1));
}

void Tworkform_frm::btn_accesoriesClick()
{
    // The catalogue's accessories on the left, the repair order's on the right.
    QStringList current;
    for (int i = 0; i < lb_accessories->count(); ++i)
        current << lb_accessories->item(i)->text();
    DualListDialog1->Title = WfText(2212069, "Tartozékok megadása");
    // The right side takes the current names as they are, including those the catalogue does not
    // have. With A and X on the order and A, B, C in the catalogue, the right shows A and X and
    // the left B and C.
    DualListDialog1->DstItems = current;
    DualListDialog1->SrcItems.clear();
    for (const QString &name : m_state.accessoryNames)
        if (!current.contains(name))
            DualListDialog1->SrcItems << name;
    if (!DualListDialog1->Execute())
        return;
    lb_accessories->clear();
    lb_accessories->addItems(DualListDialog1->DstItems);
    // The second list is emptied in any case and filled only when the Ford page would be visible
    // within this form, so no old names remain in it after the page was hidden.
    lb_accessories_1->clear();
    if (pg_ford_data->isVisibleTo(this))
        lb_accessories_1->addItems(DualListDialog1->DstItems);
    // Kept as one text with a line per accessory, in the order chosen in the dialog. The flag is
    // set on every confirmation, even if the names are the same as before.
    m_state.accessoryText = DualListDialog1->DstItems.join(u'\n');
    m_state.accessoriesChanged = true;
}

// Runs in a fixed order: choose a booking, turn it into a work order, read its head, lock it, then
// bring in the deferred jobs and refresh. Leaving before the new id is stored keeps the form as it
// was.
void Tworkform_frm::btn_from_advClick()
{
    Tdata_mod *dm = WfDm();
    TAdvanceBookingChoice choice;
    choice.owner = this;
    choice.plate = eb_lic_plate_num->text();
    choice.vin = eb_vin->text();
    choice.payerName = SplitCusCodeName(ce_payer->text(), false);
    choice.ordererName = SplitCusCodeName(ce_order->text(), false);
    choice.ownerName = SplitCusCodeName(ce_owner->text(), false);
    choice.carId = m_state.carId;
    choice.ordererId = m_state.orderCustomerId;
    choice.ownerId = m_state.ownerId;
    choice.payerId = m_state.payerId;
    choice.workTypeId = choice.workTypeId2 = dbc_worktype->KeyValue().toInt();
    const int booking = TRepairOrderNeighbours::ChooseAdvanceBooking(choice);
    if (booking <= 0)
        return;
    // The id and number of the repair order now open go along with the booking. The id returned is
    // the one the form works with from here on, and 0 or less means that nothing was taken over.
    const int id = dm->CreateWorkOrderFromBooking(booking, m_state.workOrderId, e_wkf_number->text(),
                                                  QString(), 2, false);
    if (id <= 0)
        return;
    // Stored before read_head, which is given no id in the call. The number shown in the lock
    // message is read from the field after that, too.
    m_state.workOrderId = id;
    m_state.takenFromBooking = true;
    read_head(QVariant(), true);
    // The id is remembered as locked only when the lock was really obtained, so m_lockedWorkOrder
    // does not name a record held by someone else.
    if (dm->LockRecord(QStringLiteral("WORKFORM"), id, e_wkf_number->text(),
                       WfText(1004840, "A munkalapot más használja.")))
        m_lockedWorkOrder = id;
    get_deferred_jobs(false);
    // A job list that was not open is left closed here.
    if (q_job->Active())
        RefreshWorkformJobs(QVariant(), true, false, true);
    button_enabled();
    // Comes last, as the car is known only after the head has been read. If the check finds
    // another work order and the user picks one, chosen and number are filled and that one is
    // loaded in place of the order just created; a chosen of 0 keeps the current one.
    if (m_state.carId > 0) {
        int chosen = 0;
        QString number;
        if (chknyitottlap(m_state.carId, chosen, number) && chosen > 0)
            read_new_workform(chosen, number);
    }
}
