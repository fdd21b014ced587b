// The campaigns of the repair order: the manufacturer's recall and service campaigns that
// apply to the vehicle (turned into an ordered job, or registered as not needed with a
// reason), the site's service marketing campaigns linked to the order, and the telephone
// notice's need of a telephone number.

#include "repairorder/workform/workform.h"

#include "admin/mixedlog.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "crm/srvmarketingcampaigns.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// The campaign commands wait for their lists.
TZButton *wcButton(QWidget *parent, const char *name, const QString &caption)
{
    // Stays disabled until q_campaignAfterScroll or mem_srv_marketing_campaignAfterScroll finds
    // that the current row and the order's state allow the command.
    TZButton *b = WfButton(parent, name, caption);
    b->setEnabled(false);
    return b;
}

// The text with the order's number: where the text has no place for it, it follows.
QString wcWithNumber(int id, const char *defaultText, const QString &number)
{
    // The test is made on the text WfText returns, so a text with its own %s decides where the
    // number stands. With the number 123, "Munkalapon: %s" gives "Munkalapon: 123", and
    // "Megrendelt munka készült" gives "Megrendelt munka készült: 123".
    const QString t = WfText(id, defaultText);
    return t.contains(QLatin1String("%s")) ? WfFormat(id, defaultText, {number}) : t + QStringLiteral(": ") + number;
}

void wcHide(TZcxGridDBTableView *grid, const char *field, bool hidden)
{
    // The field must be one of those the grid was built with, as the column found is used without
    // a test.
    TZcxGridDBColumn *column = grid->GetColumn(FindGridColumnIndex(grid, QLatin1String(field)));
    column->SetVisible(!hidden);
    // A column that does not apply is not offered by the column chooser either.
    column->SetVisibleForCustomization(!hidden);
}

} // namespace

