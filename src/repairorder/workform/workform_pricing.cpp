// The totals of the repair order under its job lists: parts, labour and other by who pays
// them (the customer net and gross, the warranty, the own account), the hours, the
// overhead material, and for those who may see it the cost, profit and margin of each
// kind; the uniform discount of the current job's items.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/pricingrules.h"
#include "repairorder/workform/uniformdiscount.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/nextrevision.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>

using namespace qiro::repairorder;

namespace {

// Builds the read-only, two-decimal field that every computed figure of the panel uses. The
// estimate and the maximum price are created without it, because they are typed into.
TZCustomNumEdit *wprAmount(QWidget *parent, const char *name)
{
    auto *edit = WfMake<TZCustomNumEdit>(parent, name);
    edit->SetReadOnly(true);
    edit->SetDecimalPlaces(2);
    return edit;
}

// A negative figure is drawn red.
void wprMark(TZCustomNumEdit *edit)
{
    QPalette palette = edit->palette();
    // A value of zero or more takes the text colour from the parent's palette, not from the
    // field's own. The field's own palette may still hold the red of an earlier negative figure,
    // so a margin going from -5 to 12 would otherwise stay red.
    palette.setColor(QPalette::Text, edit->Value() < 0 ? QColor(Qt::red) : edit->parentWidget()->palette().color(QPalette::Text));
    edit->setPalette(palette);
}

} // namespace

