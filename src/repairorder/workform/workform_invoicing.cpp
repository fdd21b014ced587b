// Invoicing the repair order: the payer buttons put the jobs onto the drafts of their
// payer kinds, "Generate Bills" rewrites and checks every draft in use and has the server
// write them as invoices, internal vouchers and delivery notes; "Invoices" lists the
// order's documents, cancels one (storno), and "Visszanyitás" reopens the order once no
// document of it stands.

#include "repairorder/workform/workform.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "base/decimal.h"
#include "base/jsondoc.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "crm/taskcalendar.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "partners/creditcheck.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/invoicingrules.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/jobs/svinvitem.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/servicememo.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// The payer buttons whose being enabled lets a button move only the current job.
QList<int> wiOtherButtons(int kind)
{
    // The numbers are payer kinds; PayerJobsToMove turns 2 into the gatherer's button and looks
    // the others up in the payer sheets. No list holds its own kind. Kinds 1 and 2 share a list
    // that names neither of them, so the customer's button and the gatherer's do not count as a
    // choice for each other, while kind 6 does count the gatherer's.
    switch (kind) {
    case 1:
    case 2:
        return {4, 3, 6, 7};
    case 4:
        return {1, 3, 6, 7};
    case 3:
        return {1, 4, 6, 7};
    case 6:
        return {1, 4, 3, 2};
    case 11:
        return {1, 4, 6, 3, 7};
    case 10:
        return {1, 4, 6, 7};
    default:
        return {1, 4, 3, 6};
    }
}

// Reads a cell by row index, so loops over a list need not move its current record as WfField
// would require. A null set or an unknown column gives an invalid QVariant, which then reads as 0
// or as an empty text; the callers rely on that for optional columns.
QVariant wiAt(const TDataSet *set, int row, const char *name)
{
    const TField *f = set ? set->FindField(QLatin1String(name)) : nullptr;
    return f ? set->ValueAt(row, f) : QVariant();
}

// Runs the procedure; a record the server does not find (-20900) is shown and false,
// other errors pass on.
bool wiExecShowingNotFound(TZRpcClientDBStoredProc &sp)
{
    // The bare throw passes the exception on with its own type, so a caller's handler still sees
    // the server's message. A false return means that the user has already been told and the
    // caller has nothing more to show.
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, WfText(1000996, "%s"));
        return false;
    }
    return true;
}

// Formats a date for a message: 5 March 2024 becomes 2024.03.05, and an invalid date becomes an
// empty text instead of a made-up day.
QString wiDateText(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

// Turns a server error into a message by the rule its caller looked up from the error code. The
// result tells whether the user has seen something: true means handled, false leaves the error to
// the caller, which throws it again or, in btn_inv_stornoClick, shows the message itself. The
// display mode arrives as an int and is cast back to TOraShow.
bool Tworkform_frm::ShowOraRule(const std::exception &e, int code, int textId, int show, const char *defaultText)
{
    const QString message = QString::fromUtf8(e.what());
    switch (TOraShow(show)) {
    case TOraShow::None:
        return false;
    case TOraShow::Online:
        WfWarn(Tdata_mod::HideSecrets(message));
        return true;
    case TOraShow::Plain:
        WfWarn(WfText(textId, defaultText));
        return true;
    case TOraShow::Formatted:
        Tdata_mod::ShowOraErrorFormatted(message, code, textId, WfText(textId, defaultText));
        return true;
    }
    // Reached when the number matches none of the modes above; it counts as not shown, so the
    // error stays with the caller.
    return false;
}

// Both halves are needed: a head can stand on the server with its lines gone, and such a draft is
// passed over by the checks and by write_invoices. Kinds are used as indexes here, so a caller
// must not pass the -1 of ActiveSheetKind.
bool Tworkform_frm::SheetInUse(int kind) const
{
    return m_state.sheets[kind].tempHeadId > 0 && WfHasRows(m_payerSheets[kind].items);
}

// Puts one job onto the draft head given; the head must exist already, as its id is the target.
// False means that the server refused the job and the user was told why, while an error without a
// rule is thrown on to the caller's loop and ends it there.
bool Tworkform_frm::assign_job_to_temp_head(int jobId, int kind, int headId, bool internalVoucher, bool type2)
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"));
    const int ageCategory = m_state.vehicleAgeCategory;
    WfSetParam(sp, "pjob_id", ftInteger, jobId);
    WfSetParam(sp, "pwptype_id", ftInteger, kind);
    WfSetParam(sp, "phead", ftInteger, headId);
    WfSetParam(sp, "PWARRANTY", ftString, QString());
    WfSetParam(sp, "pdec", ftInteger, dm ? dm->AmountDecimals() : 2);
    WfSetParam(sp, "pdecimal_no", ftInteger, CustomerCurrencyTaxDecimals());
    WfSetParam(sp, "p_intv", ftString, internalVoucher ? QStringLiteral("y") : QString());
    WfSetParam(sp, "VOUCHERTYPE_2", ftString, type2 ? QStringLiteral("y") : QString());
    WfSetParam(sp, "pexport", ftString, QString());
    // A category below 1 means that none is known, and it is sent as an empty value rather than as
    // the number 0.
    WfSetParam(sp, "pvhc_age_category_id", ftInteger, ageCategory >= 1 ? QVariant(ageCategory) : QVariant());
    // The warranty kinds of a claimed warranty say so: its jobs go onto the claim head.
    const bool warrantyKind = kind == 3 || kind == 10;
    WfSetParam(sp, "pguarsend", ftString, warrantyKind && ClaimMode() ? QStringLiteral("y") : QString());
    WfSetParam(sp, "pows", ftString, warrantyKind && OwsMode() ? QStringLiteral("y") : QString());
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // Both codes come from the same site parameter, so the first line of the message is shared
        // and names the parameter by its title. The second line tells them apart: -20433 lacks the
        // legal title, -20434 the VAT code.
        if (code == -20433 || code == -20434) {
            const QString title = dm ? dm->GetSysParamTitle(QStringLiteral("wkf_rezsi")) : QString();
            WfWarn(WfFormat(1011386, "A(z) %s paraméter alapján a rezsi anyag nem számolható!", {title}) +
                   QStringLiteral("\n\r") +
                   (code == -20433 ? WfText(1011384, "Nincs jogcím megadva!") : WfText(1008041, "Nincs ÁFA kód megadva!")));
            return false;
        }
        const TOraRule rule = JobToDraftErrorRule(code);
        // A rule that shows nothing makes ShowOraRule return false, and the error then goes on to
        // the caller as it came.
        if (ShowOraRule(e, code, rule.textId, int(rule.show), rule.defaultText))
            return false;
        throw;
    }
    return true;
}

// Moves jobs onto the draft of one payer kind. It refuses a job that does not fit the draft, sets
// the defaults of a new draft, picks the jobs, writes the head if there is none, assigns the jobs
// and reads the sheets again. The order matters, since the picking uses the customer set just
// before and the assigning needs the head's id. False is returned where it stops before any job is
// assigned.
bool Tworkform_frm::PayerButtonClick(int kind, bool fromWarranty)
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_jobstodivide) || m_state.workOrderId <= 0)
        return false;
    // The warranty button serves the warranty customer's invoice first where the order has
    // one; a claimed warranty then goes onto the claim head as well.
    if (kind == 3 && m_commandStates.guarCustPayTabVisible) {
        // The nested call runs the whole routine for kind 10. If that was refused, the claim step
        // is left out too; if it succeeded and the warranty is not claimed, the job is done and no
        // internal voucher is made.
        const bool moved = PayerButtonClick(10, true);
        if (!moved || !ClaimMode())
            return moved;
    }
    TZButton *button = kind == 2 ? btn_gatherer : kind == 10 ? btn_guarpay : m_payerSheets[kind].payerButton;
    // The guard below captures this flag by reference and runs on each way out from here, an
    // exception included. It looks at the job list as it stands by then: with jobs left the button
    // comes back, with an emptied list it stays disabled.
    bool reenable = true;
    button->setEnabled(false);
    const auto atEnd = qScopeGuard([&] {
        if (reenable)
            button->setEnabled(WfHasRows(q_jobstodivide));
    });
    TPayerSheetView &v = m_payerSheets[kind];
    // A reference into the window's state, not a copy: storing the new head's id in it further
    // down is what makes the draft known to SheetInUse and to the other methods.
    int &slot = m_state.sheets[kind].tempHeadId;
    // Taken once before anything is written. A draft that holds lines already keeps its customer,
    // pay type, deadline and product line; the defaults below are for an empty or a new one.
    const bool draftHasItems = slot > 0 && WfHasRows(v.items);
    TPayerJobFacts facts;
    facts.kind = kind;
    facts.invoicedOnVehicleInvoice = WfField(q_jobstodivide, "INVOICED_GK").toInt();
    facts.origin = WfField(q_jobstodivide, "ORIGN_ID").toInt();
    facts.jobCustomer = WfField(q_jobstodivide, "pay_cus_id").toInt();
    facts.jobProductLine = WfField(q_jobstodivide, "wkf_product_line").toString();
    facts.draftHasItems = draftHasItems;
    // The gatherer remembers a customer of its own; the other kinds are compared with the customer
    // of the customer's sheet.
    facts.draftCustomer = kind == 2 ? m_state.invoiceCustomerGatherer : m_state.invoiceCustomerPay;
    facts.draftProductLine = m_state.gathererProductLine;
    // The refusal is either 0, which lets the job through, or the id of the text to show. The
    // table beneath supplies the default wording for that same id.
    if (const int refusal = PayerJobRefusal(facts)) {
        static const struct
        {
            int id;
            const char *text;
        } texts[] = {{1011241, "A munka már járműszámlán számlázva van!"},
                     {1004878, "Ez a munka nem számlázható!"},
                     {1012954, "A piszkozat másik fizető vevőé!"},
                     {1013139, "A gyűjtő piszkozat másik szerviz terméktípusé!"}};
        for (const auto &t : texts)
            if (t.id == refusal)
                WfWarn(WfText(t.id, t.text));
        // A refused gatherer stays disabled until the payer buttons are enabled anew.
        reenable = kind != 2;
        return false;
    }
    // The importer's limitation of the personal data is settled before the customer or the
    // insurer is invoiced, where the site asks for it: once, while the order has none.
    if ((kind == 1 || kind == 4) &&
        dm->GetSysParamFlag(
            QStringLiteral("customer_pdp_ask_for_importer_pdp_limitationt_before_invoicing_in_workshop")) &&
        HasRight(QStringLiteral("importer_pdp_limitation_edit"), false))
        importerPdpLimitation(true);
    // The kind's defaults before its head is written.
    if (v.prefix && v.prefix->text().trimmed().isEmpty())
        v.prefix->setText(m_state.sheets[kind].prefix);
    // An empty customer draft takes its customer from the current job: a job with pay_cus_id 70
    // makes 70 the invoice customer, and a job with 0 falls back to the order's payer. This has to
    // come before the jobs are picked, because PayerJobsToMove compares the rows with this
    // customer.
    if (kind == 1 && !draftHasItems) {
        m_state.invoiceCustomerPay = facts.jobCustomer > 0 ? facts.jobCustomer : m_state.payerId;
        {
            // Handlers that test the loading flag stay quiet while the fields are filled, so these
            // values are not taken for edits of the user. The earlier value comes back at the end
            // of the block, also on an exception.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            const bool payerPays = m_state.invoiceCustomerPay == m_state.payerId;
            // The terms follow the customer billed: those on the order's own payer fields when the
            // payer is billed, else the ones that the job's row carries for its customer.
            v.deadlineDays = payerPays ? m_state.payerDeadline : WfField(q_jobstodivide, "cus_deadline").toInt();
            const int payType = payerPays ? cdb_payer_paytype->KeyValue().toInt()
                                          : WfField(q_jobstodivide, "def_paytype_id").toInt();
            // A payer without payment terms of its own is billed by the default pay type.
            const int given = payType > 0 ? payType : WfDefaultPayType(v.payType, false);
            if (given > 0)
                v.payType->SetKeyValue(given);
            const int exportType = payerPays ? dbc_export_type->KeyValue().toInt()
                                             : WfField(q_jobstodivide, "export_type").toInt();
            if (exportType > 0)
                v.exportType->SetKeyValue(exportType);
            // The deadline counts from the draft's creation date: 1 March with 8 days gives 9
            // March. Without a creation date the deadline field is left as it is.
            if (v.deadline && v.creDate && WfHasDate(v.creDate))
                WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(v.deadlineDays));
        }
        // Runs after the block above has ended, so the loading flag has its earlier value again
        // when the currency is set and its change can fetch the rate.
        ApplyCustomerDraftDefaults();
    }
    if (kind == 2 && !draftHasItems) {
        // As for the customer's draft, a job without a payer of its own goes to the order's payer.
        // The product line is remembered with it, as the next job's is compared with it before it
        // may join this draft.
        m_state.invoiceCustomerGatherer = facts.jobCustomer > 0 ? facts.jobCustomer : m_state.payerId;
        m_state.gathererProductLine = facts.jobProductLine;
        const int exportType = WfField(q_jobstodivide, "export_type").toInt();
        if (exportType != 0 && v.exportType)
            v.exportType->SetKeyValue(exportType);
        const QString claim = e_guarrequest ? e_guarrequest->text().trimmed() : QString();
        QString memo = v.memo->toPlainText();
        // The claim number is added once: with the default wording, the memo "Abc" and the claim
        // 123 give "Abc Gar. igényszám: 123", and the next press finds 123 in the memo and leaves
        // it alone. The text already typed is kept in front.
        if (!claim.isEmpty() && !memo.contains(claim)) {
            if (!memo.isEmpty())
                memo += u' ';
            v.memo->setPlainText(memo + WfText(1004576, "Gar. igényszám") + QStringLiteral(": ") + claim);
        }
        // A new gatherer draft is written in the home currency; a started one keeps the
        // currency it was changed to.
        if (v.currency && (slot <= 0 || v.currency->KeyValue().toInt() <= 0)) {
            v.currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
            if (v.rate)
                v.rate->SetValue(1);
        }
    }
    // The customer's and the insurer's invoices go to their default banks.
    if ((kind == 1 || kind == 4) && v.bank && m_state.defaultBank[kind] > 0)
        v.bank->SetKeyValue(m_state.defaultBank[kind]);
    // Unlike the defaults of kinds 1 and 2, these are set on each pass, whether or not the draft
    // has lines.
    if (kind == 10)
        ApplyWarrantyCustomerDefaults(m_state.sheets[10].prefix);
    if (kind == 3 || kind == 10)
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(v.page), true);
    bool movesAll = false;
    // Picked here and not earlier, since the rows of the customer's draft are chosen by the
    // invoice customer that was settled above. The flag tells the assigning loop whether it was
    // the whole list or the current job.
    const QList<int> jobs = PayerJobsToMove(kind, &movesAll);
    // The brand's readiness of the warranty jobs, unless a warranty customer pays them.
    if (kind == 3 && !m_commandStates.guarCustPayTabVisible && !WarrantyJobsReady(jobs))
        return false;
    // A claimed warranty goes onto the claim head (the sheet it holds decides), else onto
    // the internal voucher.
    if (kind == 3) {
        const bool claim = slot > 0 ? m_state.claimHead : ClaimMode();
        ShowWarrantySheetMode(claim);
        if (claim && !EnsureClaimHead())
            return false;
    }
    if (slot <= 0) {
        TInvTempHead h = SheetHeadValues(kind);
        // The insurer's and the warranty customer's first head takes the order's export type.
        if (kind == 4 || kind == 10)
            h.exportType = dbc_export_type->KeyValue().toInt();
        // The id is received in a local first, so a head that could not be written leaves the slot
        // without a draft and the next press tries again.
        int head = 0;
        h.partnerChecks = true;
        if (!write_inv_temp_head(head, h))
            return false;
        slot = head;
    }
    // The jobs go over one by one, each by its own server call. When one throws, those before it
    // stay on the draft; the error is therefore shown and the flow goes on to read the sheets and
    // the list again, so that the window shows what the server holds.
    try {
        for (int job : jobs)
            // The warranty customer's invoice of every job is a type-2 voucher where the
            // customer's sheet asks for one; its single job never is.
            assign_job_to_temp_head(job, kind == 10 ? 10 : kind, slot, kind == 3 || kind == 6,
                                    (kind == 1 || (kind == 10 && movesAll)) && chk_vt_2->isChecked());
    } catch (const std::exception &e) {
        WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
    }
    // The warranty customer's step of the warranty button ends with its sheet: the claim
    // head takes the jobs next.
    if (fromWarranty && ClaimMode()) {
        // The job list is not read again on this path. The outer call for kind 3 thus still finds
        // the same rows and the same current job, and can put them onto the claim head as well.
        RefreshPayerSheet(kind, false);
        return true;
    }
    // Remembered before the list is read again, so that the same job can be found afterwards if it
    // is still there to be divided.
    const int current = WfField(q_jobstodivide, "JOB_ID").toInt();
    if (kind == 4) {
        // The insurer's sheet takes the order's insurance: the insurer and what the customer
        // bears of the claim.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        const int insurer = e_insurance->CustomValue().toInt();
        if (insurer > 0) {
            DisplayCustomer(insurer, 0, ce_insurance);
            ce_insurance->SetCustomValue(insurer);
        }
        ne_franchise->SetValue(e_franchise->Value());
        ne_franchise_discount->SetValue(e_franchise_discount->Value());
        ne_obsolate->SetValue(e_obsolate->Value());
    }
    if (kind == 1 || kind == 2) {
        read_inv_temp(TDraftResets::Kind(kind));
    } else if (kind == 3 && m_state.claimHead && OwsMode()) {
        read_inv_temp(TDraftResets::All());
    } else {
        // The insurer's deposits offset on its draft are divided anew over the draft's VAT
        // rates; a done division has read the sheet again.
        bool split = false;
        if (kind == 4) {
            // Deposits are indexed apart from the payer kinds: 1 belongs to the insurer's sheet
            // and 0 to the customer's. The offsets are loaded first because the split is tried
            // only when there are some.
            qelo_refresh(1, false);
            split = WfHasRows(m_depositOffsets[1].get()) && split_deposit_temp(slot);
        }
        if (!split)
            RefreshPayerSheet(kind, false);
        refresh_jobstodivide();
    }
    if (WfHasRows(q_jobstodivide) && current > 0)
        q_jobstodivide->Locate(QStringLiteral("JOB_ID"), current, 0);
    pg_jobs_to_inv->setCurrentWidget(v.page);
    btn_szamlaz->setEnabled(m_state.modify && m_commandStates.generateBills);
    make_inv_button_enable();
    if (WfHasRows(q_jobstodivide))
        gd_jobstodivide->setFocus();
    else
        v.grid->setFocus();
    return true;
}