// Builds both campaign pages of the footer and connects their controls. The refresh and scroll
// methods test the pointers set here and return while those are still null, so they may be called
// before the pages exist.
void Tworkform_frm::BuildCampaignTabs()
{
    // The unique_ptr members own the datasets and their sources; q_campaign and
    // mem_srv_marketing_campaign are plain pointers to the same objects for the rest of the form.
    // Each source gets its dataset before a grid is made on it.
    m_campaigns = std::make_unique<TZRpcClientDBDataset>();
    q_campaign = m_campaigns.get();
    m_campaignsSource = std::make_unique<TDataSource>();
    m_campaignsSource->SetDataSet(q_campaign);
    m_marketingCampaigns = std::make_unique<TZRpcClientDBDataset>();
    mem_srv_marketing_campaign = m_marketingCampaigns.get();
    m_marketingCampaignsSource = std::make_unique<TDataSource>();
    m_marketingCampaignsSource->SetDataSet(mem_srv_marketing_campaign);

    ts_campaign = WfMake<QWidget>(pg_job_footer, "ts_campaign");
    pg_job_footer->addTab(ts_campaign, WfText(2221901, "Kampányinformációk"));
    auto *campaignLayout = new QHBoxLayout(ts_campaign);
    // The status column is headed as a note because refresh_campaign overwrites that field in each
    // row with the text to be shown.
    g_campaign = WfGrid(ts_campaign, "g_campaign", m_campaignsSource.get(),
                        {{"campaign_code", WfText(1012145, "Kampány kód")},
                         {"description", WfText(2221902, "Megnevezés")},
                         {"status", WfText(2221903, "Megjegyzés")}});
    campaignLayout->addWidget(g_campaign, 1);
    auto *campaignButtons = new QVBoxLayout;
    b_campaign_not_need = wcButton(ts_campaign, "b_campaign_not_need", WfText(1000355, "Módosít"));
    b_campaign_to_job = wcButton(ts_campaign, "b_campaign_to_job", WfText(2221904, "Megrendelt muka készítése"));
    b_log = wcButton(ts_campaign, "b_log", WfText(2221905, "&Napló"));
    // Made with WfButton rather than wcButton, so it is enabled from the start but hidden;
    // q_campaignAfterScroll does not touch it.
    btnFSA = WfButton(ts_campaign, "btnFSA", QStringLiteral("FSA"));
    btnFSA->hide();
    for (TZButton *b : {b_campaign_not_need, b_campaign_to_job, b_log, btnFSA})
        campaignButtons->addWidget(b);
    BuildFsaPanel();
    BuildXentryCommands();
    campaignButtons->addStretch();
    campaignLayout->addLayout(campaignButtons);

    ts_srv_marketing_campaign = WfMake<QWidget>(pg_job_footer, "ts_srv_marketing_campaign");
    pg_job_footer->addTab(ts_srv_marketing_campaign, WfText(4300108, "Szerviz marketing kampányok"));
    auto *marketingLayout = new QHBoxLayout(ts_srv_marketing_campaign);
    g_srv_marketing_campaign = WfGrid(ts_srv_marketing_campaign, "g_srv_marketing_campaign",
                                      m_marketingCampaignsSource.get(),
                                      {{"description", WfText(2221902, "Megnevezés")},
                                       {"code", WfText(2221906, "Kód")},
                                       {"importer_flag_ind", WfText(2221907, "Importőri")},
                                       {"react_send_flag_ind", WfText(2221908, "REACT küldés")},
                                       {"validity_date_from", WfText(2221909, "Érvényesség kezdete")},
                                       {"validity_date_to", WfText(2221910, "Érvényesség vége")},
                                       {"deleted_ind", WfText(2221911, "Törölt")}});
    marketingLayout->addWidget(g_srv_marketing_campaign, 1);
    auto *marketingButtons = new QVBoxLayout;
    btn_srv_marketing_campaign_insert =
        wcButton(ts_srv_marketing_campaign, "btn_srv_marketing_campaign_insert", WfText(1000045, "Új"));
    btn_srv_marketing_campaign_delete =
        wcButton(ts_srv_marketing_campaign, "btn_srv_marketing_campaign_delete", WfText(1000034, "Töröl"));
    btn_srv_marketing_campaign_show =
        wcButton(ts_srv_marketing_campaign, "btn_srv_marketing_campaign_show", WfText(1003057, "Megtekint"));
    btn_srv_marketing_campaign_log =
        wcButton(ts_srv_marketing_campaign, "btn_srv_marketing_campaign_log", WfText(2221912, "Eseménynapló"));
    cb_srv_marketing_campaign_include_deleted = WfCheck(
        ts_srv_marketing_campaign, "cb_srv_marketing_campaign_include_deleted", WfText(2102003, "&Törölttek is"));
    for (QWidget *w : {static_cast<QWidget *>(btn_srv_marketing_campaign_insert),
                       static_cast<QWidget *>(btn_srv_marketing_campaign_delete),
                       static_cast<QWidget *>(btn_srv_marketing_campaign_show),
                       static_cast<QWidget *>(btn_srv_marketing_campaign_log),
                       static_cast<QWidget *>(cb_srv_marketing_campaign_include_deleted)})
        marketingButtons->addWidget(w);
    marketingButtons->addStretch();
    marketingLayout->addLayout(marketingButtons);

    // Loading a list also moves the current row, so these signals arrive during a refresh too.
    // m_campaignsRefreshing, shared by both lists, makes the handlers ignore them until the
    // refresh calls its handler itself.
    connect(g_campaign->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { q_campaignAfterScroll(); });
    connect(g_srv_marketing_campaign->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mem_srv_marketing_campaignAfterScroll(); });
    connect(b_campaign_not_need, &QPushButton::clicked, this, [this] { b_campaign_not_needClick(); });
    connect(b_campaign_to_job, &QPushButton::clicked, this, [this] { b_campaign_to_jobClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(btnFSA, &QPushButton::clicked, this, [this] { btnFSAClick(); });
    connect(btn_srv_marketing_campaign_insert, &QPushButton::clicked, this,
            [this] { btn_srv_marketing_campaign_insertClick(); });
    connect(btn_srv_marketing_campaign_delete, &QPushButton::clicked, this,
            [this] { btn_srv_marketing_campaign_deleteClick(); });
    connect(btn_srv_marketing_campaign_show, &QPushButton::clicked, this,
            [this] { btn_srv_marketing_campaign_showClick(); });
    connect(btn_srv_marketing_campaign_log, &QPushButton::clicked, this,
            [this] { btn_srv_marketing_campaign_logClick(); });
    // A null reply makes the refresh ask the server again, which is needed because the box's state
    // is an argument of that call.
    connect(cb_srv_marketing_campaign_include_deleted, &QCheckBox::clicked, this,
            [this] { refresh_srv_marketing_campaign(QVariant()); });
    // The signal is clicked, which Qt sends for the user's action but not for setCheckState. The
    // handler can therefore clear both boxes without being called again.
    for (TZCheckBox *box : {chk_note_telno, chk_note_telno_1})
        connect(box, &QCheckBox::clicked, this, [this, box] { chk_note_telnoClick(box); });
}

// Fills the list of the manufacturer's campaigns. A reply the caller already holds is loaded as it
// is; a null one means that the server is asked for the vehicle's campaigns. Afterwards
// m_campaignPending tells whether a campaign is still to be dealt with.
void Tworkform_frm::refresh_campaign(const QVariant &reply)
{
    if (!q_campaign)
        return;
    {
        // The inner block limits the life of this guard. The flag must be back at its former value
        // before q_campaignAfterScroll is called below, or that call would return at once and
        // leave the buttons as they were for the previous rows.
        const QScopedValueRollback<bool> refreshing(m_campaignsRefreshing, true);
        QVariant rows = reply;
        const QString vin = eb_vin->text().trimmed();
        RefreshLastRecallCheck(vin);
        // With no VIN there is nothing to ask for: rows stays null and the list is closed below.
        if (rows.isNull() && !vin.isEmpty()) {
            // The order's creation date goes out as text, 5 March 2024 as "2024.03.05", and as an
            // empty string where no date is given.
            const QString day = WfHasDate(de_w_cre_date) ? qiro::ToQDateTime(de_w_cre_date->Date()).toString(QStringLiteral("yyyy.MM.dd"))
                                                         : QString();
            rows = WfCall(QStringLiteral("service.get_repair_order_campaigns"),
                          {WfDoc({{"pvin", vin},
                                  {"pmodel_id", m_state.modelId > 0 ? QVariant(m_state.modelId) : QVariant()},
                                  {"pdate", day}})});
        }
        // Cleared before the rows are looked at, so a closed list never keeps the pending mark of
        // the vehicle shown before.
        m_campaignPending = false;
        if (rows.isNull()) {
            q_campaign->Close();
        } else {
            q_campaign->LoadJsonResult(rows);
            // The shown note: the order holding the campaign's job, else the reason it is
            // not needed.
            const TField *serial = q_campaign->FindField(QStringLiteral("wkfserial"));
            // The fields are looked up once and follow the current row through the loop. An answer
            // without wkfserial, wkfstatus or regno is read as if that value were empty; without
            // status the loop does not run, and no campaign counts as open.
            const TField *status = q_campaign->FindField(QStringLiteral("wkfstatus"));
            const TField *reason = q_campaign->FindField(QStringLiteral("regno"));
            TField *note = q_campaign->FindField(QStringLiteral("status"));
            int open = 0;
            for (q_campaign->First(); note && !q_campaign->Eof(); q_campaign->Next()) {
                const QString number = serial ? serial->Value().toString().trimmed() : QString();
                const QString why = reason ? reason->Value().toString().trimmed() : QString();
                // The order number wins over the reason. A row with wkfserial 1234 and wkfstatus
                // 12 shows "Megrendelt munka készült: 1234", with any other status "Munkalapon:
                // 1234"; a row without a serial shows its regno text, which may be empty.
                QString shown = why;
                if (!number.isEmpty())
                    shown = status && status->Value().toInt() == 12
                                ? wcWithNumber(1012279, "Megrendelt munka készült", number)
                                : wcWithNumber(1012430, "Munkalapon: %s", number);
                q_campaign->Edit();
                note->SetValue(shown);
                q_campaign->Post();
                // A campaign is open when it has neither an order number nor a reason. Zero means
                // none found yet, so the first such row is kept: if row 1 is on an order and rows
                // 2 and 3 are blank, open stays 2.
                if (open == 0 && number.isEmpty() && why.isEmpty())
                    open = q_campaign->RecNo();
            }
            // The first campaign still to do is shown (and told when the jobs are entered);
            // with none, the last one.
            m_campaignPending = open > 0;
            // The loop has run to the end of the rows, so the cursor has to be placed again, still
            // under the guard.
            if (WfHasRows(q_campaign)) {
                if (open > 0)
                    q_campaign->SetRecNo(open);
                else
                    q_campaign->Last();
            }
        }
    }
    // The row changes made while loading were ignored, so the buttons are brought up to date once
    // here, for the row finally chosen and also for a closed list.
    q_campaignAfterScroll();
    ApplyFsaIcon();
}

// Sets the recall buttons from the current row and the order's state. It has to run after every
// change of either, since the buttons keep their last state otherwise.
void Tworkform_frm::q_campaignAfterScroll()
{
    if (m_campaignsRefreshing || !b_campaign_not_need)
        return;
    const bool rows = WfHasRows(q_campaign);
    const bool code = rows && !WfField(q_campaign, "campaign_code").toString().trimmed().isEmpty();
    const bool onOrder = rows && !WfField(q_campaign, "wkfserial").toString().trimmed().isEmpty();
    // This reads the note composed by refresh_campaign, so it is filled both for a campaign on an
    // order and for one registered as not needed.
    const bool noted = rows && !WfField(q_campaign, "status").toString().trimmed().isEmpty();
    // A campaign that already has a reason can still have it changed, but one held by an order
    // cannot. A row with a reason and no serial therefore leaves this button enabled and the job
    // button disabled.
    b_campaign_not_need->setEnabled(m_state.modify && code && !onOrder);
    // The job needs a stored order to be attached to, in a status up to 4, and a campaign with no
    // note yet.
    b_campaign_to_job->setEnabled(m_state.modify && m_state.workOrderId > 0 && m_state.status <= 4 && code &&
                                  !noted);
    b_log->setEnabled(rows);
}

void Tworkform_frm::b_campaign_not_needClick()
{
    if (!WfHasRows(q_campaign))
        return;
    // The text is kept untrimmed, so that the comparison below is with exactly what was handed to
    // the dialog. Emptying a filled reason counts as a change and is written.
    const QString before = WfField(q_campaign, "regno").toString();
    const QString reason = TRepairOrderNeighbours::AskCallbackReason(this, before);
    // An unchanged reason writes nothing.
    if (reason == before)
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("write_callback_registration"));
    // The registration is keyed by VIN and campaign code, not by the repair order. The reason
    // itself travels in pdeleted.
    WfSetParam(sp, "pvin", ftString, eb_vin->text().trimmed());
    WfSetParam(sp, "pcampaign_code", ftString, WfField(q_campaign, "campaign_code").toString().trimmed());
    WfSetParam(sp, "pdeleted", ftString, reason);
    sp.ExecProc();
    // The note and the pending mark are worked out while loading, so the list is read again
    // instead of changing the row in place.
    refresh_campaign(QVariant());
}