// Creates the fields that jobprice fills by position, so it has to run before the first jobprice
// call. Rows and columns of m_totals and m_profit follow the tables below, and the last column of
// both is the sum over the three kinds.
void Tworkform_frm::BuildTotalsPanel()
{
    pg_job_footer = WfMake<TZPageControl>(ts_jobs, "pg_job_footer");
    jobssumtab = WfMake<QWidget>(pg_job_footer, "jobssumtab");
    pg_job_footer->addTab(jobssumtab, WfText(2212223, "Jobs summa"));
    auto *layout = new QHBoxLayout(jobssumtab);
    auto *sums = new QWidget(jobssumtab);
    auto *grid = new QGridLayout(sums);
    // The headings serve both grids, and their text ids run on from 2212224 in this order: c = 2
    // gives 2212226 for "Egyéb". Reordering the array without the ids would mismatch captions and
    // translations.
    const char *const kKinds[] = {"Alkatrész", "Munkadíj", "Egyéb", "Összesen"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(WfText(2212224 + c, kKinds[c]), sums), 0, c + 1);
    // The row order is a contract with jobprice: net, gross, warranty, own account are rows 0 to 3
    // of m_totals and are addressed there by number. A row moved here must move in its kFields
    // table too, as nothing else ties the two together.
    const struct
    {
        int captionId;
        const char *caption;
        const char *names[4];
    } rows[] = {
        {2212228, "Nettó", {"ne_parts_netto", "ne_lab_netto", "ne_others_netto", "ne_sum_netto"}},
        {2212229, "Brutto", {"ne_parts_brutto", "ne_lab_brutto", "ne_others_brutto", "ne_sum_brutto_1"}},
        {2212230, "Garancia", {"ne_guar_part", "ne_guar_lab", "ne_guar_other", "ne_guar_sum"}},
        {2212231, "Saját", {"ne_self_part", "ne_self_lab", "ne_self_other", "ne_self_sum"}},
    };
    // Grid row 0 holds the headings and column 0 the captions, so m_totals[r][c] sits in cell (r +
    // 1, c + 1). The gross labour field, m_totals[1][1], lands in row 2, column 2, and the fixed
    // rows below start at 5.
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(WfText(rows[r].captionId, rows[r].caption), sums), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            m_totals[r][c] = wprAmount(sums, rows[r].names[c]);
            grid->addWidget(m_totals[r][c], r + 1, c + 1);
        }
    }
    ne_sum_hours = wprAmount(sums, "ne_sum_hours");
    e_overhead_netto = wprAmount(sums, "e_overhead_netto");
    grid->addWidget(new QLabel(WfText(2212232, "Összes munkaóra :"), sums), 5, 0);
    grid->addWidget(ne_sum_hours, 5, 1);
    grid->addWidget(new QLabel(WfText(2212233, "Rezsi anyag nettó érték"), sums), 5, 2);
    grid->addWidget(e_overhead_netto, 5, 3);
    ne_parts_voucher_brutto = wprAmount(sums, "ne_parts_voucher_brutto");
    grid->addWidget(new QLabel(WfText(2212300, "Kiadott alkatrészek bruttó eladási áron:"), sums), 6, 3);
    grid->addWidget(ne_parts_voucher_brutto, 6, 4);
    // The estimate is typed here too, beside the jobs it is given for; it is the same value
    // as the base page's.
    ce_estameted_price2 = WfMake<TZCustomNumEdit>(sums, "ce_estameted_price2");
    grid->addWidget(new QLabel(WfText(2212038, "Becsült ár"), sums), 7, 0);
    grid->addWidget(ce_estameted_price2, 7, 1);
    // So is the maximum price the order may reach without asking the customer.
    ne_maxprice_2 = WfMake<TZCustomNumEdit>(sums, "ne_maxprice_2");
    grid->addWidget(new QLabel(WfText(2212039, "Maximális ár"), sums), 7, 2);
    grid->addWidget(ne_maxprice_2, 7, 3);
    b_discount_job = new TZButton(WfText(2212234, "Engedmények törlése"), sums);
    b_discount_job->setObjectName(QStringLiteral("b_discount_job"));
    // In a dialog, an auto-default push button can be triggered by Enter pressed in a field.
    // Switching it off keeps a typed estimate from opening the discount editor.
    b_discount_job->setAutoDefault(false);
    grid->addWidget(b_discount_job, 6, 0, 1, 2);
    // The legend of the item colours.
    b_style_help = new TZButton(QStringLiteral("?"), sums);
    b_style_help->setObjectName(QStringLiteral("b_style_help"));
    b_style_help->setAutoDefault(false);
    b_style_help->setMaximumWidth(28);
    grid->addWidget(b_style_help, 6, 2);
    connect(b_style_help, &QPushButton::clicked, this,
            [this] { TPartsServices::ShowStyleHelp(this, {25, 67, 70, 73, 148}, {}); });
    // The job id is read at the moment of the click, so the discount goes to the job that is
    // current then. Head id 0 tells set_discount that it works on a job and not on a payer sheet.
    connect(b_discount_job, &QPushButton::clicked, this,
            [this] { set_discount(q_jobitem, 0, WfField(q_job, "JOB_ID").toInt()); });
    layout->addWidget(sums);

    // The cost, profit and margin of each kind.
    p_wkf_profit = WfMake<QWidget>(jobssumtab, "p_wkf_profit");
    auto *profit = new QGridLayout(p_wkf_profit);
    for (int c = 0; c < 4; ++c)
        profit->addWidget(new QLabel(WfText(2212224 + c, kKinds[c]), p_wkf_profit), 0, c + 1);
    // Rows 0 to 2 of m_profit are cost, profit and margin in this order, and jobprice writes them
    // by these indexes.
    const struct
    {
        int captionId;
        const char *caption;
        const char *names[4];
    } profitRows[] = {
        {2212235, "Költség", {"ne_part_cost", "ne_lab_cost", "ne_other_cost", "ne_cost_total"}},
        {2212236, "Nyereség", {"ne_part_profit", "ne_lab_profit", "ne_other_profit", "ne_profit_total"}},
        {2212237, "Árrés", {"ne_part_margin", "ne_lab_margin", "ne_other_margin", "ne_margin_total"}},
    };
    for (int r = 0; r < 3; ++r) {
        profit->addWidget(new QLabel(WfText(profitRows[r].captionId, profitRows[r].caption), p_wkf_profit), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            m_profit[r][c] = wprAmount(p_wkf_profit, profitRows[r].names[c]);
            profit->addWidget(m_profit[r][c], r + 1, c + 1);
        }
    }
    layout->addWidget(p_wkf_profit);
    layout->addStretch();
    // Without the right the panel is only hidden. Its fields still exist, which lets jobprice fill
    // m_profit without asking about the right again.
    p_wkf_profit->setVisible(HasRight(QStringLiteral("view_sevice_margin"), false));
    if (auto *jobs = qobject_cast<QBoxLayout *>(ts_jobs->layout()))
        jobs->addWidget(pg_job_footer);
}