QList<int> Tworkform_frm::PayerJobsToMove(int kind, bool *movesAll) const
{
    // A button counts as another choice when it exists, is enabled and is not hidden. One such
    // button is enough; PayerButtonMovesAll then weighs it against the "Minden job" box to decide
    // between the whole list and the current job.
    bool another = false;
    for (int other : wiOtherButtons(kind)) {
        TZButton *b = other == 2 ? btn_gatherer : m_payerSheets[other].payerButton;
        another = another || (b && b->isEnabled() && !b->isHidden());
    }
    QList<int> jobs;
    const bool all = PayerButtonMovesAll(kind, another, chk_all_job->isChecked());
    if (movesAll)
        *movesAll = all;
    if (all) {
        // The customer's draft takes the jobs of its own customer and those that name none. With
        // invoice customer 50 and rows of 50, 0 and 70, the first two move and the third stays in
        // the list. The other kinds take each row.
        for (int r = 0; r < q_jobstodivide->RecordCount(); ++r)
            if (kind != 1 || wiAt(q_jobstodivide, r, "pay_cus_id").toInt() == m_state.invoiceCustomerPay ||
                wiAt(q_jobstodivide, r, "pay_cus_id").toInt() <= 0)
                jobs << wiAt(q_jobstodivide, r, "JOB_ID").toInt();
    } else {
        jobs << WfField(q_jobstodivide, "JOB_ID").toInt();
    }
    return jobs;
}

// Finds the currency of the chosen bank in the rows behind the sheet's bank list. It gives 0 when
// the sheet has no bank list, the list is empty, a column is absent or the chosen bank is not in
// it; verify_before_write reads 0 as nothing to compare.
int Tworkform_frm::SheetBankCurrency(int kind) const
{
    const TPayerSheetView &v = m_payerSheets[kind];
    TDataSet *banks = v.bank && v.bank->ListSource() ? v.bank->ListSource()->DataSet() : nullptr;
    if (!WfHasRows(banks))
        return 0;
    const TField *key = banks->FindField(v.bank->KeyField());
    const TField *currency = banks->FindField(QStringLiteral("deviza"));
    const int chosen = v.bank->KeyValue().toInt();
    for (int r = 0; key && currency && r < banks->RecordCount(); ++r)
        if (banks->ValueAt(r, key).toInt() == chosen)
            return banks->ValueAt(r, currency).toInt();
    return 0;
}

// Checks the draft's lines against the sheet's own settings for zero prices and stops at the first
// one refused, which is then selected with its sheet in front. Lines without an article number,
// such as labour or text, are passed over, and so are fixed prices when the caller asks for that.
// An empty draft is in order.
bool Tworkform_frm::SheetSalePricesOk(int kind, const char *priceField, bool skipFixedPrices)
{
    TPayerSheetView &v = m_payerSheets[kind];
    const TWorkformSheetState &sheet = m_state.sheets[kind];
    TDataSet *items = v.items;
    for (int r = 0; WfHasRows(items) && r < items->RecordCount(); ++r) {
        const QString article = wiAt(items, r, "ART_NUMBER").toString().trimmed();
        if (article.isEmpty() || (skipFixedPrices && wiAt(items, r, "fixed_price").toInt() != 0))
            continue;
        if (Tdata_mod::CheckDocumentSalePrices(sheet.warnZeroPrice, sheet.refuseZeroPrice, article,
                                               wiAt(items, r, priceField).toDouble()))
            continue;
        pg_jobs_to_inv->setCurrentWidget(v.page);
        items->Locate(QStringLiteral("TEMP_ID"), wiAt(items, r, "TEMP_ID"), 0);
        v.grid->setFocus();
        return false;
    }
    return true;
}

// Runs the date checks of an invoice-like sheet and ends at the first that fails, with the message
// shown and the field or line in focus. The checks on the form come before the server's look at
// the stores, and the movements of a back-dated draft come last.
bool Tworkform_frm::verify_sheet_dates(int kind)
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[kind];
    const auto stop = [&](QWidget *focus, const QString &text) {
        pg_jobs_to_inv->setCurrentWidget(v.page);
        WfWarn(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    // Sheets without a performance date of their own are judged by their creation date throughout.
    const QDateTime perform = WfDateTime(v.performDate ? v.performDate : v.creDate, nullptr);
    const QDateTime closing = dm->CloseDateOutInv();
    // The closing day itself is closed: with a closing on 31 March, 31 March is refused and 1
    // April passes. A closing date in 1900 or earlier counts as no closing at all.
    if (closing.isValid() && closing.date().year() > 1900 && perform.isValid() && perform.date() <= closing.date())
        return stop(v.performDate,
                    WfFormat(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)",
                             {WfText(1003129, "Teljesítés d.") + QStringLiteral("(") + wiDateText(perform) +
                                  QStringLiteral(")"),
                              qiro::ShortDateText(closing.date())}));
    const QDateTime created = WfDateTime(v.creDate, nullptr);
    // A date typed into another year is confirmed.
    for (TZDateEdit *edit : {v.creDate, v.performDate})
        if (edit && edit->isEnabled() && !edit->SoftDisabled() && WfHasDate(edit) &&
            !dm->ConfirmDateInCurrentYear(WfDateTime(edit, nullptr).date())) {
            // Reached when the user does not confirm the year. Fields that are disabled,
            // soft-disabled or empty are not asked about.
            edit->setFocus();
            return false;
        }
    // A sheet with a prefix list takes the chosen entry, the others the typed prefix.
    const QString prefix = v.prefixList ? v.prefixList->currentText() : v.prefix->text();
    if (created.isValid() && perform.isValid() &&
        !dm->VerifyInvoiceDates(prefix.trimmed(), 0, false, created.date(), perform.date())) {
        if (v.creDate)
            v.creDate->setFocus();
        return false;
    }
    const int maxDiff = dm->GetSysParamInt(QStringLiteral("max_date_diff"));
    // The limit is counted from the server's day and includes its last day: today the 10th with a
    // limit of 3 lets the 13th through and refuses the 14th; a limit of 0 allows nothing after
    // today.
    if (perform.isValid() && perform.date() > dm->GetServerDateTime().date().addDays(maxDiff))
        return stop(v.performDate, WfFormat(1011441, "A teljesítés dátuma legfeljebb %s nappal lehet később!",
                                            {QString::number(maxDiff)}));
    if (v.deadline && !WfHasDate(v.deadline))
        return stop(v.deadline, WfText(1004536, "Nincs minden adat megadva! !"));
    // What the stores hold on the performance day, as the server sees it.
    if (!m_state.reversalMode && perform.isValid()) {
        // The result is the TEMP_ID of the line that blocks, or 0 when none does, which is why it
        // can be used to find the line in the grid. A correction's draft is not checked here.
        const int blocking = dm->VerifyMoveTempOnServer(m_state.sheets[kind].tempHeadId, false, false, perform);
        if (blocking != 0) {
            pg_jobs_to_inv->setCurrentWidget(v.page);
            if (WfHasRows(v.items))
                v.items->Locate(QStringLiteral("TEMP_ID"), blocking, 0);
            v.grid->setFocus();
            return false;
        }
    }
    if (v.payType && v.payType->KeyValue().toInt() <= 0)
        return stop(v.payType, WfText(1000876, "Fizetési mód megadása kötelező!"));
    // The last step looks at what a draft dated in the past would leave in the stores, by the same
    // date that was used above.
    return SheetOpenMovesOk(kind, v.performDate ? v.performDate : v.creDate);
}

bool Tworkform_frm::SheetOpenMovesOk(int kind, TZDateEdit *dateEdit)
{
    // A draft dated before today is checked for what its movements would leave in the
    // stores then (its own message); the blocking line is shown.
    Tdata_mod *dm = WfDm();
    const QDateTime date = WfDateTime(dateEdit, nullptr);
    // An empty date, today and later days pass without asking the server; a draft dated yesterday
    // is checked.
    if (!date.isValid() || date.date() >= dm->GetServerDateTime().date())
        return true;
    // As with the server's own check, the number is the TEMP_ID of the blocking line and 0 means
    // none.
    const int blocking = dm->VerifyMoveTemp(m_state.sheets[kind].tempHeadId);
    if (blocking == 0)
        return true;
    TPayerSheetView &v = m_payerSheets[kind];
    pg_jobs_to_inv->setCurrentWidget(v.page);
    if (WfHasRows(v.items))
        v.items->Locate(QStringLiteral("TEMP_ID"), blocking, 0);
    v.grid->setFocus();
    return false;
}