// Makes a job on this order from the current campaign, by one of two ways depending on the brand,
// then reloads first the jobs and then the campaigns.
void Tworkform_frm::b_campaign_to_jobClick()
{
    if (!WfHasRows(q_campaign) || m_state.workOrderId <= 0)
        return;
    // The payment type is asked for before either way is taken; OrderedCampaignJob passes it on as
    // pwptype_id without a test of its own.
    if (dbc_wptype->KeyValue().toInt() <= 0) {
        WfWarn(WfText(1000977, "Adja meg a fizetési módot!"));
        dbc_wptype->setFocus();
        return;
    }
    const QString code = WfField(q_campaign, "campaign_code").toString().trimmed();
    const int job = m_state.bydBrand ? BydCampaignJob(code) : OrderedCampaignJob(code);
    // Set before the jobs are reloaded, so the new job's id is already in place during that
    // refresh. A result of 0 leaves the earlier value alone, while the refreshes below run all the
    // same.
    if (job > 0)
        m_state.jobToShow = job;
    RefreshWorkformJobs(QVariant(), true, false, true);
    m_state.changed = true;
    // Read again after the job is made, because the order number in the row is what turns into its
    // note and locks the buttons.
    refresh_campaign(QVariant());
}

// A BYD order's campaign job is made by the maker's system from its activity; its answer
// is the job.
int Tworkform_frm::BydCampaignJob(const QString &code)
{
    // The end date is sent as yyyy-MM-dd. A valid_to of 2025-06-30T00:00:00 becomes "2025-06-30";
    // a value that Qt cannot read as a date goes out as its first ten characters, and an empty one
    // as an empty string.
    const QDateTime validTo = WfField(q_campaign, "valid_to").toDateTime();
    QString endDate = validTo.isValid() ? validTo.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    if (endDate.isEmpty())
        endDate = WfField(q_campaign, "valid_to").toString().left(10);
    Tdata_mod *dm = WfDm();
    const QVariant reply = WfCall(QStringLiteral("BydDmsInterface.get_ActivityInfo"),
                                  {WfDoc({{"wkf_id", m_state.workOrderId},
                                          {"vin", eb_vin->text().trimmed()},
                                          {"site_id", dm ? dm->CurrentSiteId() : 0},
                                          {"activityCode", code},
                                          {"end_date", endDate}})});
    // The answer is read as a number, and b_campaign_to_jobClick takes anything not above zero as
    // no job to show.
    return JsonToIntDef(reply);
}