// Refreshes every total from one document. A caller that already holds the totals passes them in;
// a null value makes the method fetch them from the server for the current work order. The sums,
// the profit and the margins are then worked out here from the fields just filled.
void Tworkform_frm::jobprice(const QVariant &totals, bool firstRefresh, bool partSum)
{
    QVariant doc = totals;
    if (doc.isNull())
        doc = WfCall(QStringLiteral("service.jobprice"),
                     {WfDoc({{"wkf_id", m_state.workOrderId},
                             {"first_refresh", firstRefresh ? QStringLiteral("Y") : QString()},
                             {"partsum", partSum ? QStringLiteral("Y") : QString()}})});
    // A name the document lacks yields an invalid variant, which converts to 0, so a missing
    // figure shows as zero and does not keep the previous order's amount.
    const auto at = [&doc](const char *name) { return JsonReadVar(doc, QLatin1String(name)).toDouble(); };
    // The fields are filled without their change handlers, and the handlers come back
    // however the filling ends.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    // The rows match m_totals row by row. Only the three kinds are read from the document; the
    // fourth column is added up in the loop.
    const char *const kFields[4][3] = {{"PARTNETTO", "LABNETTO", "OTHERSNETTO"},
                                       {"PARTBRUTTO", "LABBRUTTO", "OTHERSBRUTTO"},
                                       {"GUAR_PARTNETTO", "GUAR_LABNETTO", "GUAR_OTHERSNETTO"},
                                       {"SELF_PARTNETTO", "SELF_LABNETTO", "SELF_OTHERSNETTO"}};
    for (int r = 0; r < 4; ++r) {
        double sum = 0;
        for (int c = 0; c < 3; ++c) {
            m_totals[r][c]->SetValue(at(kFields[r][c]));
            // The sum is built from the values read back from the fields, so the last column adds
            // up to what the controls hold: 100, 50 and 25 give 175.
            sum += m_totals[r][c]->Value();
        }
        m_totals[r][3]->SetValue(sum);
    }
    // Needs the loop above to have finished, since the gross total is taken from the last column
    // of row 1.
    ne_sum_brutto->SetValue(m_totals[1][3]->Value());
    ne_sum_hours->SetValue(at("PHOURS"));
    e_overhead_netto->SetValue(at("OVERHEAD_NETTO"));
    if (partSum)
        ne_parts_voucher_brutto->SetValue(at("PARTS_VOUCHER_BRUTTO"));
    // What the insurance leaves to the customer; the obsolescence of the items is what the
    // painting's does not cover.
    e_franchise->SetValue(at("FRANCHISE"));
    e_obsolate->SetValue(at("OBSOLATE"));
    e_customer_vat->SetValue(at("CUS_VAT"));
    // Reads e_obsolate back, so it must follow the line that sets it. With 30000 in all and 12000
    // for the painting, 18000 falls on the items.
    ne_obsolate_items->SetValue(e_obsolate->Value() - e_obsolate_painting->Value());
    // The insurer is displayed anew only when its id differs from the one the field holds, which
    // spares a reload at each price refresh. An id of zero or below clears the insurer's controls.
    const int insurer = JsonReadInt(doc, QStringLiteral("INSURANCE_CUS"));
    if (insurer != e_insurance->CustomValue().toInt()) {
        if (insurer > 0)
            DisplayCustomer(insurer, 0, e_insurance, m_insurance, nullptr, nullptr, nullptr, true);
        else
            ClearCustomerControls(e_insurance, m_insurance, nullptr);
        // This is the id the comparison above meets at the next refresh. No insurer is stored as
        // 0, so a later document without one compares equal and nothing is cleared again.
        e_insurance->SetCustomValue(insurer > 0 ? insurer : 0);
    }
    const char *const kCosts[3] = {"PART_COST", "PLAB_COST", "POTHER_COST"};
    TKindTotals kinds[3];
    double costs = 0;
    for (int c = 0; c < 3; ++c) {
        // Each kind is given its net, warranty and own account amounts and its cost. Row 1 is left
        // out on purpose: it is the gross of the customer's share and would count that share
        // twice, with VAT on top.
        kinds[c] = {m_totals[0][c]->Value(), m_totals[2][c]->Value(), m_totals[3][c]->Value(), at(kCosts[c])};
        m_profit[0][c]->SetValue(kinds[c].cost);
        costs += kinds[c].cost;
    }
    m_profit[0][3]->SetValue(costs);
    const TOrderProfit profit = OrderProfit(kinds);
    for (int c = 0; c < 4; ++c) {
        // Columns 0 to 2 show the single kinds and column 3 the order's total. OrderProfit
        // supplies that total itself; the three margins are not added up here.
        const TKindProfit &p = c < 3 ? profit.kinds[c] : profit.total;
        m_profit[1][c]->SetValue(p.profit);
        m_profit[2][c]->SetValue(p.margin);
        wprMark(m_profit[1][c]);
        wprMark(m_profit[2][c]);
    }
    m_state.overheadBookId = JsonReadInt(doc, QStringLiteral("OVERHEAD_BOOKID"));
    // Zero means the overhead material could be calculated. Code 1 reports a missing booking
    // title, and any other non-zero code is worded as a missing VAT code. The warning comes last,
    // when all the figures are already in place.
    const int overheadError = JsonReadInt(doc, QStringLiteral("OVERHEAD_ERROR"));
    if (overheadError != 0) {
        Tdata_mod *dm = WfDm();
        QString message = WfFormat(1011386, "A(z) %s paraméter alapján a rezsi anyag nem számolható!",
                                   {dm ? dm->GetSysParamTitle(QStringLiteral("wkf_rezsi")) : QString()});
        if (overheadError == 1)
            message += u'\n' + WfText(1011384, "Nincs jogcím megadva");
        else
            message += u'\n' + WfText(1008041, "Nincs ÁFA kód megadva!");
        WfWarn(message);
    }
}