// Goes through the drafts in use before they are billed and stops at the first thing that is
// missing. It is more than a check: it writes each of their heads again from the fields on the
// sheets, so that the server bills what the user sees, and it asks questions, opens the deposit
// offset and settles the cash desk on the way. A proforma is spared the warranty's cost centre and
// send date and the credit check.
bool Tworkform_frm::verify_before_write(bool proforma)
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return false;
    // The server's day is the measure here, so a wrong clock on the workstation does not move the
    // limits.
    const QDate today = dm->GetServerDateTime().date();
    // A kind of -1 means that the field to correct is not on a payer sheet, so no sheet is brought
    // to the front. It returns false so that a check can end with it in a single return.
    const auto stopAt = [&](int kind, QWidget *focus, const QString &text) {
        if (kind >= 0)
            pg_jobs_to_inv->setCurrentWidget(m_payerSheets[kind].page);
        WfWarn(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    // A voucher's date: after the store's closing date, not after today.
    const auto voucherDate = [&](int kind) {
        TPayerSheetView &v = m_payerSheets[kind];
        const QDateTime date = WfDateTime(v.creDate, nullptr);
        // The delivery note is an outgoing document; the vouchers move the stores.
        const QDateTime closing = kind == 2 ? dm->CloseDateOutInv() : dm->CloseDateStore();
        // The same rule as for the invoices: the closing day itself is refused and the day after
        // it passes.
        if (date.isValid() && closing.isValid() && closing.date().year() > 1900 && date.date() <= closing.date())
            return stopAt(kind, v.creDate,
                          WfFormat(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)",
                                   {WfText(2212201, "Dátum") + QStringLiteral("(") + wiDateText(date) +
                                        QStringLiteral(")"),
                                    qiro::ShortDateText(closing.date())}));
        // Vouchers may be dated up to the server's today, so a voucher dated tomorrow is refused;
        // the message is the one of the invoices, with 0 days filled in. Delivery notes have no
        // such upper limit here.
        if (kind != 2 && date.isValid() && date.date() > today)
            return stopAt(kind, v.creDate,
                          WfFormat(1011441, "A teljesítés dátuma legfeljebb %s nappal lehet később!", {QStringLiteral("0")}));
        return true;
    };
    const auto costCover = [&](int kind) {
        TPayerSheetView &v = m_payerSheets[kind];
        // A sheet without a cost centre field has nothing to demand and passes.
        if (v.costCover && v.costCover->KeyValue().toInt() <= 0)
            return stopAt(kind, v.costCover, WfText(1004550, "Költséghely kötelező!"));
        return true;
    };
    const auto rewrite = [&](int kind) {
        // The writing works on a copy of the id, and the state takes it over once the head is
        // written; a failure leaves the state as it was and brings the sheet to the front.
        int head = m_state.sheets[kind].tempHeadId;
        if (!write_inv_temp_head(head, SheetHeadValues(kind))) {
            pg_jobs_to_inv->setCurrentWidget(m_payerSheets[kind].page);
            return false;
        }
        m_state.sheets[kind].tempHeadId = head;
        return true;
    };
    const auto openMoves = [this](int kind, TZDateEdit *dateEdit) { return SheetOpenMovesOk(kind, dateEdit); };
    // A transfer into an account kept in another currency is asked about; Yes goes to the bank.
    const auto otherCurrencyBank = [&](int kind) {
        TPayerSheetView &v = m_payerSheets[kind];
        // Mind the sense of the result: true means that the user wants to pick another bank, so
        // the callers stop on true, unlike the lambdas above. A sheet without a bank or a currency
        // gives false and goes on.
        if (!v.bank || !v.currency || v.bank->KeyValue().toInt() <= 0 || v.currency->KeyValue().toInt() <= 0)
            return false;
        const int bankCurrency = SheetBankCurrency(kind);
        // The question needs two known and different currencies and the pay kind of a transfer.
        // The tests stand in front of the question, so it is not put when one of them already
        // settles the matter.
        if (bankCurrency <= 0 || bankCurrency == v.currency->KeyValue().toInt() || SheetPayKind(kind) != 2 ||
            !WfAskYesNo(WfText(1012606, "A bankszámla devizaneme eltér a számla devizanemétől! Kiválaszt másik "
                                        "bankszámlát?")))
            return false;
        pg_jobs_to_inv->setCurrentWidget(v.page);
        v.bank->setFocus();
        return true;
    };
    // The next revision is asked before a bill to a customer, an insurer or the maker.
    if (dm->GetSysParamFlag(QStringLiteral("vhc_next_revision_required")) &&
        (SheetInUse(1) || SheetInUse(10) || SheetInUse(4) || SheetInUse(3))) {
        btn_next_revisionClick();
        // After the user was offered the field, the date must lie after the server's present
        // moment; a missing date, a past one and that very moment all stop the bills.
        if (!WfHasDate(de_next_revision) || WfDateTime(de_next_revision, nullptr) <= dm->GetServerDateTime())
            return stopAt(-1, nullptr, WfText(2002682, "Nem adta meg a következő revízió dátumot !"));
    }
    if (chk_xentry && !chk_xentry->isHidden() && chk_xentry->isChecked() &&
        dm->GetSysParamFlag(QStringLiteral("need_send_xentry")) && e_xentry_id->text().trimmed().isEmpty())
        return stopAt(-1, nullptr,
                      WfText(1012983, "A munkalap XENTRY rendszerbe átadása kötelező a végbizonylat kiállítása előtt!"));
    const QString onlyFees = WfText(1013269, "Csak hatósági díj van, így nem számlázható!");
    if (SheetInUse(4)) {
        const TSheetTotals sums = SheetTotalsOf(4);
        // A bill whose only content is official fees is refused: a gross of 0 with fees of 5000
        // stops here, while a gross of 0 without fees goes on to the other checks.
        if (sums.gross[3] == 0 && sums.fees != 0)
            return stopAt(4, nullptr, onlyFees);
        if (!verify_sheet_dates(4))
            return false;
        if (!chk_casco->isChecked() && !chk_obligatory->isChecked())
            return stopAt(-1, chk_casco, WfText(1011969, "Adja meg a biztosítás fajtáját (Casco vagy Kötelező)!"));
        if (dm->GetSysParamFlag(QStringLiteral("need_address_in_invoice")) &&
            (m_state.payerCity.trimmed().isEmpty() || m_state.payerPostcode.trimmed().isEmpty() ||
             m_state.payerAddress.trimmed().isEmpty()))
            return stopAt(4, nullptr, WfText(1005415, "A vevő címe hiányos!"));
        if (ce_insurance->CustomValue().toInt() <= 0)
            return stopAt(4, ce_insurance, WfText(1004554, "Nincs biztosító megadva!"));
        // The comparison is left out for a correction, whose amounts are typed on the sheet and
        // written further down.
        if (!m_state.reversalMode && !InsurerShareWithinGross(ne_franchise->Value(), ne_obsolate->Value(),
                                                              ne_customer_vat->Value(), sums.gross[3]))
            return stopAt(4, ne_franchise, WfText(1004879, "Az önrész és az avulás több, mint a biztosító számlája!"));
    }
    for (int kind : {6, 11}) {
        if (!SheetInUse(kind))
            continue;
        // The own-account voucher is valued in the customer sheet's currency.
        if (kind == 6 && !Tdata_mod::CheckCurrencyAndRate(m_payerSheets[1].currency->KeyValue().toInt(),
                                                          m_payerSheets[1].rate->Value(), m_payerSheets[1].currency))
            return false;
        if (!costCover(kind) || !voucherDate(kind))
            return false;
    }
    // This kind needs its cost centre, but its date is not checked.
    if (SheetInUse(7) && !costCover(7))
        return false;
    // The head alone decides, with or without lines. write_invoices uses the same test to leave
    // out the warranty slot, so the two must stay alike: otherwise a voucher could be written
    // whose fields were not checked here.
    const bool warrantyCustomer = m_state.sheets[10].tempHeadId > 0;
    if (SheetInUse(3) && !warrantyCustomer) {
        // The voucher is booked to a cost centre and a claim is handed over with the day it
        // is sent; a proforma print needs neither.
        TZDBLookupComboBox *cost = m_payerSheets[3].costCover;
        const bool noCost = cost && cost->KeyValue().toInt() <= 0;
        // For a claim that is to be sent the send date field is shown, and only then is a date
        // demanded. If both are missing, the message about the cost centre comes first.
        if (!proforma && (noCost || (!de_send_date->isHidden() && !WfHasDate(de_send_date))))
            return stopAt(3, cost,
                          noCost ? WfText(1004550, "Költséghely kötelező!")
                                 : WfText(1010692, "Nincs megadva a feladás dátuma!"));
        if (!voucherDate(3))
            return false;
    }
    if (SheetInUse(1)) {
        const TSheetTotals sums = SheetTotalsOf(1);
        if (sums.gross[3] == 0 && sums.fees != 0)
            return stopAt(1, nullptr, onlyFees);
        const int head = m_state.sheets[1].tempHeadId;
        // The order counts. The questions and checks come first, then the head is written, and the
        // stores are checked last: that check is handed the head's id alone, so it works from the
        // draft as just stored, with its new date.
        if (!dm->ConfirmInvoiceNotificationEmail(head) || !verify_sheet_dates(1) || !dm->ValidateOnlineInvoice(head) ||
            otherCurrencyBank(1) || !rewrite(1) ||
            !openMoves(1, m_payerSheets[1].performDate ? m_payerSheets[1].performDate : m_payerSheets[1].creDate))
            return false;
    }
    if (SheetInUse(10)) {
        if (!verify_sheet_dates(10))
            return false;
        if (!e_guarcus_invnumber->isHidden() && e_guarcus_invnumber->text().trimmed().isEmpty())
            return stopAt(10, e_guarcus_invnumber, WfFormat(-30089, "%s kötelező!", {WfText(2212210, "Számlaszám")}));
        if (otherCurrencyBank(10) || !rewrite(10))
            return false;
    }
    if (SheetInUse(2)) {
        TZDateEdit *date = m_payerSheets[2].creDate;
        if (!voucherDate(2) ||
            (date && date->isEnabled() && WfHasDate(date) &&
             !dm->ConfirmDateInCurrentYear(WfDateTime(date, nullptr).date())) ||
            !rewrite(2))
            return false;
    }
    if (SheetInUse(4)) {
        if (m_payerSheets[4].payType->KeyValue().toInt() <= 0)
            return stopAt(4, m_payerSheets[4].payType, WfText(1000876, "Fizetési mód megadása kötelező!"));
        // The insurer's sheet was checked further up, but its head is written here, once the other
        // sheets have passed their own first checks.
        if (!rewrite(4))
            return false;
        // A credit's franchise, obsolescence and customer VAT are the ones typed on its sheet.
        if (m_state.reversalMode)
            write_ins_data();
        if (!openMoves(4, m_payerSheets[4].creDate))
            return false;
    }
    // Vouchers of kind 7 are written like the others but skip the check of back-dated movements,
    // just as their date was not checked above.
    for (int kind : {6, 11, 7})
        if (SheetInUse(kind) && (!rewrite(kind) || (kind != 7 && !openMoves(kind, m_payerSheets[kind].creDate))))
            return false;
    // A claim head has a writer of its own; the internal voucher goes the common way. Neither is
    // written when a warranty customer's invoice takes the place of the voucher.
    if (SheetInUse(3) && !warrantyCustomer && !(m_state.claimHead ? RewriteClaimHead() : rewrite(3))) {
        pg_jobs_to_inv->setCurrentWidget(m_payerSheets[3].page);
        return false;
    }
    // A hidden send date field means that nothing is sent as a claim, so the voucher moves the
    // stores itself and is checked for it.
    if (SheetInUse(3) && !warrantyCustomer && de_send_date->isHidden() && !openMoves(3, m_payerSheets[3].creDate))
        return false;
    // The customer's credit is asked about a bill paid later; the check may hand back the
    // cash pay type.
    if (!proforma && !m_state.reversalMode && WfHasRows(m_payerSheets[1].items) && SheetPayKind(1) == 2) {
        const TSheetTotals sums = SheetTotalsOf(1);
        // What stays to be paid later: a gross of 100000 with fees of 5000 and offset deposits of
        // 30000 asks for a credit of 75000. When the deposits cover the bill, no credit is asked
        // for.
        const double amount = sums.gross[3] + sums.fees - m_depositSheets[0].depositTotal->Value();
        int payType = m_payerSheets[1].payType->KeyValue().toInt();
        if (amount > 0 && !CheckCustomerCreditLimit(
                              m_state.invoiceCustomerPay > 0 ? m_state.invoiceCustomerPay : m_state.payerId,
                              2, payType, amount, m_payerSheets[1].rate->Value(), true, false)) {
            m_payerSheets[1].payType->SetKeyValue(payType);
            return false;
        }
    }
    if (!VerifyReceiptLimit())
        return false;
    if (SheetInUse(1) && !m_state.reversalMode) {
        // The customer's deposits not offset yet are offered first (a receipt offsets none).
        if (!m_receipt.on && !WfHasRows(m_depositOffsets[0].get())) {
            const int currency = m_payerSheets[1].currency->KeyValue().toInt();
            const int deposits = WfCall(QStringLiteral("stock.get_deposit_count"),
                                        {m_state.sheets[1].tempHeadId, currency, m_state.workOrderId})
                                     .toInt();
            if (deposits > 0 && WfAskYesNo(dm->DepositOffsetQuestion(m_state.sheets[1].tempHeadId, currency))) {
                // Accepting the offer opens the deposits and ends this run. The bills are started
                // again by the user once the deposits are offset, and then the offer does not come
                // up again, as there are offsets.
                DepositOpenClick(0);
                return false;
            }
        }
        TDataSet *items = m_payerSheets[1].items;
        const double minMargin = dm->LoggedUserData().service_min_margin;
        const int handDiscount = dm->HandDiscountId();
        const bool czechReceipt = m_receipt.on && dm->LocalityVersion() == QLatin1String("CZ");
        for (int r = 0; r < items->RecordCount(); ++r) {
            // The line is split before the price and margin checks below read it, so they see the
            // values that will be billed.
            if (czechReceipt)
                SplitReceiptLineFromGross(r);
            // A line the server refused stops the bills until it is mended.
            if (wiAt(items, r, "VERIFY").toInt() == -1) {
                items->Locate(QStringLiteral("TEMP_ID"), wiAt(items, r, "TEMP_ID"), 0);
                return stopAt(1, m_payerSheets[1].grid, WfText(1003468, "Hibás tétel!"));
            }
            // Only lines with an article and without a fixed price are tested. The sheet's
            // settings decide whether a zero price brings a warning or a refusal.
            if (wiAt(items, r, "art_id").toInt() != 0 && wiAt(items, r, "fixed_price").toInt() == 0 &&
                !Tdata_mod::CheckDocumentSalePrices(m_state.sheets[1].warnZeroPrice, m_state.sheets[1].refuseZeroPrice,
                                                    wiAt(items, r, "ART_NUMBER").toString(),
                                                    wiAt(items, r, "view_price").toDouble())) {
                items->Locate(QStringLiteral("TEMP_ID"), wiAt(items, r, "TEMP_ID"), 0);
                pg_jobs_to_inv->setCurrentWidget(m_payerSheets[1].page);
                return false;
            }
            // The margin rule is for discounts given by hand; lines with another discount or none
            // go on to the next. An id of 0 or less means that the site has no such discount, and
            // then no line is tested.
            if (handDiscount <= 0 || wiAt(items, r, "DISCOUNT_ID").toInt() != handDiscount)
                continue;
            if (!HandDiscountMarginOk(wiAt(items, r, "STOREPRICE").toDouble(), wiAt(items, r, "QUANTITY").toDouble(),
                                      wiAt(items, r, "VALUE").toDouble(), wiAt(items, r, "itemtype").toInt(),
                                      minMargin)) {
                items->Locate(QStringLiteral("TEMP_ID"), wiAt(items, r, "TEMP_ID"), 0);
                return stopAt(1, m_payerSheets[1].grid,
                              WfFormat(1011501, "Az árrés nem lehet kisebb, mint %s!",
                                       {QString::number(minMargin) + QStringLiteral("%")}));
            }
        }
        if (SheetTotalsOf(1).billableItems == 0)
            return stopAt(1, m_payerSheets[1].grid, WfText(1011354, "A szállítólevél nem található!"));
        // The cash desk comes after the line checks, so a line that has to be corrected stops the
        // run before anything is settled at a desk.
        if (!SettleCustomerCashDesk(proforma))
            return false;
    }
    // The cash paid at once stays within the day's cash limit; a credit pays back.
    const auto cashLimit = [&](int kind, double amount, double deposits) {
        // Other pay kinds put no cash on the desk today and pass without a check.
        if (SheetPayKind(kind) != 1)
            return true;
        const TPayerSheetView &v = m_payerSheets[kind];
        // A sheet without a deadline is measured on the server's today.
        const QDate deadline = WfHasDate(v.deadline) ? WfDateTime(v.deadline, nullptr).date() : today;
        return dm->CheckCashLimit(m_state.payerId, amount - deposits > 0 ? QStringLiteral("J") : QStringLiteral("T"),
                                  deadline, amount + deposits);
    };
    if (SheetInUse(1)) {
        const TSheetTotals sums = SheetTotalsOf(1);
        if (!cashLimit(1, sums.gross[3] + sums.fees, m_depositSheets[0].depositTotal->Value()))
            return false;
    }
    if (SheetInUse(2) && !SheetSalePricesOk(2, "PRICE", true))
        return false;
    if (SheetInUse(4)) {
        if (!m_state.reversalMode && !WfHasRows(m_depositOffsets[1].get())) {
            const int deposits = WfCall(QStringLiteral("stock.get_deposit_count"),
                                        {m_state.sheets[4].tempHeadId, dm->DefaultCurrencyData().currency_id, m_state.workOrderId})
                                     .toInt();
            if (deposits > 0 && WfAskYesNo(dm->DepositOffsetQuestion(m_state.sheets[4].tempHeadId,
                                                                      dm->DefaultCurrencyData().currency_id))) {
                DepositOpenClick(1);
                return false;
            }
        }
        if (!SheetSalePricesOk(4, "PRICE", false))
            return false;
        // The insurer's bill is not paid in cash by the customer, but his share of it is. A
        // franchise of 50000, an obsolescence of 10000, a franchise discount of 5000 and a VAT
        // share of 27000 make 82000 for the cash limit.
        const double share = ne_franchise->Value() + ne_obsolate->Value() - ne_franchise_discount->Value() +
                             ne_customer_vat->Value();
        if (!cashLimit(4, share, m_depositSheets[1].depositTotal->Value()))
            return false;
    }
    return true;
}

// The last look at the drafts before the server writes them; write_invoices calls it after
// verify_before_write has stored the heads, since the warnings and the address check work by head
// id. False means that nothing may be written.
bool Tworkform_frm::InvoiceSheetsReady()
{
    Tdata_mod *dm = WfDm();
    const bool online = TNeighbourServices::IsNavOnlineInvoiceActive();
    // Each invoice-like draft: its online-report warnings, a bank for a transfer and, with
    // online reporting, no deposit larger than the bill.
    const auto billed = [&](int kind) {
        return m_state.sheets[kind].tempHeadId > 0 && WfHasRows(m_payerSheets[kind].items);
    };
    const auto ready = [&](int kind) {
        TPayerSheetView &v = m_payerSheets[kind];
        if (!billed(kind))
            return true;
        // The warnings are shown; they do not stop the bill.
        CheckNavOnlineInvoiceWarnings(m_state.sheets[kind].tempHeadId);
        // The bank check needs a sheet with both a bank and a pay type field; any other sheet is
        // ready after its warnings.
        return !v.bank || !v.payType || CheckBankForPayMode(v.payType, v.bank);
    };
    const auto depositFits = [&](int kind, int deposit) {
        if (!billed(kind) || !online)
            return true;
        const TSheetTotals sums = SheetTotalsOf(kind);
        // The gross and the fees together are the bill against which the offset deposits are held,
        // so fees leave more room for a deposit. Without online reporting this comparison is left
        // out.
        return dm->CheckDepositOffsetNavLimit(sums.gross[3] + sums.fees, m_depositSheets[deposit].depositTotal->Value());
    };
    if (!ready(1))
        return false;
    if (billed(1) && dm->GetSysParamFlag(QStringLiteral("need_address_in_invoice")) &&
        !DraftAddressComplete(m_state.sheets[1].tempHeadId)) {
        pg_jobs_to_inv->setCurrentWidget(m_payerSheets[1].page);
        WfWarn(WfText(1005415, "A vevő címe hiányos!"));
        return false;
    }
    // The maker checks the customer and the advisor where the header found a Jaguar or
    // Land Rover workshop with the maker's check installed.
    if (m_state.jaguarBrand && m_state.sheets[1].tempHeadId > 0 && WfHasRows(m_payerSheets[1].items)) {
        // The customer billed may differ from the order's payer; without a customer set for the
        // draft it is the payer.
        const int customer = m_state.invoiceCustomerPay > 0 ? m_state.invoiceCustomerPay : m_state.payerId;
        const int owner = m_state.ownerId;
        // The payer and the owner are named separately only where they differ from the customer
        // billed: the payer is otherwise sent as 0, the owner as an empty text. A blank answer
        // lets the bill through, and any other answer is the text shown to the user.
        const QString answer =
            WfCall(QStringLiteral("RodiviDOVAVuraviziv.verify_customers_and_salesmans"),
                   {customer, m_state.payerId == customer ? 0 : m_state.payerId,
                    owner == customer || owner == m_state.payerId ? QVariant(QString()) : QVariant(owner),
                    dbc_advice->KeyValue().toInt(), 0, TBrand->text()})
                .toString();
        if (!answer.trimmed().isEmpty()) {
            WfWarn(WfText(1014079, "A gyártói ellenőrzés hibát jelzett:") + u'\n' + answer);
            return false;
        }
    }
    // The chain ends at the first sheet that is not ready. Deposits are compared for the customer
    // and the insurer alone, as these are the two sheets with deposit offsets.
    return depositFits(1, 0) && ready(10) && ready(4) && depositFits(4, 1);
}

// Sends the drafts in use to the server in one document, one slot for each payer kind, and reads
// back the order's new status and the transaction. Both outputs are left untouched when it returns
// false. After a final run the head ids are cleared, as the drafts have become documents; a
// proforma leaves them in place and sends nothing to the interfaces.
bool Tworkform_frm::write_invoices(bool proforma, int &newStatus, int &transactionId)
{
    Tdata_mod *dm = WfDm();
    if (chk_xentry && chk_xentry->isChecked() && !verify_frac_length_wkf())
        return false;
    if (!InvoiceSheetsReady())
        return false;
    QVariant doc = WfDoc({{"pwkfid", m_state.workOrderId}});
    static const struct
    {
        int kind;
        const char *slot;
    } kSlots[] = {{1, "pcustpay"}, {10, "pguarcustpay"}, {2, "pgathererpay"}, {4, "pinspay"},
                  {6, "pselfpay"}, {11, "pszamvitel"},   {7, "ptartozek"},    {3, "pguarpay"}};
    // A kind that is not in use leaves its slot out of the document. With head 71 on the
    // customer's sheet and 75 on kind 6, pcustpay is 71, pselfpay is 75 and no other slot is sent.
    for (const auto &s : kSlots) {
        if (s.kind == 3 && m_state.sheets[10].tempHeadId > 0)
            continue;
        if (SheetInUse(s.kind))
            JsonPut(doc, QLatin1String(s.slot), m_state.sheets[s.kind].tempHeadId);
        // The warranty slot's claim head is sent, not invoiced.
        if (s.kind == 3 && SheetInUse(3) && m_state.claimHead && !de_send_date->isHidden())
            JsonPut(doc, QStringLiteral("pguartemp"), QStringLiteral("y"));
    }
    // The delivery notes are numbered apart where the order says so.
    const QString notePrefix = m_state.sheets[2].prefix.trimmed();
    // Both are needed, the order's setting and a prefix for the gatherer; without the prefix the
    // server gets none for the notes.
    if (WfSet(WfField(q_workform, "serv_sh_and_inv")) && !notePrefix.isEmpty())
        JsonPut(doc, QStringLiteral("psh_prefix"), notePrefix);
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    JsonPut(doc, QStringLiteral("psite"), dm->CurrentSiteId());
    JsonPut(doc, QStringLiteral("pmemo1"), WfText(1003692, "Számla"));
    JsonPut(doc, QStringLiteral("pdec"), dm->AmountDecimals());
    JsonPut(doc, QStringLiteral("plang"), WfLangId() + 1);
    JsonPut(doc, QStringLiteral("pempty_job_manage"), m_state.emptyJobMode);
    if (proforma)
        JsonPut(doc, QStringLiteral("pproforma"), QStringLiteral("P"));
    if (chk_marketing_discount->isVisibleTo(this) && chk_marketing_discount->isChecked())
        JsonPut(doc, QStringLiteral("pmarketing_discount"), QStringLiteral("y"));
    if (chk_rust_fee->isVisibleTo(this) && chk_rust_fee->isChecked())
        JsonPut(doc, QStringLiteral("prust_fee"), QStringLiteral("y"));
    QVariant reply;
    try {
        reply = WfCall(QStringLiteral("service.write_service_invoices"), {doc});
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const TOraRule rule = InvoicingErrorRule(code);
        if (ShowOraRule(e, code, rule.textId, int(rule.show), rule.defaultText))
            return false;
        throw;
    }
    // This error comes inside a successful reply: the documents are written and only the cash
    // machine had trouble. It is shown as a warning and the run goes on as a success.
    const QString cashError = JsonReadVar(reply, QStringLiteral("banktech_error")).toString();
    if (!cashError.trimmed().isEmpty())
        WfWarn(QStringLiteral("A hiba az pénztár automata feladásnál: ") + cashError);
    newStatus = JsonReadVar(reply, QStringLiteral("PWKSTAT")).toInt();
    transactionId = JsonReadVar(reply, QStringLiteral("TRAN_ID")).toInt();
    if (!proforma) {
        // The project interface hears of the invoiced order.
        send_wexlo();
        const QString cashDocument = JsonReadVar(reply, QStringLiteral("PTAR_FEJ_ID")).toString().trimmed();
        if (!cashDocument.isEmpty() && dm->IsCountryCZ() &&
            dm->CheckInterface(QStringLiteral("cz_eet_interface"), QString(), QStringLiteral("rpc")))
            TInvoicingServices::RunCzEetCommunication(this, cashDocument);
        // A card terminal settles the cash invoice at once at the automatic desk.
        if (!m_receipt.on)
            TInvoicingServices::OfferInvoiceAtAutomaticCashDesk(this, JsonReadVar(reply, QStringLiteral("INVID")).toInt(),
                                                                SheetPayKind(1),
                                                                m_payerSheets[1].currency->KeyValue().toInt());
        // From here on SheetInUse is false for each sheet, so a second press cannot send the same
        // heads again.
        for (TWorkformSheetState &sheet : m_state.sheets)
            sheet.tempHeadId = 0;
    }
    return true;
}