// Adds the campaign to the order as a job through INSERT_JOB and returns the new job's id. The
// caller has already checked that the order is stored and a payment type is chosen.
int Tworkform_frm::OrderedCampaignJob(const QString &code)
{
    const QString description = WfField(q_campaign, "description").toString().trimmed();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("INSERT_JOB"));
    WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "padv_book_id", ftInteger, QVariant());
    // Unlike the payment type, the work type may be missing; it is then sent as null, not as zero.
    WfSetParam(sp, "pworktype_id", ftInteger,
               dbc_worktype->KeyValue().toInt() > 0 ? dbc_worktype->KeyValue() : QVariant());
    WfSetParam(sp, "pwptype_id", ftInteger, dbc_wptype->KeyValue());
    WfSetParam(sp, "pFIXED_PRICE", ftFloat, 0);
    WfSetParam(sp, "pNOTE_FLAG", ftString, QVariant());
    // A campaign without a description gives the job its code as the text, so the job is not left
    // nameless.
    WfSetParam(sp, "pDESCRIPTION", ftString, description.isEmpty() ? code : description);
    WfSetParam(sp, "pORIGN_ID", ftInteger, 3);
    WfSetParam(sp, "pwkstat_id", ftInteger, m_state.status);
    WfSetParam(sp, "pDISCOUNT_ID", ftInteger, QVariant());
    WfSetParam(sp, "pDISCOUNT", ftFloat, 0);
    WfSetParam(sp, "pmenucode", ftString, QVariant());
    WfSetParam(sp, "pksh_id", ftInteger, QVariant());
    WfSetParam(sp, "ptax_id", ftInteger, QVariant());
    WfSetParam(sp, "pbmi_category_id", ftInteger, 1);
    WfSetParam(sp, "pjob_type_id", ftInteger, 1);
    WfSetParam(sp, "pncar_tartozek_id", ftInteger, QVariant());
    WfSetParam(sp, "pgwe_repair_data_type", ftString, QVariant());
    WfSetParam(sp, "pcampaign_code", ftString, code);
    WfSetParam(sp, "pcommit", ftString, QStringLiteral("y"));
    // The parameter is assigned whole to mark it as output, which WfSetParam is not told anywhere
    // above. The id is read back from it after the call, and a null there becomes 0.
    sp.ParamByName(QStringLiteral("pjob_id")) = {QStringLiteral("pjob_id"), ftInteger, qiro::ParamType::Output,
                                                 QVariant()};
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("pjob_id")).value.toInt();
}