// Applies one discount either to a job (headId 0 with a job id) or to the draft of a payer sheet
// (a positive headId). The row set is only asked whether it has rows; the change itself is made by
// the stored procedure, and the display is refreshed afterwards.
void Tworkform_frm::set_discount(TDataSet *rows, int headId, int jobId)
{
    if (!WfHasRows(rows))
        return;
    // Stays 0 for a job. The test for a positive headId keeps a job's call from matching a sheet
    // whose tempHeadId is 0 too.
    int sheet = 0;
    for (int kind : {1, 4})
        if (headId > 0 && m_state.sheets[kind].tempHeadId == headId)
            sheet = kind;
    // A discount after the claim was divided would leave the self part and the obsolescence
    // the insurer's draft carries inconsistent with its items.
    if (sheet == 4 && (ne_franchise->Value() != 0 || ne_obsolate->Value() != 0 || ne_customer_vat->Value() != 0)) {
        WfWarn(WfText(1013207, "Biztosítós ügylet esetén az utólagos egységes engedmény alkalmazása az önrészt és "
                               "az avulás értékét inkonzisztensé tenné, ezért alkalmazása nem lehetséges.") +
               u'\n' + WfText(1013208, "Kérjük nyissa vissza a munkalapot és ott állítsa be a kívánt engedményeket!"));
        return;
    }
    TUniformDiscount values;
    // Cancelling the editor ends the method before anything is sent or marked as changed.
    if (!EditUniformDiscount(values))
        return;
    Tdata_mod *dm = WfDm();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    TZRpcClientDBStoredProc sp;
    // Despite its name, the procedure is also handed the new discounts, fixed prices and own
    // margin. Both decimal parameters get the default currency's decimals, or 0 without a data
    // module.
    WfPrepareProc(sp, QStringLiteral("DELETE_TEMP_DISCOUNTS"));
    WfSetParam(sp, "ptempid", ftInteger, headId);
    WfSetParam(sp, "pjob_id", ftInteger, jobId);
    WfSetParam(sp, "pdec", ftInteger, decimals);
    WfSetParam(sp, "pcdec", ftInteger, decimals);
    WfSetParam(sp, "part_discount", ftFloat, values.partsDiscount);
    WfSetParam(sp, "lab_discount", ftFloat, values.labourDiscount);
    WfSetParam(sp, "pdiscount_id", ftInteger, dm ? dm->HandDiscountId() : 0);
    WfSetParam(sp, "pfix_all_price", ftFloat, values.fixedFullPrice);
    WfSetParam(sp, "pfix_lab_price", ftFloat, values.fixedLabourPrice);
    WfSetParam(sp, "ppart_own_margin", ftFloat, values.ownMargin);
    // The own margin is sent in any case, so this flag alone tells a deliberately chosen margin of
    // 0 from none chosen: "y" in the first case, null in the second.
    WfSetParam(sp, "ppart_own_margin_apply", ftString,
               values.ownMarginChosen ? QVariant(QStringLiteral("y")) : QVariant());
    WfSetParam(sp, "pmax_user_disc", ftFloat, dm ? dm->LoggedUserData().service_max_discount : 0.0);
    sp.ExecProc();
    // Set only once the procedure has returned; an exception from ExecProc skips both the flag and
    // the refresh.
    m_state.changed = true;
    if (headId <= 0) {
        q_jobitem->Close();
        RefreshWorkformJobs(QVariant(), true, true, true);
    } else if (sheet > 0) {
        RefreshPayerSheet(sheet);
    }
}