// What must hold before the invoicing begins and before a new login may be asked for. The button's
// state is tested here as well, so a call that does not come from a click is bound by it too; the
// missing right is reported to the user.
bool Tworkform_frm::SzamlazPreconditions()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return false;
    // The payer's data-protection statement, then the insurer's draft as the online
    // invoice report would take it.
    if (!CheckCusPdpBeforeVouchering(m_state.payerId, WfField(q_workform, "WKF_PREFIX").toString(),
                                     TBrand->text()))
        return false;
    if (m_state.sheets[4].tempHeadId > 0 && !dm->ValidateOnlineInvoice(m_state.sheets[4].tempHeadId))
        return false;
    return btn_szamlaz->isEnabled() && HasRight(QStringLiteral("W-INV_TYPE_Szerviz"), true);
}

bool Tworkform_frm::SzamlazUserConfirmed()
{
    Tdata_mod *dm = WfDm();
    // The pass is used up by being read, but only where the site asks for a login at all, because
    // the first condition ends the test otherwise. That is why btn_szamlazClick clears it once
    // more.
    if (!dm->IniFileValues().quick_login_on_transactions || std::exchange(m_state.quickLoginPass, false))
        return true;
    if (dm->RequireReLogin(true))
        return true;
    // Another user logged in: the window comes back on this order for them.
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    pending.kind = Tdata_mod::pdRepairOrder;
    pending.documentId = m_state.workOrderId;
    pending.type = 0;
    pending.text = e_wkf_number->text();
    pending.savedBrand = dm->CurrentBrandId();
    // The pending document is filled in before the logout, while the order and the brand of this
    // session are still at hand.
    dm->LogoutSessionUser();
    return false;
}

// Hands the order to the diagnostic system before it is billed, so that a refusal can still send
// it back to work with no document written. Without the panel or without an id there is nothing to
// hand over and the billing may go on. The modify flags set for the transfer are cleared again
// when it is refused.
bool Tworkform_frm::TransferBeforeBilling()
{
    if (!p_xentry->isVisibleTo(this) || e_xentry_id->text().trimmed().isEmpty())
        return true;
    Tdata_mod *dm = WfDm();
    WfCall(QStringLiteral("MercedesXentryDmsInterface.set_modify_flags"), {m_state.workOrderId});
    QVariant reply;
    if (dm->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("transfer"),
                                    e_xentry_id->text().trimmed(), w_show_vin->text().trimmed(),
                                    eb_lic_plate_num->text(), 1, false))
        return true;
    // The diagnostic system refused the order as it stands: nothing is billed and the
    // order goes back to work.
    WfCall(QStringLiteral("MercedesXentryDmsInterface.clear_modified_flags"), {m_state.workOrderId});
    btn_visszanyitClick();
    return false;
}

void Tworkform_frm::OfferCallbackTask()
{
    Tdata_mod *dm = WfDm();
    const int days = dm->GetSysParamInt(QStringLiteral("callback_after_service"));
    // A number of 0 or less switches the offer off, and the question is then not asked.
    if (days <= 0 ||
        !WfAskYesNo(WfText(2102669, "Kíván-e \"Javítás utáni visszahívás\" feladatot létrehozni?")))
        return;
    int typeId = 0;
    QString typeName;
    dm->GetTaskTypeIdName(typeId, typeName, QString(), QString());
    const QString payerName = SplitCusCodeName(ce_payer->text(), false);
    CreateCallbackTask(typeName, typeName, payerName, m_payer->toPlainText(), QString(), eb_lic_plate_num->text(),
                       e_wkf_number->text(), typeId, m_state.payerId, m_state.carId, m_state.workOrderId, days);
}

// Runs the whole invoicing: the preconditions and the login, the checks with the rewriting of the
// drafts, then either the credit of a corrected invoice or the transfer and the writing of the
// bills. Each step may end the run. After a success the local drafts are dropped and the window
// follows the status that the server returned.
void Tworkform_frm::btn_szamlazClick()
{
    if (!SzamlazPreconditions() || !SzamlazUserConfirmed())
        return;
    // The opener's pass serves one invoicing at most, asked for or not.
    m_state.quickLoginPass = false;
    btn_szamlaz->setEnabled(false);
    btn_szamlaz->setFocus();
    // The button was disabled for the time of the run; on each way out it is judged anew by the
    // drafts that are left, instead of simply being enabled.
    const auto enableAgain = qScopeGuard([this] { make_inv_button_enable(); });
    int status = 0, transaction = 0;
    try {
        if (!verify_before_write(false))
            return;
        // A correction never reaches write_invoices: its draft sits on the customer's or the
        // insurer's sheet, and both slots are emptied afterwards, whichever of them held it.
        if (m_state.reversalMode) {
            // The credit of an invoice is written by itself; its draft goes with it.
            const int credit = write_storno_invoice(false);
            if (credit <= 0)
                return;
            read_workform(QVariant());
            RefreshWorkformJobs(QVariant(), true, false, true);
            for (int kind : {1, 4}) {
                m_state.sheets[kind].tempHeadId = 0;
                m_payerSheets[kind].items->Close();
            }
            // The correcting state is left before the list is refreshed. The refresh judges the
            // list's buttons by that state, and it can put the focus on the list only when the
            // list is unlocked again.
            clear_storno_state();
            m_draftsLoaded = false;
            m_state.changed = true;
            PageControl1->setCurrentWidget(ts_invoices);
            invoice_refresh(credit);
            return;
        }
        // Placed after the checks and before the writing, so the other system hears of an order
        // that is ready to be billed and can still stop it.
        if (!TransferBeforeBilling())
            return;
        if (!write_invoices(false, status, transaction))
            return;
    } catch (const std::exception &e) {
        WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    // The lines shown belong to drafts that are now documents, so the sheets and the deposit
    // offsets are closed; with the loaded mark cleared below, the drafts count as not read.
    for (const TPayerSheetView &v : m_payerSheets)
        if (v.items)
            v.items->Close();
    for (const auto &offsets : m_depositOffsets)
        if (offsets)
            offsets->Close();
    m_draftsLoaded = false;
    m_state.changed = true;
    OfferCallbackTask();
    // With status 12 or 14 the window moves on to the documents. With another status the order
    // stays with its drafts: they are read again, and a status of 0 from the server leaves the
    // known one in place.
    if (status == 12 || status == 14) {
        m_state.status = status;
        status_caption();
        RefreshWorkformJobs(QVariant(), true, false, true);
        button_enabled();
        // The new internal vouchers are listed and printed at their list prices where the
        // main window shows them so.
        chk_listprice->setChecked(true);
        PageControl1->setCurrentWidget(ts_invoices);
        // The diagnostic system hears that its paired work order is finished.
        if (p_xentry->isVisibleTo(this) && !e_xentry_id->text().trimmed().isEmpty())
            b_sent_to_xentryClick();
        if (m_state.bydBrand)
            SendRepairOrderToByd(0);
    } else {
        if (status > 0)
            m_state.status = status;
        read_inv_temp(TDraftResets::All());
        // The 0 names no document, and that makes invoice_refresh print the documents that have
        // not been printed yet.
        if (m_payerSheets[1].printAfterWrite->isChecked())
            invoice_refresh(0);
    }
}

// Builds the page with the order's documents and connects it, and completes the payer column of
// the drafts page as well. It expects the payer sheets, the job list and the payer column to exist
// already. The part built last relies on what came before, so the order of the steps is to be
// kept.
void Tworkform_frm::BuildInvoicesPage()
{
    auto *outer = new QVBoxLayout(ts_invoices);
    auto *split = new QSplitter(Qt::Vertical, ts_invoices);
    outer->addWidget(split);
    m_invoices = std::make_unique<TZRpcClientDBDataset>();
    q_invoices = m_invoices.get();
    m_invoicesSource = std::make_unique<TDataSource>();
    m_invoicesSource->SetDataSet(q_invoices);
    // The value shown (hidden for an internal voucher from those who may not see it), and
    // what the bank interface left to pay.
    q_invoices->AddField(QStringLiteral("netto_value"), ftFloat, 0, TField::fkCalculated);
    // These columns do not come from the server; q_invoicesCalcFields fills them for each row, and
    // leaves this one and the next empty while the paid column is hidden.
    q_invoices->AddField(QStringLiteral("banktech_arrears"), ftFloat, 0, TField::fkCalculated);
    q_invoices->AddField(QStringLiteral("paid"), ftString, 40, TField::fkCalculated);
    q_invoices->OnCalcFields = [this](TDataSet *) { q_invoicesCalcFields(); };
    m_invoiceItems = std::make_unique<TZRpcClientDBDataset>();
    q_invitem = m_invoiceItems.get();
    m_invoiceItemsSource = std::make_unique<TDataSource>();
    m_invoiceItemsSource->SetDataSet(q_invitem);
    auto *upper = new QWidget(split);
    auto *upperLayout = new QHBoxLayout(upper);
    gr_invoices = WfGrid(upper, "gr_invoices", m_invoicesSource.get(),
                         {{"identifier", WfText(2212690, "Inv. number")},
                          {"VTYPE", WfText(2212691, "Fajta")},
                          {"cre_date", WfText(2212201, "Dátum")},
                          {"netto_value", WfText(2212193, "Nettó")},
                          {"to_pay", WfText(2212187, "Bruttó")},
                          {"banktech_paid_value", WfText(2212961, "Fizetve")},
                          {"banktech_arrears", WfText(2212962, "Hátralék")},
                          {"paid", WfText(2212960, "Rendezett")}});
    // The three bank columns start hidden; ApplyInvoiceListInterfaces decides about them at each
    // refresh, when the bank interface is known.
    for (const char *field : {"banktech_paid_value", "banktech_arrears", "paid"})
        gr_invoices->ColumnByFieldName(QLatin1String(field))->SetVisible(false);
    upperLayout->addWidget(gr_invoices, 1);
    auto *buttons = new QVBoxLayout;
    b_refresh_invoices = new TZButton(WfText(2212692, "frissít"), upper);
    b_refresh_invoices->setObjectName(QStringLiteral("b_refresh_invoices"));
    btn_inv_storno = new TZButton(WfText(1000589, "Storno"), upper);
    btn_inv_storno->setObjectName(QStringLiteral("btn_inv_storno"));
    btn_inv_print = new TZButton(WfText(2212089, "Nyomtatás"), upper);
    btn_inv_print->setObjectName(QStringLiteral("btn_inv_print"));
    btn_jovair = new TZButton(WfText(2212699, "Jóváírás"), upper);
    btn_jovair->setObjectName(QStringLiteral("btn_jovair"));
    b_ok = new TZButton(WfText(2212700, "Jóváírandó tétel OK"), upper);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    btn_drop_temp = new TZButton(WfText(2212701, "cancel"), upper);
    btn_drop_temp->setObjectName(QStringLiteral("btn_drop_temp"));
    btn_invhead_mod = new TZButton(WfText(2212740, "Fejrész módosít"), upper);
    btn_invhead_mod->setObjectName(QStringLiteral("btn_invhead_mod"));
    btn_inv_transmission = new TZButton(WfText(2212742, "Számla kézbesítés"), upper);
    btn_inv_transmission->setObjectName(QStringLiteral("btn_inv_transmission"));
    btn_inv_transmission->hide();
    b_make_invoice = new TZButton(WfText(2212963, "Számla készítés"), upper);
    b_make_invoice->setObjectName(QStringLiteral("b_make_invoice"));
    b_make_invoice->hide();
    b_ok->hide();
    btn_drop_temp->hide();
    for (TZButton *b :
         {b_refresh_invoices, btn_inv_storno, btn_inv_print, btn_invhead_mod, btn_inv_transmission,
          b_make_invoice, btn_jovair, b_ok, btn_drop_temp}) {
        // Without this, Enter pressed in a field of a dialog could set off one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    chk_listprice = WfCheck(upper, "chk_listprice", WfText(2212741, "Listár feltüntetve"));
    chk_listprice->hide();
    buttons->addWidget(chk_listprice);
    buttons->addStretch();
    upperLayout->addLayout(buttons);
    gr_invitems = WfGrid(split, "gr_invitems", m_invoiceItemsSource.get(),
                         {{"job_item_no", WfText(2212188, "Tétel")},
                          {"description", WfText(2212189, "Megnevezés")},
                          {"quantity", WfText(2212190, "Mennyiség")},
                          {"price", WfText(2212191, "Egységár")},
                          {"value", WfText(2212193, "Nettó")},
                          {"tax_rate", WfText(2212194, "ÁFA %")},
                          {"tax_value", WfText(9800010, "ÁFA érték")},
                          {"brutto", WfText(1011930, "Összérték")}});
    // Has to follow the grid and the button column: it adds hidden columns to gr_invitems, takes
    // the parent of b_refresh_invoices for its own button, and inserts that button in front of the
    // column's last entry, which must be the stretch by then.
    BuildInvoicePanels(new QWidget(split), buttons);
    BuildSentClaimsPage();
    connect(b_refresh_invoices, &QPushButton::clicked, this,
            [this] { invoice_refresh(WfField(q_invoices, "INV_ID").toInt()); });
    connect(btn_inv_storno, &QPushButton::clicked, this, [this] { btn_inv_stornoClick(); });
    connect(btn_jovair, &QPushButton::clicked, this, [this] { btn_jovairClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(btn_drop_temp, &QPushButton::clicked, this, [this] { btn_drop_tempClick(); });
    connect(btn_inv_print, &QPushButton::clicked, this, [this] {
        const int id = WfField(q_invoices, "INV_ID").toInt();
        // After a print the list is read again with the same document selected, as the number of
        // prints decides whether its head may still be changed. Naming the document also keeps the
        // refresh from printing others.
        if (print_invoic_voucher(WfField(q_invoices, "VTYPE").toString(), id,
                                 !chk_listprice->isHidden() && chk_listprice->isChecked()))
            invoice_refresh(id);
    });
    connect(btn_invhead_mod, &QPushButton::clicked, this, [this] { btn_invhead_modClick(); });
    connect(btn_inv_transmission, &QPushButton::clicked, this, [this] { btn_inv_transmissionClick(); });
    connect(b_make_invoice, &QPushButton::clicked, this, [this] { b_make_invoiceClick(); });
    // The voucher's lines follow the box at once.
    connect(chk_listprice, &QCheckBox::clicked, this, [this] {
        // The clicked signal answers the user alone: when btn_szamlazClick ticks the box by code,
        // no refresh is set off. Naming the current document keeps it selected and prints nothing.
        if (!m_state.loading)
            invoice_refresh(WfField(q_invoices, "INV_ID").toInt());
    });
    connect(btn_visszanyit, &QPushButton::clicked, this, [this] { btn_visszanyitClick(); });
    connect(gr_invoices->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While the list is being read the flag is set and the moving row loads no lines;
        // invoice_refresh calls q_invoicesAfterScroll itself once the row is settled.
        if (!m_state.loading)
            q_invoicesAfterScroll();
    });
    q_invitem->AfterScroll = [this](TDataSet *) {
        if (!m_state.loading)
            q_invitemAfterScroll();
    };
    // The payer buttons move the current job, or every job with "Minden job".
    // The further buttons of the payer column go above its closing stretch.
    const auto addToPayerColumn = [this](QWidget *w) {
        m_payerButtonColumn->insertWidget(m_payerButtonColumn->count() - 1, w);
    };
    chk_all_job = WfCheck(btn_custpay->parentWidget(), "chk_all_job", WfText(2212693, "Minden job"));
    addToPayerColumn(chk_all_job);
    btn_new_invitem = new TZButton(WfText(1000032, "New"), btn_custpay->parentWidget());
    btn_new_invitem->setObjectName(QStringLiteral("btn_new_invitem"));
    btn_modify_invitem = new TZButton(WfText(1000033, "Modify"), btn_custpay->parentWidget());
    btn_modify_invitem->setObjectName(QStringLiteral("btn_modify_invitem"));
    btn_delete_invitem = new TZButton(WfText(1000034, "Delete"), btn_custpay->parentWidget());
    btn_delete_invitem->setObjectName(QStringLiteral("btn_delete_invitem"));
    // Their first state comes from the order being open for changes; the handlers test that again,
    // along with the sheet in front.
    for (TZButton *b : {btn_new_invitem, btn_modify_invitem, btn_delete_invitem}) {
        b->setAutoDefault(false);
        b->setEnabled(m_state.modify);
        addToPayerColumn(b);
    }
    connect(btn_new_invitem, &QPushButton::clicked, this, [this] { btn_new_invitemClick(); });
    connect(btn_modify_invitem, &QPushButton::clicked, this, [this] { btn_modify_invitemClick(); });
    connect(btn_delete_invitem, &QPushButton::clicked, this, [this] { btn_delete_invitemClick(); });
    SetupSheetGridKeys();
    for (int kind : {1, 3, 4, 6, 7, 11})
        connect(m_payerSheets[kind].payerButton, &QPushButton::clicked, this, [this, kind] { PayerButtonClick(kind); });
    connect(btn_gatherer, &QPushButton::clicked, this, [this] { PayerButtonClick(2); });
    btn_warranty = new TZButton(WfText(1004157, "Szavatosság"), btn_custpay->parentWidget());
    btn_warranty->setObjectName(QStringLiteral("btn_warranty"));
    btn_warranty->setAutoDefault(false);
    addToPayerColumn(btn_warranty);
    connect(btn_warranty, &QPushButton::clicked, this, [this] { btn_warrantyClick(); });
    connect(btn_change_prefix, &QPushButton::clicked, this, [this] { btn_change_prefixClick(); });
    connect(gd_jobstodivide->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ApplyWarrantyButton(); });
    ApplyWarrantyButton();
    SetupSheetDates();
    BuildDepositSheets();
    BuildPrintControls();
    BuildReceiptChoice();
}

// The flag asks the server for list prices, and both the ticked box and the site's mode are needed
// for it; in any other case an empty text is sent.
QString Tworkform_frm::InvoiceListPriceFlag() const
{
    return chk_listprice->isChecked() && ListPriceVoucherMode() ? QStringLiteral("Y") : QString();
}

// Fits the list to the interfaces of the site. It has to run before the list is loaded:
// q_invoicesCalcFields works out what is still to be paid only while the paid column is visible,
// and it runs as the rows are read.
void Tworkform_frm::ApplyInvoiceListInterfaces()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    // The bank interface tells what of an invoice is still to be paid; the exchange
    // interface delivers invoices; the importer's claim export serves Slovak sites.
    const bool banktech =
        dm->CheckInterface(QStringLiteral("BanktechInterface"), QString(), QStringLiteral("rpc"));
    for (const char *field : {"banktech_arrears", "paid"})
        if (TZcxGridDBColumn *column = gr_invoices->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(banktech);
    if (TZcxGridDBColumn *column = gr_invoices->ColumnByFieldName(QStringLiteral("banktech_paid_value")))
        column->SetVisibleForCustomization(banktech);
    // The refresh button is offered with the bank interface alone, since payments can then change
    // the list from outside the window.
    b_refresh_invoices->setVisible(banktech);
    btn_inv_transmission->setVisible(
        dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc")));
}

// Fills the calculated columns of one document. The net value is decided first, by who may see it;
// the two bank columns follow where they are shown. If one of the three fields is not there,
// nothing is filled.
void Tworkform_frm::q_invoicesCalcFields()
{
    TField *net = q_invoices->FindField(QStringLiteral("netto_value"));
    TField *arrears = q_invoices->FindField(QStringLiteral("banktech_arrears"));
    TField *paid = q_invoices->FindField(QStringLiteral("paid"));
    if (!net || !arrears || !paid)
        return;
    // Three outcomes for the net value: an internal voucher printed at sale prices shows its sale
    // value while the list price box is ticked; other documents, and vouchers for those who see
    // the store prices, show the document's value; for the rest the field is emptied.
    const bool voucher = WfField(q_invoices, "VTYPE").toString() == u"b";
    const TZcxGridDBColumn *storePrice =
        g_jobitem ? g_jobitem->ColumnByFieldName(QStringLiteral("STOREPRICE")) : nullptr;
    // An internal voucher's value is kept from those who do not see the store prices.
    if (ListPriceVoucherMode() && chk_listprice->isChecked() && voucher &&
        !WfField(q_invoices, "print_sellprice").toString().isEmpty())
        net->SetValue(WfField(q_invoices, "SELL_VALUE"));
    else if (!voucher || (storePrice && storePrice->Visible()))
        net->SetValue(WfField(q_invoices, "INV_VALUE"));
    else
        net->SetValue(QVariant());
    const TZcxGridDBColumn *paidColumn = gr_invoices->ColumnByFieldName(QStringLiteral("paid"));
    if (paidColumn && paidColumn->Visible()) {
        // Decimal numbers keep the difference exact: 100.30 less 100.10 is 0.20 and not a value
        // beside it. The test for zero depends on this, since it decides whether the document is
        // marked as settled.
        const qiro::Decimal left =
            qiro::Decimal::FromDouble(WfField(q_invoices, "to_pay").toDouble()) -
            qiro::Decimal::FromDouble(WfField(q_invoices, "banktech_paid_value").toDouble());
        arrears->SetValue(left.ToDouble());
        paid->SetValue(left.IsZero() ? WfText(2212960, "Rendezett") : QString());
    }
}

// Reads the order's documents again. With a document id that row is selected and nothing is
// printed; with 0 the documents not printed yet are printed as the boxes on the payer sheets ask.
// In both cases the current row's lines, panels and buttons are set once at the end. Without the
// right to see the list it stops with the buttons disabled.
void Tworkform_frm::invoice_refresh(int documentId)
{
    ApplyInvoiceListInterfaces();
    // Nothing of the list is offered until it is read (and never without the right to see it).
    for (TZButton *b : {btn_inv_storno, btn_invhead_mod, btn_inv_print, btn_inv_transmission, btn_jovair,
                        btn_print_wkfinvoice})
        if (b)
            b->setEnabled(false);
    if (!HasRight(QStringLiteral("R-INV_TYPE_Szerviz"), true))
        return;
    q_invitem->Close();
    {
        // Loading and locating both move the current row. Under this flag the row handler does not
        // fetch the lines of documents that are passed on the way.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        q_invoices->LoadJsonResult(WfCall(QStringLiteral("service.wkf_end_voucher_headers"),
                                          {m_state.workOrderId, InvoiceListPriceFlag()}));
        if (documentId > 0 && WfHasRows(q_invoices))
            q_invoices->Locate(QStringLiteral("INV_ID"), documentId, 0);
    }
    if (documentId <= 0 && WfHasRows(q_invoices)) {
        Tdata_mod *dm = WfDm();
        const bool fromCashier = dm && dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier"));
        const auto box = [this](int kind) { return m_payerSheets[kind].printAfterWrite->isChecked(); };
        QList<QPair<QString, int>> toPrint;
        for (int r = 0; r < q_invoices->RecordCount(); ++r) {
            // A number other than 0 means that the document has been printed before; it is not
            // printed again by itself.
            if (wiAt(q_invoices, r, "NYOMTATAS_SZ").toInt() != 0)
                continue;
            const QString kind = wiAt(q_invoices, r, "VTYPE").toString();
            const int payer = wiAt(q_invoices, r, "WPTYPE_ID").toInt();
            const int customer = wiAt(q_invoices, r, "customer").toInt();
            bool print = false;
            // Invoices follow the box of the sheet they came from. One with an insurer asks the
            // insurer's box; one whose customer is the warranty customer is printed if that box or
            // the customer's box is ticked; any other asks the customer's box. Where the site
            // prints from the cashier, no invoice is printed here.
            if (kind == u"i" && !fromCashier)
                print = wiAt(q_invoices, r, "INSURANCE_ID").toInt() > 0
                            ? box(4)
                            : (customer > 0 && customer == wiAt(q_invoices, r, "guar_customer").toInt() && box(10)) ||
                                  box(1);
            else if (kind == u"s")
                print = box(2);
            else if (kind == u"b")
                print = (payer == 3 && box(3)) || (payer == 6 && box(6)) || (payer == 7 && box(7));
            // The documents are collected first and printed after the loop, so the rows are not
            // walked while print windows are at work.
            if (print)
                toPrint << qMakePair(kind, wiAt(q_invoices, r, "INV_ID").toInt());
        }
        bool printed = false;
        // The print call stands on the left of the "or", so it is made for each document; the
        // other way round, the first success would keep the rest from being printed.
        for (const auto &[kind, id] : toPrint)
            printed = print_invoic_voucher(kind, id) || printed;
        if (printed) {
            // Read once more after a print, because the rows loaded before it still carry the old
            // print numbers, by which the buttons are judged.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            q_invoices->LoadJsonResult(WfCall(QStringLiteral("service.wkf_end_voucher_headers"),
                                              {m_state.workOrderId, InvoiceListPriceFlag()}));
        }
    }
    q_invoicesAfterScroll();
    // While an invoice is credited its list is locked and its lines are worked on.
    if (PageControl1->currentWidget() == ts_invoices)
        (gr_invoices->isEnabled() ? static_cast<QWidget *>(gr_invoices) : static_cast<QWidget *>(gr_invitems))
            ->setFocus();
}