void Tworkform_frm::b_logClick()
{
    if (!WfHasRows(q_campaign))
        return;
    // These entries are found by text, not by a numeric id, so the id is 0 and the key is the VIN
    // followed directly by the campaign code. VIN "ABC" with code "R12" gives "ABCR12".
    ShowMixedLog(QStringLiteral("callback_campaign_registration"), 0,
                 eb_vin->text().trimmed() + WfField(q_campaign, "campaign_code").toString().trimmed());
}

// Fills the list of marketing campaigns linked to the order, from the given reply or, when that is
// null, from the server. An order not yet stored has no id to ask with, so its list is closed.
void Tworkform_frm::refresh_srv_marketing_campaign(const QVariant &reply)
{
    if (!mem_srv_marketing_campaign)
        return;
    {
        const QScopedValueRollback<bool> refreshing(m_campaignsRefreshing, true);
        // Taken before the load replaces the rows, so that the user's place in the list can be
        // found again by link id.
        const int keep = WfField(mem_srv_marketing_campaign, "lnk_id").toInt();
        const bool withDeleted = cb_srv_marketing_campaign_include_deleted->isChecked();
        QVariant rows = reply;
        if (rows.isNull() && m_state.workOrderId > 0)
            rows = WfCall(QStringLiteral("service.get_repair_order_matketing_campaigns"),
                          {m_state.workOrderId, withDeleted ? QStringLiteral("Y") : QStringLiteral("N")});
        if (rows.isNull())
            mem_srv_marketing_campaign->Close();
        else
            mem_srv_marketing_campaign->LoadJsonResult(rows);
        if (keep > 0 && WfHasRows(mem_srv_marketing_campaign))
            mem_srv_marketing_campaign->Locate(QStringLiteral("lnk_id"), keep, 0);
        // Sending to REACT concerns the make FORD only.
        Tdata_mod *dm = WfDm();
        // Both the brand the program is working in and the vehicle's make must be FORD, ignoring
        // case and outer spaces. A Ford vehicle under another brand hides the column.
        const bool ford = dm && dm->CurrentBrandName().trimmed().toUpper() == u"FORD" &&
                          TBrand->text().trimmed().toUpper() == u"FORD";
        wcHide(g_srv_marketing_campaign, "react_send_flag_ind", !ford);
        // The deleted mark tells something only when deleted rows were asked for, so its column
        // follows the check box.
        wcHide(g_srv_marketing_campaign, "deleted_ind", !withDeleted);
    }
    mem_srv_marketing_campaignAfterScroll();
}