// Adds to controls that already exist: the boxes and the revision date need their parent widgets
// by now, because the new fields are created on those parents and join their grids.
void Tworkform_frm::SetupPricingSwitches()
{
    // The urgency surcharge's amount beside its box.
    e_rust_fee = WfMake<TZCustomNumEdit>(chk_rust_fee->parentWidget(), "e_rust_fee");
    e_rust_fee->SetReadOnly(true);
    e_rust_fee->SetDecimalPlaces(2);
    if (auto *checks = qobject_cast<QGridLayout *>(chk_rust_fee->parentWidget()->layout())) {
        // The amount is named on its own row, as the surcharge the box above switches on.
        const int row = checks->rowCount();
        auto *caption = new QLabel(WfText(2212124, "Sürgősségi felár"), chk_rust_fee->parentWidget());
        caption->setObjectName(QStringLiteral("l_rust_fee"));
        caption->setBuddy(e_rust_fee);
        checks->addWidget(caption, row, 0);
        checks->addWidget(e_rust_fee, row, 1);
    }
    btn_next_revision = new TZButton(WfText(2212238, "Következő revízió adatok"), de_next_revision->parentWidget());
    btn_next_revision->setObjectName(QStringLiteral("btn_next_revision"));
    btn_next_revision->setAutoDefault(false);
    if (auto *car = qobject_cast<QGridLayout *>(de_next_revision->parentWidget()->layout()))
        car->addWidget(btn_next_revision, car->rowCount(), 1);
    // The clicked signal comes from a user's click and not from setChecked. Loading an order
    // therefore does not start these handlers, and a handler can untick its own box without being
    // called again.
    connect(chk_marketing_discount, &QAbstractButton::clicked, this, [this] { chk_marketing_discountClick(); });
    connect(chk_rust_fee, &QAbstractButton::clicked, this, [this] { chk_rust_feeClick(); });
    connect(chk_order_discount, &QAbstractButton::clicked, this, [this] { chk_order_discountClick(); });
    connect(chk_suzuki_pro_logo, &QAbstractButton::clicked, this, [this] { chk_order_discountClick(); });
    connect(chk_alkatresz_garancia, &QAbstractButton::clicked, this, [this] { chk_alkatresz_garanciaClick(); });
    connect(chk_karbantartott, &QAbstractButton::clicked, this, [this] { chk_karbantartottClick(); });
    connect(btn_next_revision, &QPushButton::clicked, this, [this] { btn_next_revisionClick(); });
}