// Sets up the page for the current document: it decides which actions are open, loads the lines by
// the call that belongs to the kind of document (i for invoices, b for internal vouchers, s for
// delivery notes) and then fills the panels. With an empty list the actions are switched off and
// the panels emptied.
void Tworkform_frm::q_invoicesAfterScroll()
{
    q_invitem->Close();
    // Hidden first and shown again only for a voucher that has list prices. Other methods ask
    // whether the box is hidden before they look at its tick, so a tick left from another voucher
    // has no effect.
    chk_listprice->hide();
    if (b_print_warranty)
        b_print_warranty->hide();
    b_make_invoice->hide();
    if (b_send_xfi)
        b_send_xfi->setEnabled(WfHasRows(q_invoices));
    if (!WfHasRows(q_invoices)) {
        for (TZButton *b : {btn_inv_storno, btn_invhead_mod, btn_inv_print, btn_inv_transmission, btn_jovair})
            b->setEnabled(false);
        ShowInvoicePanels();
        q_invitemAfterScroll();
        return;
    }
    btn_inv_print->setEnabled(true);
    btn_inv_transmission->setEnabled(WfField(q_invoices, "VTYPE").toString() == u"i");
    Tdata_mod *dm = WfDm();
    // A head is changed before the first print, or later where the site allows it; a
    // delivery note's never.
    btn_invhead_mod->setEnabled(m_state.modify && !m_state.reversalMode &&
                                (WfField(q_invoices, "NYOMTATAS_SZ").toInt() == 0 ||
                                 (dm && dm->GetSysParamFlag(QStringLiteral("invoice_out_edit")))) &&
                                WfField(q_invoices, "VTYPE").toString() != u"s");
    const bool noteInvoiced =
        WfField(q_invoices, "VTYPE").toString() == u"s" && WfField(q_invoices, "INVOICE_ID").toInt() >= 1;
    // A document can be cancelled while it is neither cancelled nor corrected nor modified, and a
    // delivery note only as long as no invoice was made from it.
    const bool clean = WfField(q_invoices, "INV_ST_ID").toInt() == 0 &&
                       WfField(q_invoices, "INV_STD_ID").toInt() == 0 &&
                       WfField(q_invoices, "modified").toInt() == 0 && !noteInvoiced;
    btn_inv_storno->setEnabled(m_state.modify && m_state.status != 19 && !m_state.reversalMode && clean);
    const int invoiceType = WfField(q_invoices, "INV_TYPE_ID").toInt();
    // A correction is wider than a cancellation in one point: an invoice that was corrected before
    // may be corrected again when its stornoflag is h. It is narrower in others: it takes invoices
    // alone, and neither receipts nor invoices made of delivery notes.
    btn_jovair->setEnabled(m_state.modify && m_state.status != 19 && !m_state.reversalMode &&
                           WfField(q_invoices, "VTYPE").toString() == u"i" && invoiceType != 5 && invoiceType != 13 &&
                           invoiceType != 23 && WfField(q_invoices, "is_receipt").toString().isEmpty() &&
                           WfField(q_invoices, "INV_ST_ID").toInt() == 0 &&
                           (WfField(q_invoices, "INV_STD_ID").toInt() == 0 ||
                            WfField(q_invoices, "stornoflag").toString() == u"h") &&
                           WfField(q_invoices, "shipment_invoice").toString().isEmpty());
    // The reasons are tried in the order in which btn_inv_stornoClick refuses, so the hint over
    // the button and the message after a click agree when several apply.
    QString hint;
    if (WfField(q_invoices, "get_inv_modify_sum").toInt() != 0)
        hint = WfText(1003110, "A számlán módosítás van, nem sztornózható!");
    else if (WfField(q_invoices, "INV_ST_ID").toInt() >= 1)
        hint = WfText(1003113, "A bizonylat már sztornózva van!");
    else if (WfField(q_invoices, "INV_STD_ID").toInt() >= 1)
        hint = WfText(1003101, "A bizonylatot már helyesbítették!");
    else if (noteInvoiced)
        hint = WfText(1003153, "A szállítólevélből már számla készült!");
    btn_inv_storno->setToolTip(hint);
    const QString kind = WfField(q_invoices, "VTYPE").toString();
    const int id = WfField(q_invoices, "INV_ID").toInt();
    // While an invoice is corrected the server marks the lines its credit draft holds.
    const int creditHead = m_state.sheets[1].tempHeadId > 0 ? m_state.sheets[1].tempHeadId : m_state.sheets[4].tempHeadId;
    if (kind == u"i") {
        if (b_print_warranty)
            b_print_warranty->show();
        // An invoice made of delivery notes lists its lines by note.
        if (!WfField(q_invoices, "shipment_invoice").toString().isEmpty())
            q_invitem->LoadJsonResult(WfCall(QStringLiteral("service.wkf_q_invitem_s"), {id}));
        else
            q_invitem->LoadJsonResult(
                WfCall(QStringLiteral("service.wkf_q_invitem"), {id, m_state.reversalMode ? creditHead : 0}));
    } else if (kind == u"b") {
        // A voucher printed at sale prices may be shown at its list prices.
        const bool sellPrice = !WfField(q_invoices, "print_sellprice").toString().isEmpty();
        // The box is shown or hidden before the next line asks about it; taken the other way
        // round, the box hidden above would always mean store prices.
        chk_listprice->setVisible(sellPrice && ListPriceVoucherMode());
        const bool listPrices = !chk_listprice->isHidden() && chk_listprice->isChecked();
        q_invitem->LoadJsonResult(WfCall(listPrices ? QStringLiteral("service.wkf_q_vouitem_2")
                                                    : QStringLiteral("service.wkf_q_vouitem"),
                                         {id}));
        // The list prices are anyone's to see; the store's prices are not.
        if (!listPrices)
            q_vouitemCalcFields();
    } else if (kind == u"s") {
        q_invitem->LoadJsonResult(WfCall(QStringLiteral("service.wkf_q_shipment_item"), {id}));
        // A delivery note standing on its own may be invoiced from here.
        b_make_invoice->setVisible(WfField(q_invoices, "INVOICE_ID").toInt() <= 0 &&
                                   WfField(q_invoices, "INV_ST_ID").toInt() == 0 &&
                                   WfField(q_invoices, "INV_STD_ID").toInt() == 0);
        b_make_invoice->setEnabled(m_state.modify && !m_state.reversalMode);
    }
    // Called after the lines are loaded, because it ends by judging the button for the accepted
    // values by the current line.
    ShowInvoicePanels();
    q_invitemAfterScroll();
}

void Tworkform_frm::q_invitemAfterScroll()
{
    // Lines of item type 8 and lines with a fixed price cannot be taken over into a credit one by
    // one; without lines the button stays off.
    b_ok->setEnabled(WfHasRows(q_invitem) && WfField(q_invitem, "itemtype").toInt() != 8 &&
                     WfField(q_invitem, "fixed_price").toDouble() == 0);
}