void Tworkform_frm::mem_srv_marketing_campaignAfterScroll()
{
    if (m_campaignsRefreshing || !btn_srv_marketing_campaign_insert)
        return;
    // The two limits agree: in status 11 a link can be added and removed, in status 12 neither.
    // Adding needs no current row, as the list may be empty, while viewing and the log need one
    // but work on a read-only order too.
    const bool rows = WfHasRows(mem_srv_marketing_campaign);
    btn_srv_marketing_campaign_insert->setEnabled(m_state.modify && m_state.workOrderId > 0 && m_state.status < 12);
    btn_srv_marketing_campaign_delete->setEnabled(m_state.modify && rows && m_state.status <= 11);
    btn_srv_marketing_campaign_show->setEnabled(rows);
    btn_srv_marketing_campaign_log->setEnabled(rows);
}

void Tworkform_frm::btn_srv_marketing_campaign_insertClick()
{
    if (m_state.workOrderId <= 0)
        return;
    QString description;
    const int campaign = ShowSrvMarketingCampaigns(0, description, false, false, false);
    if (campaign <= 0)
        return;
    // The server is asked for an existing link instead of searching the list, which may have been
    // loaded without the removed ones.
    const QVariant link =
        WfCall(QStringLiteral("service.get_wkf_marketing_campaign_lnk"), {m_state.workOrderId, campaign});
    const int linkId = JsonReadVar(link, QStringLiteral("id")).toInt();
    const bool removed = WfSet(JsonReadVar(link, QStringLiteral("deleted")));
    // Three cases follow. No link (id 0) leads to an insert; link 7 still in force ends here with
    // the warning; link 7 marked as removed goes on to be restored.
    if (linkId > 0 && !removed) {
        WfWarn(WfText(1011630, "Van már ilyen tétel!"));
        return;
    }
    TZRpcClientDBStoredProc sp;
    // A removed link of the same campaign is restored rather than doubled.
    if (linkId > 0) {
        WfPrepareProc(sp, QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MKT_CAMPAIGN_LNK"));
        WfSetParam(sp, "pID", ftInteger, linkId);
        // The procedure that removes a link also restores it: a null mark takes the deletion back,
        // where btn_srv_marketing_campaign_deleteClick sends "y" to set it.
        WfSetParam(sp, "pDELETED", ftString, QVariant());
    } else {
        WfPrepareProc(sp, QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.INSERT_SRV_MKT_CAMPAIGN_LNK"));
        WfSetParam(sp, "pID", ftInteger, QVariant());
        WfSetParam(sp, "pCAMPAIGN_ID", ftInteger, campaign);
        WfSetParam(sp, "pWKF_ID", ftInteger, m_state.workOrderId);
        WfSetParam(sp, "pDELETED", ftString, QVariant());
    }
    sp.ExecProc();
    refresh_srv_marketing_campaign(QVariant());
    // The refresh returns to the row that was current before. The cursor is then moved to the
    // campaign just linked, by campaign_id, because an inserted link's own id is not known here.
    if (WfHasRows(mem_srv_marketing_campaign))
        mem_srv_marketing_campaign->Locate(QStringLiteral("campaign_id"), campaign, 0);
}

void Tworkform_frm::btn_srv_marketing_campaign_deleteClick()
{
    if (!WfHasRows(mem_srv_marketing_campaign))
        return;
    // One button both removes and restores. The link's own mark, lnk_deleted, picks the question
    // as well as the value sent, so the two agree.
    const bool removed = WfSet(WfField(mem_srv_marketing_campaign, "lnk_deleted"));
    if (!WfAskYesNo(removed ? WfText(1001095, "Biztos, hogy visszavonja a rekord törlését?")
                            : WfText(1001094, "Biztos, hogy törlésre jelöli a rekordot?")))
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MKT_CAMPAIGN_LNK"));
    WfSetParam(sp, "pID", ftInteger, WfField(mem_srv_marketing_campaign, "lnk_id"));
    WfSetParam(sp, "pDELETED", ftString, removed ? QVariant() : QVariant(QStringLiteral("y")));
    sp.ExecProc();
    refresh_srv_marketing_campaign(QVariant());
}

void Tworkform_frm::btn_srv_marketing_campaign_showClick()
{
    if (!WfHasRows(mem_srv_marketing_campaign))
        return;
    // The linked campaign itself, in view mode.
    const auto t = [this](const char *f) { return WfField(mem_srv_marketing_campaign, f).toString(); };
    // The editor requires a variable to write to; nothing reads it afterwards, and the list is not
    // refreshed.
    int unused = 0;
    EditSrvMarketingCampaign(WfField(mem_srv_marketing_campaign, "campaign_id").toInt(), 2, t("guid"), t("code"),
                             t("description"), t("memo"), WfField(mem_srv_marketing_campaign, "deleted_ind").toInt() > 0,
                             WfField(mem_srv_marketing_campaign, "importer_flag_ind").toInt() > 0,
                             WfField(mem_srv_marketing_campaign, "react_send_flag_ind").toInt() > 0,
                             WfField(mem_srv_marketing_campaign, "validity_date_from").toDate(),
                             WfField(mem_srv_marketing_campaign, "validity_date_to").toDate(), unused);
}

void Tworkform_frm::btn_srv_marketing_campaign_logClick()
{
    if (!WfHasRows(mem_srv_marketing_campaign))
        return;
    // Here the log is asked for by the id of the link, not of the campaign, so it is the history
    // of this order's link.
    ShowMixedLog(QStringLiteral("srv_marketing_campaign_lnk"), WfField(mem_srv_marketing_campaign, "lnk_id").toInt(),
                 WfField(mem_srv_marketing_campaign, "description").toString());
}

void Tworkform_frm::chk_note_telnoClick(TZCheckBox *box)
{
    // While the order is being loaded a click must not mark it as changed.
    if (m_state.loading)
        return;
    // Set before the state is tested, since clearing the box is a change to the order as well.
    m_state.baseDataChanged = true;
    // The box has three states; only a notice asked for needs the number.
    if (box->checkState() != Qt::Checked)
        return;
    // One number is enough, whichever of the five fields holds it; a field with spaces alone
    // counts as empty. The values come from the order's dataset.
    bool phone = false;
    for (const char *field : {"PAYERTELNO", "ORDERTELNO", "OWNERTELNO", "CUSTEL", "ORDERTEL"})
        phone = phone || !WfField(q_workform, field).toString().trimmed().isEmpty();
    if (!phone) {
        WfWarn(WfText(1013265, "Telefonos kiértesítéshez legalább egy telefonszám megadása kötelező!"));
        // Both boxes are cleared, not just the one clicked, so neither is left asking for a notice
        // that has no number to go to.
        for (TZCheckBox *b : {chk_note_telno, chk_note_telno_1})
            b->setCheckState(Qt::Unchecked);
    }
}