void Tworkform_frm::chk_marketing_discountClick()
{
    if (m_state.loading || !chk_marketing_discount->isChecked())
        return;
    // The server checks the discount's booking title and VAT code; a refusal leaves the box
    // unticked.
    try {
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("verify_marketing_discount"));
        sp.ExecProc();
    } catch (const std::exception &e) {
        chk_marketing_discount->setChecked(false);
        // The server's text passes through HideSecrets before it is shown to the user.
        WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    m_state.baseDataChanged = true;
}

void Tworkform_frm::chk_rust_feeClick()
{
    if (m_state.loading)
        return;
    m_state.baseDataChanged = true;
    // Unticking needs no calculation: the amount goes back to 0 and the method ends before the
    // data module is asked.
    if (!chk_rust_fee->isChecked()) {
        e_rust_fee->SetValue(0);
        return;
    }
    Tdata_mod *dm = WfDm();
    double amount = 0;
    // The amount is written only when the call returns true; the local 0 is never shown in its
    // place.
    if (dm && dm->ApplyRustFee(chk_rust_fee, amount))
        e_rust_fee->SetValue(amount);
}

void Tworkform_frm::chk_order_discountClick()
{
    if (m_state.loading || !chk_order_discount->isChecked())
        return;
    // The contact's discount needs the contact.
    if (m_state.orderCustomerId <= 0) {
        // The box is unticked after the warning and the method returns before baseDataChanged is
        // set, so a refused tick does not mark the order as edited.
        WfWarn(WfText(2212239, "Nics kapcsolattartó megadva"));
        chk_order_discount->setChecked(false);
        return;
    }
    m_state.baseDataChanged = true;
}

void Tworkform_frm::chk_alkatresz_garanciaClick()
{
    m_state.baseDataChanged = true;
    // The previous part change is what a part warranty is judged by.
    const bool required = chk_alkatresz_garancia->isChecked();
    // The marker follows the box in both directions: ticking makes the two fields required,
    // unticking releases them. A field without a marker is passed over.
    for (QWidget *field : {static_cast<QWidget *>(e_prev_partchange_km), static_cast<QWidget *>(d_prev_partchange)})
        if (TZCustomRequiredField *marker = GetRequiredField(field))
            marker->SetRequired(required);
}

void Tworkform_frm::chk_karbantartottClick()
{
    // The call below writes directly to the server under the work order's id, so an order without
    // a positive id is skipped. It does not wait for the form to be saved, which is why
    // baseDataChanged is not set here.
    if (m_state.loading || m_state.workOrderId <= 0)
        return;
    WfCall(QStringLiteral("service.wkf_set_cus_card_number"),
           {m_state.workOrderId, chk_karbantartott->isChecked() ? QStringLiteral("Y") : QString()});
}

void Tworkform_frm::btn_next_revisionClick()
{
    // The editor is given copies, and the form's state is written only after it returns true, so a
    // cancelled edit leaves the order as it was.
    int carId = m_state.carId;
    QDate date = WfHasDate(de_next_revision) ? WfDateTime(de_next_revision, nullptr).date() : QDate();
    QString name = m_state.nextRevisionName, memo = m_state.nextRevisionMemo;
    // A saved vehicle's data are read by the editor itself, until the order was given its own.
    if (!EditNextRevision(carId, date, name, false, carId > 0 && !m_state.nextRevisionGiven, eb_vin->text(), memo))
        return;
    // An invalid date is passed on as a null value, so a date emptied in the editor also empties
    // the field. A valid one is stored as midnight of that day.
    WfSetDate(de_next_revision, date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    m_state.nextRevisionName = name;
    m_state.nextRevisionMemo = memo;
    // From now on the editor is told not to read the vehicle's own data, so reopening it shows
    // what was entered for this order.
    m_state.nextRevisionGiven = true;
    // An id of 0 from the editor does not overwrite the vehicle the order already has.
    if (carId > 0)
        m_state.carId = carId;
    m_state.baseDataChanged = true;
}