// Empties the prices in the loaded lines for a user from whom the job grid hides the store prices.
// It is called after the store-price lines of a voucher are loaded and does nothing where the
// prices may be seen.
void Tworkform_frm::q_vouitemCalcFields()
{
    const TZcxGridDBColumn *storePrice =
        g_jobitem ? g_jobitem->ColumnByFieldName(QStringLiteral("STOREPRICE")) : nullptr;
    if ((storePrice && storePrice->Visible()) || !WfHasRows(q_invitem))
        return;
    // A voucher's prices are the store's: those who may not see them get none, whatever
    // column shows them.
    QList<TField *> prices;
    // Different calls return different columns, so only the fields that are there are collected;
    // with none of them there is nothing to walk through.
    for (const char *name : {"price", "value", "curr_price", "curr_netto", "view_netto", "view_price"})
        if (TField *field = q_invitem->FindField(QLatin1String(name)))
            prices << field;
    if (prices.isEmpty())
        return;
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    // The loop moves the current record through the whole set. The place is kept and set again at
    // the end, and the loading flag holds back the handlers of the lines meanwhile.
    const int keep = q_invitem->RecNo();
    for (q_invitem->First(); !q_invitem->Eof(); q_invitem->Next()) {
        q_invitem->Edit();
        for (TField *field : prices)
            field->SetValue(QVariant());
        q_invitem->Post();
    }
    q_invitem->SetRecNo(keep);
}

void Tworkform_frm::btn_inv_transmissionClick()
{
    if (WfHasRows(q_invoices) && btn_inv_transmission->isEnabled())
        ShowInvoiceTransmission(this, WfField(q_invoices, "INV_ID").toInt());
}

// Has the server turn a delivery note into an invoice draft and opens that draft in the invoice
// window. The note's number does the choosing, so the two dates are sent empty. When the window
// reports success, the list is read again with the note still selected.
void Tworkform_frm::b_make_invoiceClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_invoices) || WfField(q_invoices, "VTYPE").toString() != u"s" ||
        !b_make_invoice->isEnabled())
        return;
    const int noteId = WfField(q_invoices, "INV_ID").toInt();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("WRITE_SHIPMENT_TEMP"));
    WfSetParam(sp, "pcusid", ftInteger, m_state.payerId);
    WfSetParam(sp, "fromdate", ftString, QString());
    WfSetParam(sp, "todate", ftString, QString());
    WfSetParam(sp, "pshipment_id", ftInteger, noteId);
    WfSetParam(sp, "puser", ftInteger, dm->LoggedUserData().id);
    WfSetParam(sp, "pwkf", ftString, QStringLiteral("y"));
    WfSetParam(sp, "psite", ftInteger, dm->CurrentSiteId());
    // The parameter has to be declared as an output before the call; its value is read from the
    // same place afterwards.
    sp.ParamByName(QStringLiteral("temphead")) = {QStringLiteral("temphead"), ftInteger,
                                                  qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    // One number carries the result and the reasons: above 0 it is the draft's id, 0 means that
    // the note was not found, -1 that it is invoiced already, and any other negative number that
    // the site's prefix for such invoices is not set.
    const int head = sp.ParamByName(QStringLiteral("temphead")).value.toInt();
    if (head == 0)
        return WfWarn(WfText(1011354, "A szállítólevél nem található!"));
    if (head == -1)
        return WfWarn(WfText(1003861, "A szállítólevél már számlázva van!"));
    if (head < 0)
        return dm->ShowSysParamNotSet(QStringLiteral("wkf_shipment_inv_prefix"));
    int invoiceId = 0;
    if (ShowSellInvoice(this, head, invoiceId, QString(), true, true, false, false, false, false, 0, false,
                        false, QString()))
        invoice_refresh(noteId);
}

void Tworkform_frm::btn_invhead_modClick()
{
    if (!WfHasRows(q_invoices) || !btn_invhead_mod->isEnabled())
        return;
    // The windows get 0 for the draft and the id of the document, which opens the finished
    // document; b_make_invoiceClick does the opposite with a draft and 0.
    int id = WfField(q_invoices, "INV_ID").toInt();
    if (WfField(q_invoices, "VTYPE").toString() == u"i")
        ShowSellInvoice(this, 0, id, QString(), true, true, false, false, false, false, 0, false, false, QString());
    else
        ShowInternalVoucher(this, 0, id, QString(), true, true, QString());
    invoice_refresh(WfField(q_invoices, "INV_ID").toInt());
}

// Cancels the current document. The refusals come first, then the question, then the memo and
// dates, and only after these the server is called: by procedure for vouchers and delivery notes,
// by a JSON call for invoices. On success the order's status, the jobs and the list are read again
// and the drafts page is shown, as the work can be billed anew.
void Tworkform_frm::btn_inv_stornoClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_invoices))
        return;
    const QString kind = WfField(q_invoices, "VTYPE").toString();
    const int documentId = WfField(q_invoices, "INV_ID").toInt();
    const int payerKind = WfField(q_invoices, "WPTYPE_ID").toInt();
    // The reasons tested when the row was selected are tested again here, so the user gets the
    // message for the one that applies and not only a disabled button.
    if (WfField(q_invoices, "get_inv_modify_sum").toInt() != 0)
        return WfWarn(WfText(1003110, "A számlán módosítás van, nem sztornózható!"));
    if (WfField(q_invoices, "INV_ST_ID").toInt() >= 1)
        return WfWarn(WfText(1003113, "A bizonylat már sztornózva van!"));
    if (WfField(q_invoices, "INV_STD_ID").toInt() >= 1)
        return WfWarn(WfText(1003101, "A bizonylatot már helyesbítették!"));
    if (kind == u"s" && WfField(q_invoices, "INVOICE_ID").toInt() > 0)
        return WfWarn(WfText(1003153, "A szállítólevélből már számla készült!"));
    if (!HasRight(QStringLiteral("inv_storno"), true))
        return;
    if (!WfAskYesNo(WfText(1004797, "Biztosan sztornózza a bizonylatot?")))
        return;
    // A document whose kind has an open draft waits until that draft is invoiced.
    const QString draftOpen = WfText(1004552, "A fizetési módnak van nyitott piszkozata, előbb azt számlázza!");
    // The flag is set once the server has cancelled the document; a document of another kind
    // leaves it false, and then nothing is refreshed or announced.
    int status = 0, written = 0;
    bool closeUp = false;
    try {
        if (kind == u"b" || kind == u"s") {
            // A delivery note belongs to the gatherer's draft, an internal voucher to the draft of
            // its own payer kind. The jobs come back to that draft's kind, hence the open draft is
            // tested before the cancellation.
            const int draftKind = kind == u"s" ? 2 : payerKind;
            if ((kind == u"s" || payerKind == 3 || payerKind == 6 || payerKind == 7) &&
                m_state.sheets[draftKind].tempHeadId > 0) {
                // The list is shown as it stands (nothing printed) and the open draft in front.
                invoice_refresh(documentId);
                m_draftsLoaded = false;
                WfWarn(draftOpen);
                PageControl1->setCurrentWidget(ts_toinvoice);
                m_state.changed = true;
                return;
            }
            if (kind == u"b" && payerKind == 0)
                return WfWarn(WfText(1004810, "Garancia igény nem sztornózható!"));
            TStornoMemoArgs args;
            args.documentId = documentId;
            args.delegate = QStringLiteral("*");
            args.limitDate = dm->CloseDateFull().date();
            args.vatMayDiffer = false;
            args.dateEditable = kind == u"b";
            // The query supplies the dates the dialog starts with. When the site's flag
            // storno_performday_today is not set, the performance date is the document's own date;
            // otherwise it is today. The VAT date stays empty, as these documents have none.
            args.query =
                kind == u"s"
                    ? QStringLiteral("select create_date original_perform_date, decode(system_flg_value("
                                     "'storno_performday_today'),NULL, create_date, trunc(SYSDATE)) "
                                     "perform_date,to_date(null) vat_date from shipment_head where "
                                     "shipment_id = :pinvid")
                    : QStringLiteral("select voucher_date original_perform_date, decode(system_flg_value("
                                     "'storno_performday_today'),NULL, voucher_date, trunc(SYSDATE)) "
                                     "perform_date,to_date(null) vat_date from internal_voucher_head where "
                                     "voucher_id = :pinvid");
            // Leaving the dialog without confirming ends here, before the server has been asked to
            // change anything.
            if (!AskStornoMemo(this, args))
                return;
            TZRpcClientDBStoredProc sp;
            // The two procedures name the document differently, pinv for the note and pvoucher for
            // the voucher, and the voucher's also wants the payer kind. The user and the two
            // outputs are common to both.
            WfPrepareProc(sp, kind == u"s" ? QStringLiteral("SERVICE_SHIPMENT_STORNO") : QStringLiteral("SERVICE_SELF_STORNO"));
            if (kind == u"s") {
                WfSetParam(sp, "pmemo", ftString, args.memo);
                WfSetParam(sp, "pstornodat", ftString, args.performDate.toString(QStringLiteral("yyyy.MM.dd")));
                WfSetParam(sp, "pinv", ftInteger, documentId);
            } else {
                WfSetParam(sp, "pvoucher", ftInteger, documentId);
                WfSetParam(sp, "ptype", ftInteger, payerKind);
                WfSetParam(sp, "pdate", ftString, args.performDate.toString(QStringLiteral("yyyy.MM.dd")));
            }
            WfSetParam(sp, "puser", ftInteger, dm->LoggedUserData().id);
            sp.ParamByName(QStringLiteral("wdb")) = {QStringLiteral("wdb"), ftInteger, qiro::ParamType::Output, QVariant()};
            sp.ParamByName(QStringLiteral("pstatus")) = {QStringLiteral("pstatus"), ftInteger, qiro::ParamType::Output,
                                                         QVariant()};
            sp.ExecProc();
            written = sp.ParamByName(QStringLiteral("wdb")).value.toInt();
            status = sp.ParamByName(QStringLiteral("pstatus")).value.toInt();
            closeUp = true;
        } else if (kind == u"i") {
            const bool insurer = WfField(q_invoices, "INSURANCE_ID").toInt() > 0;
            if (m_state.sheets[insurer ? 4 : 1].tempHeadId > 0)
                return WfWarn(draftOpen);
            TStornoMemoArgs args;
            args.documentId = documentId;
            args.delegate = QStringLiteral("*");
            args.paytypeId = WfField(q_invoices, "paytypeid").toInt();
            args.documentText = WfField(q_invoices, "prefix_id").toString();
            // The later of the two closing dates is the limit: with closings on 31 March and 29
            // February it is 31 March.
            args.limitDate = std::max(dm->CloseDateOutInv().date(), dm->CloseDateFull().date());
            args.query = QStringLiteral(
                "SELECT perform_date original_perform_date,       decode(system_flg_value('storno_performday_today'), "
                "NULL, perform_date, trunc(SYSDATE)) perform_date,       nvl(vat_date, perform_date) "
                "original_vat_date,       decode(system_flg_value('storno_def_vat_sysdate'), NULL, nvl(vat_date, "
                "perform_date), trunc(SYSDATE)) vat_date  FROM invoice WHERE inv_id = :pinvid");
            bool confirmed = false;
            {
                const QScopedValueRollback<bool> loading(m_state.loading, true);
                confirmed = AskStornoMemo(this, args);
            }
            if (!confirmed)
                return;
            // Cash and cash-on-delivery are paid back at a desk: the automatic one, or the
            // one the clerk chooses for a receipt.
            const int payType = args.paytypeId;
            int desk = 0;
            if (payType == 1 || payType == 3) {
                // An invoice, or a receipt on a site whose receipts come from the cashier, goes to
                // the automatic desk. For any other receipt the clerk chooses, and leaving that
                // choice ends the cancellation before the server is called.
                if (WfField(q_invoices, "is_receipt").toString().trimmed().isEmpty() ||
                    dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier"))) {
                    desk = dm->GetSysParamInt(QStringLiteral("automatically_cashier"));
                } else {
                    // The sign is turned because money goes back: a bill of 1200 is offered to the
                    // desk as -1200.
                    const QString amount =
                        qiro::AmountText(-WfField(q_invoices, "to_pay").toDouble(), 2);
                    const int currency =
                        m_payerSheets[1].currency ? m_payerSheets[1].currency->KeyValue().toInt() : 0;
                    if (!ChooseCashDesk(0, amount, 2, desk, currency, QDate(), false) || desk <= 0)
                        return;
                }
            }
            QVariant doc = WfDoc({{"pmemo", args.memo},
                                  {"pdelegat", args.delegate},
                                  {"pstornodat", args.performDate.toString(QStringLiteral("yyyy.MM.dd"))},
                                  {"pstorno_vatdat", args.vatDate.toString(QStringLiteral("yyyy.MM.dd"))},
                                  {"pinv", documentId},
                                  {"puser", dm->LoggedUserData().id}});
            if (payType > 0)
                JsonPut(doc, QStringLiteral("ppaytype_id"), payType);
            // The pay type and the desk are sent only when they are known, so the server can tell
            // a missing desk from a chosen one.
            if (desk > 0)
                JsonPut(doc, QStringLiteral("pcashier_id"), desk);
            const QVariant reply = WfCall(QStringLiteral("service.service_inv_storno"), {doc});
            send_wexlo();
            // A cash document of a Czech desk goes to the electronic sales records.
            if (desk > 0 && dm->IsCountryCZ() &&
                dm->CheckInterface(QStringLiteral("cz_eet_interface"), QString(), QStringLiteral("rpc"))) {
                const QString cashDocument =
                    WfCall(QStringLiteral("InvoiceDocument.get_inv_cash_id_by_std_id"), {documentId})
                        .toString();
                if (!cashDocument.trimmed().isEmpty())
                    TInvoicingServices::RunCzEetCommunication(this, cashDocument.trimmed());
            }
            written = JsonReadVar(reply, QStringLiteral("WDB")).toInt();
            status = JsonReadVar(reply, QStringLiteral("PSTATUS")).toInt();
            closeUp = true;
        }
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const TOraRule rule = StornoErrorRule(code, kind == u"i");
        // An error without a rule is shown as it came, through HideSecrets, instead of being
        // thrown. Either way the method ends here, with the order's local state unchanged.
        if (!ShowOraRule(e, code, rule.textId, int(rule.show), rule.defaultText))
            WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    if (!closeUp)
        return;
    // The server may give no status; then the one known so far stays.
    if (status > 0)
        m_state.status = status;
    m_draftsLoaded = false;
    // The deposit asked for belongs to the order before it was invoiced.
    ce_deposit->hide();
    l_deposit->hide();
    status_caption();
    RefreshWorkformJobs(QVariant(), true, false, true);
    button_enabled();
    // Naming the cancelled document keeps it selected and makes sure that this refresh prints
    // nothing.
    invoice_refresh(documentId);
    m_draftsLoaded = false;
    if (written >= 1)
        WfInform(kind == u"b" ? WfText(1004809, "A belső bizonylat sztornózása megtörtént.")
                              : WfText(1004808, "A sztornózás megtörtént."));
    PageControl1->setCurrentWidget(ts_toinvoice);
    m_state.changed = true;
}

// Puts the order back to work. The server first names the documents that still stand in the way;
// when there are none it changes the status, and the window then drops its drafts, closes the
// sheets and goes to the jobs. TransferBeforeBilling uses the same path when the order is refused
// before billing.
void Tworkform_frm::btn_visszanyitClick()
{
    m_state.quickLoginPass = false;
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0 || !HasRight(QStringLiteral("workform_reopen"), true))
        return;
    TZRpcClientDBDataset blockers;
    blockers.LoadJsonResult(WfCall(QStringLiteral("service.verify_before_reopen"), {m_state.workOrderId}));
    for (int r = 0; WfHasRows(&blockers) && r < blockers.RecordCount(); ++r) {
        // Only rows marked I, an invoice, and V, an internal voucher, block the reopening; the
        // first of them is named and the rest are not looked at.
        const QString x = wiAt(&blockers, r, "x").toString().trimmed();
        if (x != u"I" && x != u"V")
            continue;
        const QString number = wiAt(&blockers, r, "filing_prefix").toString();
        WfWarn(x == u"I" ? WfFormat(1004867, "A(z) %s számla nincs sztornózva, a munkalap nem nyitható vissza!", {number})
                         : WfFormat(1004868, "A(z) %s belső bizonylat nincs sztornózva, a munkalap nem nyitható vissza!",
                                    {number}));
        PageControl1->setCurrentWidget(ts_invoices);
        // The document in the way is selected in the list when the list is loaded, so that it can
        // be cancelled right there.
        if (WfHasRows(q_invoices))
            q_invoices->Locate(QStringLiteral("identifier"), number, 0);
        return;
    }
    try {
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("WKF_TO_WORK_STATUS"));
        WfSetParam(sp, "pwkf", ftInteger, m_state.workOrderId);
        sp.ExecProc();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // One refusal has a text of its own and is shown; any other error is not handled here and
        // goes on to the caller.
        if (code != -20155)
            throw;
        Tdata_mod::ShowOraErrorByTextId(message, code, 1004875);
        return;
    }
    // The sheets start empty: no draft, nothing to send to the online warranty system.
    for (int kind : kPayerSheetCloseOrder)
        m_payerSheets[kind].items->Close();
    if (btn_export_to_ows)
        btn_export_to_ows->setEnabled(false);
    if (de_repair_date)
        de_repair_date->SetSoftDisabled(true);
    // The customer's draft forgets its customer and the addresses it showed.
    m_state.invoiceCustomerPay = 0;
    ShowDraftAddress(1, {});
    ShowDraftAddress(2, {});
    for (int kind : kPayerSheetCloseOrder) {
        // The id is cleared before the sheet is refreshed, so the refresh finds no draft and
        // leaves the sheet empty.
        m_state.sheets[kind].tempHeadId = 0;
        RefreshPayerSheet(kind, false, true);
    }
    m_state.changed = true;
    // The procedure returns no status, so the window sets its own here, before the caption and the
    // buttons are worked out from it below.
    m_state.status = 4;
    // The diagnostic system holds the order again as it is open.
    if (p_xentry->isVisibleTo(this) && !e_xentry_id->text().trimmed().isEmpty()) {
        QVariant reply;
        // The same call as before billing, with 0 in place of the 1 sent there. Its result is not
        // asked for: the order is open again whatever the other system answers.
        dm->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("transfer"),
                                    e_xentry_id->text(), w_show_vin->text(), eb_lic_plate_num->text(), 0,
                                    false);
    }
    q_jobstodivide->Close();
    m_draftsLoaded = false;
    status_caption();
    RefreshWorkformJobs(QVariant(), true, false, true);
    button_enabled();
    if (m_state.bydBrand)
        WfInform(QStringLiteral(
            "Amennyiben alkatrész vagy munkadíj mennyiség adatokat módosított, a változásokat a "
            "BYD internets felületén is módosítani kell!"));
    PageControl1->setCurrentWidget(ts_jobs);
}

// Tells which payer sheet is in front, as its kind. It is -1 when the page in front belongs to
// none of them, so a caller has to test the kind before using it as an index.
int Tworkform_frm::ActiveSheetKind() const
{
    for (const TPayerSheetView &v : m_payerSheets)
        if (v.page && v.page == pg_jobs_to_inv->currentWidget())
            return v.kind;
    return -1;
}

void Tworkform_frm::btn_new_invitemClick()
{
    m_state.quickLoginPass = false;
    const int kind = ActiveSheetKind();
    // The kind is tested before it serves as an index, and the short circuit keeps a -1 away from
    // the array. The draft must exist too, because a new line is written under its head.
    if (!m_state.modify || (kind != 1 && kind != 2 && kind != 4 && kind != 10) || m_state.sheets[kind].tempHeadId <= 0)
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    int itemId = 0;
    if (EditServiceMemoLine(m_state.sheets[kind].tempHeadId, 0, WfField(v.items, "JOB_ID").toInt(), itemId, QString()))
        RefreshPayerSheet(kind);
}

// Opens the dialog that fits the current line: the claim's own for a claim, the text dialog for a
// text line, the item dialog for the others. When the item dialog has stored a change, the VAT is
// rounded anew where that applies and the sheet is read again with the same line selected.
void Tworkform_frm::btn_modify_invitemClick()
{
    m_state.quickLoginPass = false;
    Tdata_mod *dm = WfDm();
    const int kind = ActiveSheetKind();
    // A claim's line is changed in the claim's item or job dialog.
    if (dm && kind == 3 && m_state.claimHead && btn_modify_invitem->isEnabled()) {
        ModifyClaimLine();
        return;
    }
    if (!dm || !m_state.modify || (kind != 1 && kind != 2 && kind != 4 && kind != 10))
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    TDataSet *items = v.items;
    if (!WfHasRows(items))
        return;
    const int witype = WfField(items, "WITYPE_ID").toInt();
    int tempId = WfField(items, "TEMP_ID").toInt();
    if (tempId <= 0)
        return;
    // The customer's and the warranty customer's lines are priced in their draft's currency,
    // the gatherer's and the insurer's in the home currency at the session's decimals.
    const bool ownCurrency = kind == 1 || kind == 10;
    const int currency = ownCurrency && v.currency ? v.currency->KeyValue().toInt() : dm->DefaultCurrencyData().currency_id;
    const double rate = ownCurrency && v.rate ? v.rate->Value() : 1;
    // Without a valid currency and rate the amounts in the draft's currency could not be worked
    // out, so the line is not opened.
    if (ownCurrency && !Tdata_mod::CheckCurrencyAndRate(currency, rate, v.currency))
        return;
    // The customer's and the warranty customer's text lines, the gatherer's and the
    // insurer's lines of no item kind are changed in the text-item dialog; the insurer's
    // keeps no item number there.
    const bool textLine = kind == 1 || kind == 10 ? WfField(items, "itemtype").toInt() == 8 : witype == 0;
    // Which lines are text is told by different columns: by item type 8 on the customer's and the
    // warranty customer's sheets, by a WITYPE_ID of 0 on the gatherer's and the insurer's.
    if (textLine) {
        const int itemNo = kind == 4 ? 0 : WfField(items, "ITEM_NO").toInt();
        if (EditServiceMemoLine(m_state.sheets[kind].tempHeadId, itemNo, WfField(items, "JOB_ID").toInt(), tempId,
                                WfField(items, "DESCRIPTION").toString()))
            RefreshPayerSheet(kind);
        make_inv_button_enable();
        return;
    }
    const bool reversalOpens = m_state.reversalMode && kind != 2;
    // Normally only lines of kinds 1 and 2 open in the item dialog. While an invoice is corrected
    // the other kinds open too, except on the gatherer's sheet.
    if (!reversalOpens && witype != 1 && witype != 2)
        return;
    TServiceInvoiceItem item;
    item.currencyName = ownCurrency && v.currency ? v.currency->Text() : dm->DefaultCurrencyData().currency_iso_code;
    item.memo = WfField(items, "MEMO").toString();
    item.description = WfField(items, "DESCRIPTION").toString();
    const int origin = WfField(items, "orign_id").toInt();
    item.quantityLocked = kind == 1 && (origin == 1 || origin == 2 || origin == 6);
    item.netAndVatShown = kind == 10;
    item.priceCheck = kind != 10;
    item.stornoMode = m_state.reversalMode;
    item.vatRate = WfField(items, "tax_rate").toDouble();
    item.currencyVat = WfField(items, "curr_vat").toDouble();
    item.vat = WfField(items, "tax_value").toDouble();
    item.currencyNet = WfField(items, "curr_netto").toDouble();
    item.net = WfField(items, "VALUE").toDouble();
    item.reserved = WfField(items, "reserved_quantity").toDouble();
    item.rate = rate;
    item.currencyPrice = WfField(items, "CURR_PRICE").toDouble();
    item.discount = WfField(items, "DISCOUNT").toDouble();
    // A multiplier that is missing or 0 counts as 1, so the quantity is taken as it stands.
    item.multiplier = WfField(items, "q_multiplayer").toDouble() > 0 ? WfField(items, "q_multiplayer").toDouble() : 1;
    item.quantity = WfField(items, "QUANTITY").toDouble();
    item.price = WfField(items, "PRICE").toDouble();
    item.taxId = WfField(items, "TAX_ID").toInt();
    // The decimals go with the currency chosen above: the draft currency's own on the customer's
    // and the warranty customer's sheets, the session's on the other two.
    item.currencyDecimals = ownCurrency ? CurrencyDecimals(currency) : dm->AmountDecimals();
    item.currencyId = currency;
    item.unitId = WfField(items, "UNIT_ID").toInt();
    item.discountId = WfField(items, "DISCOUNT_ID").toInt();
    item.itemId = tempId;
    item.articleId = WfField(items, "ART_ID").toInt();
    item.articleGroupId = WfField(items, "ARTGROUP_ID").toInt();
    // A dialog left without storing skips the rounding and the reading; only the billing button is
    // judged again.
    if (!ShowServiceInvoiceItem(item)) {
        make_inv_button_enable();
        return;
    }
    // The VAT of the warranty customer's and the insurer's drafts is rounded on the whole
    // invoice where the site asks for it (the insurer's always), before the sheet shows it.
    const bool roundOnInvoice = dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"));
    // The insurer's rounding takes the decimals of the currency on the customer's sheet, the
    // warranty customer's those of its own currency.
    if (kind == 4 || (kind == 10 && roundOnInvoice)) {
        const int decimalsOf = kind == 4 ? m_payerSheets[1].currency->KeyValue().toInt() : currency;
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("set_invoice_aut_tax_value"));
        WfSetParam(sp, "phead_id", ftInteger, m_state.sheets[kind].tempHeadId);
        WfSetParam(sp, "pdecimal_no", ftInteger, CurrencyTaxDecimals(decimalsOf));
        sp.ExecProc();
    }
    if (kind == 1 || kind == 4)
        RefreshSheetAfterItemChange(kind);
    else
        RefreshPayerSheet(kind, true);
    // Reading the sheet again loses the place in it; the line is found by its TEMP_ID, if it still
    // exists.
    if (WfHasRows(v.items))
        v.items->Locate(QStringLiteral("TEMP_ID"), tempId, 0);
    make_inv_button_enable();
}

// Has two quite different effects. Normally it drops the whole draft of the sheet in front, and
// its jobs go back to the list of jobs to divide. While an invoice is corrected, on the sheets of
// kinds 1, 2, 4 and 10, it deletes the current line and the draft stays.
void Tworkform_frm::btn_delete_invitemClick()
{
    m_state.quickLoginPass = false;
    const int kind = ActiveSheetKind();
    if (kind < 0 || !m_state.modify)
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    // A reference into the state: setting it to 0 after the server call is what forgets the draft.
    int &slot = m_state.sheets[kind].tempHeadId;
    if (m_state.reversalMode && (kind == 1 || kind == 2 || kind == 4 || kind == 10)) {
        // While an invoice is corrected only the item goes.
        const int tempId = WfField(v.items, "TEMP_ID").toInt();
        if (tempId > 0) {
            TZRpcClientDBStoredProc sp;
            WfPrepareProc(sp, QStringLiteral("delete_wkf_temp_item"));
            WfSetParam(sp, "ptempid", ftInteger, tempId);
            sp.ExecProc();
        }
        v.items->Close();
        RefreshPayerSheet(kind, true);
        return;
    }
    if (slot <= 0)
        return;
    if (kind == 1) {
        m_state.invoiceCustomerPay = 0;
        // The flag keeps handlers that test it from taking the emptied export type for a choice of
        // the user.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        v.exportType->SetKeyValue(0);
    }
    if (kind == 2) {
        m_state.invoiceCustomerGatherer = 0;
        m_state.gathererProductLine.clear();
    }
    if (kind == 1 || kind == 2)
        ShowDraftAddress(kind, {});
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("DELETE_JOBDIVIDE"));
    WfSetParam(sp, "headid", ftInteger, slot);
    // The warranty sheet's claim head goes with its jobs and lines.
    const bool claimHead = kind == 3 && m_state.claimHead;
    WfSetParam(sp, "pguartemp", ftString, claimHead ? QStringLiteral("y") : QString());
    // A draft the server no longer holds is forgotten all the same.
    wiExecShowingNotFound(sp);
    // Cleared only after the server call, which still needed the id. Whether it was a claim was
    // likewise read beforehand, since the flag is reset right after this.
    slot = 0;
    if (claimHead)
        m_state.claimHead = false;
    v.items->Close();
    ShowSheetTotals(kind);
    refresh_jobstodivide();
    // Dropping a draft may change what the others hold (the insurer's share of a job, the
    // deposits offset): the sheets in use are read again.
    if (kind == 4) {
        if (m_state.sheets[4].tempHeadId > 0)
            RefreshSheetAfterItemChange(4);
    } else {
        // The sheet just dropped is in the list too, but its id is 0 by now and it is passed over,
        // as are the sheets without a draft.
        for (int other : {1, 4, 10, 2, 6, 7, 3})
            if (m_state.sheets[other].tempHeadId > 0)
                RefreshSheetAfterItemChange(other);
    }
    btn_szamlaz->setEnabled(m_state.modify && m_commandStates.generateBills);
    make_inv_button_enable();
}

// Prints one document by the way that belongs to its kind and tells whether that was done;
// invoice_refresh and the print button read the list again on true. The list price setting reaches
// internal vouchers only. An id of 0 or less and an unknown kind print nothing and give false.
bool Tworkform_frm::print_invoic_voucher(const QString &kind, int documentId, bool listPrice, bool type2)
{
    if (documentId <= 0)
        return false;
    // Invoices print without being shown, internal vouchers by their window in print
    // mode, delivery notes by the delivery note's print.
    if (kind == u"i")
        return TInvoicingServices::PrintInvoice(this, documentId, false);
    if (kind == u"b") {
        int voucherId = documentId;
        return ShowInternalVoucherForm(this, 0, voucherId, QString(), false, true, false, type2 ? 2 : 0, QString(),
                                       listPrice);
    }
    if (kind == u"s") {
        TShipmentVoucherRequest request;
        request.owner = this;
        request.shipmentId = documentId;
        request.editable = false;
        request.printOnly = true;
        TPartsServices::OpenShipmentVoucher(request);
        return request.printed;
    }
    return false;
}

// Switches the page to correcting one invoice: the other ways to change documents are closed, the
// two buttons of the correction appear, and the insurer's amounts are opened for the new values.
// clear_storno_state is the way back and has to undo whatever is added here.
void Tworkform_frm::set_storno_state()
{
    m_state.reversalMode = true;
    btn_visszanyit->hide();
    // With the list locked the selected invoice cannot change, so the lines offered below stay
    // those of the invoice being corrected.
    gr_invoices->setEnabled(false);
    for (TZButton *b : {btn_inv_storno, btn_jovair})
        b->setEnabled(false);
    b_ok->show();
    btn_drop_temp->show();
    m_payerSheets[1].prefixList->setEnabled(false);
    // What the customer bears of an obligatory insurance stays; a casco's is taken anew.
    const bool obligatory = chk_obligatory->isChecked();
    ne_franchise->SetSoftDisabled(obligatory);
    ne_franchise_discount->SetSoftDisabled(obligatory);
    ne_franchise->SetReadOnly(obligatory);
    ne_franchise_discount->SetReadOnly(obligatory);
    // A casco starts from zero, since the credit's own amounts are typed in; verify_before_write
    // stores them before the credit is written.
    if (!obligatory) {
        ne_franchise->SetValue(0);
        ne_franchise_discount->SetValue(0);
    }
    ne_obsolate->SetReadOnly(false);
    ne_obsolate->SetValue(0);
    // The correction is written by Generate Bills, whatever the order's status.
    button_enabled();
}

// Leaves the correcting state and restores the list, the buttons and the insurer's fields. The
// flag goes first because the rules for the buttons read it. The buttons get a rough state here;
// q_invoicesAfterScroll judges them by the selected document.
void Tworkform_frm::clear_storno_state()
{
    m_state.reversalMode = false;
    m_state.reversalCustomer = m_state.reversalCustomerVersion = 0;
    // As long as the buttons have not been built there are only the flags to reset.
    if (!btn_visszanyit)
        return;
    btn_visszanyit->show();
    gr_invoices->setEnabled(true);
    const bool listed = WfHasRows(q_invoices);
    btn_inv_storno->setEnabled(listed && m_state.modify && m_state.status != 19);
    btn_jovair->setEnabled(listed);
    b_ok->hide();
    btn_drop_temp->hide();
    // Outside a correction the customer's share is shown here and not typed, so the three fields
    // are locked whatever the kind of insurance.
    for (TZCustomNumEdit *e : {ne_franchise, ne_franchise_discount, ne_obsolate}) {
        e->SetReadOnly(true);
        e->SetSoftDisabled(true);
    }
    m_payerSheets[1].prefixList->setEnabled(true);
    if (!m_state.loading)
        button_enabled();
}

// Starts the correction of the current invoice. The server copies it into a credit draft; that
// draft takes the place of the customer's or the insurer's, the sheets are read from it, and the
// page returns to the invoice with its lines marked by what the draft holds.
void Tworkform_frm::btn_jovairClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_invoices) || !HasRight(QStringLiteral("inv_storno"), true))
        return;
    const int invoiceId = WfField(q_invoices, "INV_ID").toInt();
    const bool insurer = WfField(q_invoices, "INSURANCE_ID").toInt() > 0;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("read_wkf_invoice_storno_temp"));
    WfSetParam(sp, "phead", ftInteger, invoiceId);
    WfSetParam(sp, "puser", ftInteger, dm->LoggedUserData().id);
    WfSetParam(sp, "ps1", ftString, WfText(1011611, "Helyesbítés"));
    WfSetParam(sp, "ps2", ftString, WfText(1011612, "Eredeti"));
    sp.ParamByName(QStringLiteral("ptemp")) = {QStringLiteral("ptemp"), ftInteger, qiro::ParamType::Output, QVariant()};
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const TOraRule rule = StornoErrorRule(code, true);
        if (!ShowOraRule(e, code, rule.textId, int(rule.show), rule.defaultText))
            throw;
        return;
    }
    const int head = sp.ParamByName(QStringLiteral("ptemp")).value.toInt();
    // Without a draft from the server there is nothing to correct, and the window stays as it was.
    if (head <= 0)
        return;
    // An invoice with an insurer is corrected on the insurer's sheet, any other on the customer's.
    // The other correcting methods tell the two apart by which of these slots is filled.
    m_state.sheets[insurer ? 4 : 1].tempHeadId = head;
    init_custpay_sheet();
    read_inv_temp();
    PageControl1->setCurrentWidget(ts_invoices);
    // Reading the drafts may have moved the list, so the invoice is looked up again before its
    // lines are loaded.
    q_invoices->Locate(QStringLiteral("INV_ID"), invoiceId, 0);
    q_invoicesAfterScroll();
}

// Takes the current line of the invoice over into the credit draft. The rate and the decimals come
// from the customer's sheet even when the insurer's draft is the one that is filled. Afterwards
// both the invoice's lines and the draft's sheet are read again, so the two agree.
void Tworkform_frm::b_okClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !m_state.reversalMode || !WfHasRows(q_invitem))
        return;
    const int kind = m_state.sheets[1].tempHeadId > 0 ? 1 : 4;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("READ_WKF_INV_STORNO_ITEM"));
    WfSetParam(sp, "pinvitemid", ftInteger, WfField(q_invitem, "temp_id").toInt());
    WfSetParam(sp, "phead", ftInteger, m_state.sheets[kind].tempHeadId);
    WfSetParam(sp, "prate", ftFloat, m_payerSheets[1].rate->Value());
    // The credit line is priced in the customer sheet's currency.
    const int currency = m_payerSheets[1].currency ? m_payerSheets[1].currency->KeyValue().toInt() : 0;
    // A foreign currency is rounded to its own decimals; the home currency, or none chosen, to
    // those of the home currency.
    WfSetParam(sp, "pdec", ftInteger,
               currency > 0 && currency != dm->DefaultCurrencyData().currency_id
                   ? dm->GetCurrencyDecimals(currency)
                   : dm->DefaultCurrencyData().currency_decimal);
    WfSetParam(sp, "ps", ftString, WfText(1011612, "Eredeti"));
    sp.ParamByName(QStringLiteral("ptemp")) = {QStringLiteral("ptemp"), ftInteger, qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    // A result of 0 means that no line was added, so there is nothing to read again.
    if (sp.ParamByName(QStringLiteral("ptemp")).value.toInt() == 0)
        return;
    // The line's id is noted before the lines are closed and loaded anew with their marks; the
    // grid then returns to where the user was working.
    const int line = WfField(q_invitem, "temp_id").toInt();
    q_invoicesAfterScroll();
    if (WfHasRows(q_invitem))
        q_invitem->Locate(QStringLiteral("temp_id"), line, 0);
    m_payerSheets[kind].items->Close();
    RefreshPayerSheet(kind, false);
}

// Gives up the correction: the credit draft is dropped, the correcting state is left and the list
// is judged again. The list is unlocked even when the sheet in front had no credit draft to drop.
void Tworkform_frm::btn_drop_tempClick()
{
    // The credit draft dropped is the one of the sheet in front; another sheet drops nothing.
    const int kind = ActiveSheetKind();
    if (kind == 1 || kind == 4) {
        cancell(m_state.sheets[kind].tempHeadId, kind, false);
        m_payerSheets[kind].items->Close();
        RefreshPayerSheet(kind, false);
    }
    if (kind == 1) {
        // Reopening is offered again only for the statuses listed here, and only while the order
        // may be changed.
        const bool reopenable = m_state.status == 9 || m_state.status == 12 || m_state.status == 13 ||
                                m_state.status == 14 || m_state.status == 18 || m_state.status == 19;
        btn_visszanyit->setEnabled(m_state.modify && reopenable);
    }
    // Storno mode is left first: the list's buttons are judged outside it.
    clear_storno_state();
    q_invoicesAfterScroll();
    PageControl1->setCurrentWidget(ts_invoices);
}

// Writes the credit from the customer's draft, or from the insurer's when there is none, and
// returns the new document's id. A 0 means that nothing was written and the user was told why;
// errors without a rule are thrown and shown by btn_szamlazClick. Clearing the draft afterwards is
// the caller's task.
int Tworkform_frm::write_storno_invoice(bool proforma)
{
    const int kind = m_state.sheets[1].tempHeadId > 0 ? 1 : 4;
    if (SheetTotalsOf(kind).billableItems == 0) {
        WfWarn(WfText(1011354, "A szállítólevél nem található!"));
        return 0;
    }
    Tdata_mod *dm = WfDm();
    QVariant doc = WfDoc({{"ptemphead", m_state.sheets[kind].tempHeadId}, {"puser", dm ? dm->LoggedUserData().id : 0}});
    if (proforma)
        JsonPut(doc, QStringLiteral("pproforma"), QStringLiteral("P"));
    QVariant reply;
    try {
        reply = WfCall(QStringLiteral("service.wkf_invoice_storno"), {doc});
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const TOraRule rule = StornoErrorRule(code, true);
        if (!ShowOraRule(e, code, rule.textId, int(rule.show), rule.defaultText))
            throw;
        return 0;
    }
    const QString cashError = JsonReadVar(reply, QStringLiteral("banktech_error")).toString();
    // The credit itself is written by now; this is a warning about the cash machine, and the id is
    // still returned.
    if (!cashError.trimmed().isEmpty())
        WfWarn(QStringLiteral("A hiba az pénztár automata feladásnál: ") + cashError);
    return JsonReadVar(reply, QStringLiteral("STORNOID")).toInt();
}

void Tworkform_frm::ApplyWarrantyButton()
{
    // A liability job is divided by its own button.
    btn_warranty->setEnabled(m_state.modify && WfHasRows(q_jobstodivide) &&
                             WfField(q_jobstodivide, "WPTYPE_ID").toInt() == 5);
}

void Tworkform_frm::ApplyWarrantyCustomerDefaults(const QString &prefix)
{
    // The warranty customer's invoice goes to its default bank, in the home currency.
    TPayerSheetView &v = m_payerSheets[10];
    if (v.bank && m_state.defaultBank[10] > 0)
        v.bank->SetKeyValue(m_state.defaultBank[10]);
    if (Tdata_mod *dm = WfDm(); dm && v.currency) {
        v.currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
        v.rate->SetValue(1);
    }
    // A site without a default keeps the prefix typed.
    if (v.prefix && !prefix.trimmed().isEmpty())
        v.prefix->setText(prefix);
    // The customer chosen in the field goes before the one kept in the state. With neither known,
    // no partner data are read and the sheet keeps what it shows.
    const int partner =
        e_guar_customer->CustomValue().toInt() > 0 ? e_guar_customer->CustomValue().toInt() : m_state.guarCustomerId;
    if (partner > 0)
        get_guarcus_datas(partner);
}

// Prepares the customer's sheet for a new draft: the prefixes on offer, the receipt choice that
// follows from them, the type-2 box and the currency. The prefix list is built anew, so a choice
// made earlier is lost; callers use it only while the draft has no lines.
void Tworkform_frm::ApplyCustomerDraftDefaults()
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[1];
    {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        v.prefixList->clear();
        if (!m_state.sheets[1].prefix.isEmpty())
            v.prefixList->addItem(m_state.sheets[1].prefix);
        // The second prefix is offered only where vouchers can show list prices and the site has
        // named one.
        if (dm && ListPriceVoucherMode())
            if (const QString second = dm->GetSysParamStr(QStringLiteral("vtype_2_service")).trimmed();
                !second.isEmpty())
                v.prefixList->addItem(second);
        // The site's usual prefix is in front when there is one; an empty list is left without a
        // choice by this call.
        v.prefixList->setCurrentIndex(0);
        // The prefix says whether the document is an invoice or a receipt.
        if (rgrp_receipt)
            set_receipt();
    }
    chk_vt_2->setChecked(false);
    if (!dm || !v.currency)
        return;
    // The invoice is in the order's currency (its rate fetched by the currency's change);
    // an order without one is invoiced in the home currency at rate 1.
    const int orderCurrency = m_state.defaultCurrency.toInt();
    const int chosen = v.currency->KeyValue().toInt();
    // The order's currency wins over another one on the sheet. Without an order currency the home
    // currency is set only if nothing is chosen, so a currency picked before stays.
    if (orderCurrency > 0 && chosen != orderCurrency) {
        v.currency->SetKeyValue(orderCurrency);
    } else if (orderCurrency <= 0 && chosen <= 0) {
        v.currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
        v.rate->SetValue(1);
    }
}

// Makes sure that the kind has a draft head and leaves an existing one as it is, so it may be
// called again after a step further on has failed. True means that the slot holds a usable id.
bool Tworkform_frm::EnsureDraftHead(int kind)
{
    int &slot = m_state.sheets[kind].tempHeadId;
    if (slot > 0)
        return true;
    TPayerSheetView &v = m_payerSheets[kind];
    if (v.prefix && v.prefix->text().trimmed().isEmpty())
        v.prefix->setText(m_state.sheets[kind].prefix);
    if (kind == 3 || kind == 10)
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(v.page), true);
    int head = 0;
    if (!write_inv_temp_head(head, SheetHeadValues(kind)))
        return false;
    slot = head;
    return true;
}

// Divides the current warranty job among the payers its division names. For each share above 0 the
// head is provided first, and then one server call distributes the job over all of them. A step
// that fails ends the run before the distribution; heads made until then keep their ids and are
// used again at the next try.
void Tworkform_frm::btn_warrantyClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || !WfHasRows(q_jobstodivide))
        return;
    if (WfField(q_jobstodivide, "ws_count").toInt() == 0)
        return WfWarn(WfText(1013104, "A szavatossági job-on nincs a felosztás megadva!"));
    const int job = WfField(q_jobstodivide, "JOB_ID").toInt();
    const int customer = WfField(q_jobstodivide, "pay_cus_id").toInt();
    const bool warrantyCustomer = m_commandStates.guarCustPayTabVisible;
    if (WfField(q_jobstodivide, "split_custpay").toDouble() > 0) {
        TPayerSheetView &v = m_payerSheets[1];
        // Unlike an empty draft, one with lines is bound to its customer: a job of another
        // customer is refused, and the defaults are not set again.
        const bool hasItems = m_state.sheets[1].tempHeadId > 0 && WfHasRows(v.items);
        if (hasItems && m_state.invoiceCustomerPay != 0 && m_state.invoiceCustomerPay != customer)
            return WfWarn(WfText(1012954, "A piszkozat másik fizető vevőé!"));
        // The sheet's pay-type and export-type choices stay; a new head takes the job's pay
        // type and the order's export type.
        if (!hasItems)
            ApplyCustomerDraftDefaults();
        if (v.bank && m_state.defaultBank[1] > 0)
            v.bank->SetKeyValue(m_state.defaultBank[1]);
        m_state.invoiceCustomerPay = customer > 0 ? customer : m_state.payerId;
        if (m_state.sheets[1].tempHeadId <= 0) {
            TInvTempHead h = SheetHeadValues(1);
            // The job's own pay type goes into the new head; without one the choice on the sheet
            // is used.
            if (const int payType = WfField(q_jobstodivide, "def_paytype_id").toInt(); payType > 0)
                h.payType = payType;
            h.exportType = dbc_export_type->KeyValue().toInt();
            int head = 0;
            if (!write_inv_temp_head(head, h))
                return;
            m_state.sheets[1].tempHeadId = head;
        }
    }
    const bool guarantee = WfField(q_jobstodivide, "split_guarpay").toDouble() > 0;
    if (guarantee && warrantyCustomer) {
        // A new warranty customer's draft is made as its own button makes it, under the
        // customer's prefix.
        if (m_state.sheets[10].tempHeadId <= 0)
            ApplyWarrantyCustomerDefaults(m_state.sheets[1].prefix);
        if (!EnsureDraftHead(10))
            return;
    }
    if (WfField(q_jobstodivide, "split_gathererpay").toDouble() > 0 && m_state.sheets[2].tempHeadId <= 0) {
        if (m_payerSheets[2].prefix && m_payerSheets[2].prefix->text().trimmed().isEmpty())
            m_payerSheets[2].prefix->setText(m_state.sheets[2].prefix);
        // The gatherer's draft of a divided job names no service product type.
        TInvTempHead h = SheetHeadValues(2);
        h.exportType = dbc_export_type->KeyValue().toInt();
        h.variableSymbol.clear();
        int head = 0;
        if (!write_inv_temp_head(head, h))
            return;
        m_state.sheets[2].tempHeadId = head;
    }
    // The warranty's share goes onto the warranty's head as the warranty button puts it:
    // the claim head when the warranty is claimed, else the internal voucher, which a
    // warranty customer's invoice stands in for.
    const bool warrantyHead = guarantee && m_commandStates.sheetAllowed[3] && (!warrantyCustomer || ClaimMode());
    // With a warranty customer and no claim the share goes to that customer's invoice alone; with
    // a claim both heads are provided; without a warranty customer it is the warranty's own head.
    // The sheet must be allowed in any case.
    if (warrantyHead) {
        TPayerSheetView &g = m_payerSheets[3];
        if (g.prefix && g.prefix->text().trimmed().isEmpty())
            g.prefix->setText(m_state.sheets[3].prefix);
        pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(g.page), true);
        const bool claim = m_state.sheets[3].tempHeadId > 0 ? m_state.claimHead : ClaimMode();
        ShowWarrantySheetMode(claim);
        if (claim ? !EnsureClaimHead() : !EnsureDraftHead(3))
            return;
    }
    if (WfField(q_jobstodivide, "split_selfpay").toDouble() > 0 && !EnsureDraftHead(6))
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("write_war_job_to_move_temp"));
    WfSetParam(sp, "pjob_id", ftInteger, job);
    WfSetParam(sp, "phead_custpay", ftInteger, m_state.sheets[1].tempHeadId);
    // Sent as 0 unless this job needs the head, even if the warranty's sheet holds a draft from
    // other jobs. The remaining heads are sent as they stand, 0 where there is none.
    WfSetParam(sp, "phead_guarpay", ftInteger, warrantyHead ? m_state.sheets[3].tempHeadId : 0);
    WfSetParam(sp, "phead_guarcustpay", ftInteger, m_state.sheets[10].tempHeadId);
    WfSetParam(sp, "phead_selfpay", ftInteger, m_state.sheets[6].tempHeadId);
    WfSetParam(sp, "phead_gatherer", ftInteger, m_state.sheets[2].tempHeadId);
    WfSetParam(sp, "pdec", ftInteger, dm->AmountDecimals());
    WfSetParam(sp, "pdecimal_no", ftInteger, CustomerCurrencyTaxDecimals());
    WfSetParam(sp, "pexport", ftString, QString());
    WfSetParam(sp, "pvhc_age_category_id", ftInteger, QVariant());
    WfSetParam(sp, "pguarsend", ftString, ClaimMode() ? QStringLiteral("y") : QString());
    WfSetParam(sp, "pows", ftString, OwsMode() ? QStringLiteral("y") : QString());
    // The two #...# marks are not filled in here; the text goes to the server with them in place,
    // as the percentages belong to the job's division.
    WfSetParam(sp, "warranty_str", ftString,
               WfText(1012514, "A munka szavatosssági jóváírás miatt az eseti engedményeken túl alkatrészből "
                               "#SZAVA_PERCENT# %, munkadíjból #SZAVM_PERCENT# % engedményt tartalmaz."));
    if (!wiExecShowingNotFound(sp))
        return;
    // The job's share went onto every draft its division names: those sheets start anew.
    TDraftResets resets;
    // The jobs list is read again as well and returns to this job if it is still listed. Sheets
    // without a draft are left alone.
    resets.jobsList = true;
    resets.keepJob = job;
    resets.customer = m_state.sheets[1].tempHeadId > 0;
    resets.guarCustomer = m_state.sheets[10].tempHeadId > 0;
    resets.gatherer = m_state.sheets[2].tempHeadId > 0;
    resets.self = m_state.sheets[6].tempHeadId > 0;
    resets.guar = m_state.sheets[3].tempHeadId > 0;
    read_inv_temp(resets);
    refresh_jobstodivide();
    btn_szamlaz->setEnabled(m_state.modify && m_commandStates.generateBills);
    make_inv_button_enable();
}

// Gives the order another prefix, and with it another number. The order is saved first, because it
// is read back from the server afterwards and unsaved edits would be lost.
void Tworkform_frm::btn_change_prefixClick()
{
    // Pending field exits run before the order is saved; one that keeps the focus stops it.
    if (!LeaveFieldFor(btn_change_prefix) || !write_workform())
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    // An empty prefix means that the choice was left, and the order stays as saved.
    const QString prefix = ChoosePrefix(6, 0, 0, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    if (prefix.trimmed().isEmpty())
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("CHANGE_WORKFORM_PREFIX"));
    WfSetParam(sp, "wkfid", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "new_pefix", ftString, prefix.trimmed());
    // The procedure returns four values and each must be declared before the call; only the new
    // number in pser is used here, the rest comes with the order when it is read again.
    for (const char *out : {"pser", "pwtype", "pwptype", "pdefcat"})
        sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftString, qiro::ParamType::Output, QVariant()};
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // Two refusals have a message: a record the server does not find, and an order without a
        // vehicle. Any other error is passed on.
        if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, WfText(1000996, "%s"));
        else if (code == -20010)
            WfWarn(WfText(1003621, "Nincs jármű kiválasztva!"));
        else
            throw;
        return;
    }
    m_state.changed = true;
    e_wkf_number->setText(sp.ParamByName(QStringLiteral("pser")).value.toString());
    read_workform(QVariant());
    // The jobs are read again only if they were open, so a list that was not loaded yet is not
    // loaded because of the new number.
    if (q_job->Active())
        RefreshWorkformJobs(QVariant(), true, false, true);
    button_enabled();
}
