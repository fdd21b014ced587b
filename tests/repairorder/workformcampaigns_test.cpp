// The repair order's campaigns against the reference server: the manufacturer's campaigns
// of the vehicle show the order holding their job or the reason they are not needed, are
// turned into an ordered job or registered as not needed; the service marketing campaigns
// are linked, refused twice, restored and removed; the telephone notice needs a number.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "base/langtext.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/customernotify.h"
#include "rpc/rpcdataset.h"
#include "shell/gridlayouts.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"

#include <QAbstractButton>
#include <QJsonDocument>

using namespace workformtest;

namespace {

// The vehicle of these cases and its campaigns: one to do, one whose job is on an
// invoiced order, one registered as not needed, and one of another vehicle.
constexpr const char *kVin = "WF0CAMPAIGN130001";

// Seeds campaign rows straight into the reference server's database and then drives the real order
// window. Each case works on its own block of ids, so the rows one case leaves behind do not turn
// up in the lists or counts of another. A new case needs ids and VINs that no other case here
// uses.
class WorkformCampaignsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Presses near the left edge at half height instead of in the centre. The same helper serves
    // push buttons and check boxes, and on a wide check box the centre can lie beyond the box and
    // its text, where a click changes nothing.
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }

    // The order on a vehicle of the case with the campaigns of that vehicle (ids from base).
    void seedCampaignOrder(int id, const QString &vin) const
    {
        // The last argument is the order's serial number, taken from the id: 13901 gives 901, and
        // the case below expects that order to be quoted as MU-2026/000901. Two ids that are equal
        // modulo 1000 would get the same serial.
        seedWorkform(id, site(), 2, {2}, id % 1000);
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num) values (%1, "
                                 "'CMP-%1', '%2', 'CMP-%3')")
                      .arg(id)
                      .arg(vin)
                      .arg(id % 1000));
        // The car was inserted under the order's own id, so a single %1 fills both sides of this
        // update. A car with any other id would need a second argument here.
        serverSql(QStringLiteral("update workform set car_id = %1 where wkf_id = %1").arg(id));
    }

    // Writes a campaign head and one item under the same id. The item's VIN range begins and ends
    // at the same number, so the campaign concerns exactly one vehicle and needs no other filter
    // to keep it away from the rest.
    static void seedCampaign(int id, const QString &code, const QString &vin)
    {
        serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, "
                                 "valid_from, valid_to) values (%1, '%2', 'Teszt kampány %1', '2026-01-01 "
                                 "00:00:00', '2026-12-31 00:00:00')")
                      .arg(id)
                      .arg(code));
        serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) "
                                 "values (%1, %1, '%2', '%2')")
                      .arg(id)
                      .arg(vin));
    }

    // The calls of the stored procedure the client made since the last look.
    static int procedureCalls(const QString &name)
    {
        // Reading the request log also empties it, so a second call straight afterwards would
        // count nothing, even for another procedure. The name is searched for in each request's
        // serialised parameters without regard to case, and a request counts once however often
        // the name occurs in it.
        int n = 0;
        for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(true),
                                                              QStringLiteral("db.execute_procedure")))
            n += QString::fromUtf8(QJsonDocument(params).toJson()).contains(name, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

    static QString cell(const TZRpcClientDBDataset *set, int row, const char *field)
    {
        return set->ValueAt(row, set->FindField(QLatin1String(field))).toString();
    }

    // Returns a zero-based row for ValueAt, the first one if a code were listed twice, or -1 when
    // the code is not in the list. SetRecNo counts from one, which is why the callers add 1 to the
    // result before they move the record.
    static int rowOf(const TZRpcClientDBDataset *set, const QString &code)
    {
        for (int r = 0; r < set->RecordCount(); ++r)
            if (cell(set, r, "campaign_code") == code)
                return r;
        return -1;
    }
};

// Runs all the states through one vehicle: an open campaign, one covered by a job on another
// order, and one registered as not needed. Two more campaigns, one for a different VIN and one
// with a deleted item, are there only to prove that they stay out of the list.
TEST_F(WorkformCampaignsTest, TheVehiclesCampaignsShowTheirStateAndOneBecomesAnOrderedJob)
{
    login();
    seedCampaignOrder(13901, QLatin1String(kVin));
    // The invoiced order of the same vehicle holds the second campaign's job.
    seedWorkform(13902, site(), 12, {12}, 902);
    // The second order gets no car of its own but is pointed at car 13901. That shared vehicle is
    // the only tie between the order being opened and the job on the invoiced one.
    serverSql(QStringLiteral("update workform set car_id = 13901 where wkf_id = 13902"));
    // The campaign code on the job is what marks the campaign as done by that order. Order 13902
    // was seeded with serial 902, so the status text is expected to name MU-2026/000902.
    serverSql(QStringLiteral("update job set campaign_code = 'T13-INV' where wkf_id = 13902"));
    seedCampaign(13901, QStringLiteral("T13-OPEN"), QLatin1String(kVin));
    seedCampaign(13902, QStringLiteral("T13-INV"), QLatin1String(kVin));
    seedCampaign(13903, QStringLiteral("T13-NOTNEED"), QLatin1String(kVin));
    seedCampaign(13904, QStringLiteral("T13-OTHER"), QStringLiteral("WF0CAMPAIGN139999"));
    // A campaign whose only item for the vehicle was deleted no longer concerns it.
    seedCampaign(13905, QStringLiteral("T13-GONE"), QLatin1String(kVin));
    serverSql(QStringLiteral("update callback_campaign_item set deleted = 'y' where item_id = 13905"));
    // A registration belongs to a pair of campaign and VIN, and its memo is the text the list
    // later shows as the campaign's status.
    serverSql(QStringLiteral("insert into callback_campaign_registration (reg_id, campaign_id, vin, memo) values "
                             "(13903, 13903, '%1', 'Már elvégezték')")
                  .arg(QLatin1String(kVin)));
    QStringList codes;
    QString invoicedNote, reasonNote, firstShown, noteAfter;
    // Each flag starts at the opposite of what is expected. An ASSERT inside the callback leaves
    // only the callback, so values that were never reached must make the checks after it fail
    // instead of passing by default.
    bool openOffered = false, invoicedOffered = true, invoicedChangeable = true, afterOffered = true;
    open(13901, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The campaign list sits on a footer page inside the jobs page. Both levels have to be in
        // front before the buttons are clicked, because a mouse click is only meaningful on a
        // widget that is showing.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->pg_job_footer->setCurrentWidget(w->ts_campaign);
        TZRpcClientDBDataset *list = w->q_campaign;
        ASSERT_TRUE(list->Active());
        for (int r = 0; r < list->RecordCount(); ++r)
            codes << cell(list, r, "campaign_code");
        invoicedNote = cell(list, rowOf(list, QStringLiteral("T13-INV")), "status");
        reasonNote = cell(list, rowOf(list, QStringLiteral("T13-NOTNEED")), "status");
        // The list stands on the campaign still to do.
        firstShown = list->FieldByName(QStringLiteral("campaign_code"))->AsString();
        openOffered = w->b_campaign_to_job->isEnabled() && w->b_campaign_not_need->isEnabled();
        // The buttons follow the current record, so the record is moved to the invoiced campaign
        // first and their state read afterwards. Neither turning it into a job nor registering a
        // reason is expected to be offered there.
        list->SetRecNo(rowOf(list, QStringLiteral("T13-INV")) + 1);
        invoicedOffered = w->b_campaign_to_job->isEnabled();
        invoicedChangeable = w->b_campaign_not_need->isEnabled();
        // Back to the open campaign before the click, because the button works on the record the
        // list stands on. Without this move the press would concern the invoiced campaign, where
        // the button is disabled.
        list->SetRecNo(rowOf(list, QStringLiteral("T13-OPEN")) + 1);
        click(w->b_campaign_to_job);
        // The row is looked up again by its code after the click, so the check does not depend on
        // the list keeping its order or its position when its contents change.
        noteAfter = cell(list, rowOf(list, QStringLiteral("T13-OPEN")), "status");
        afterOffered = w->b_campaign_to_job->isEnabled();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // The campaigns were seeded as OPEN, INV, NOTNEED but are expected as INV, NOTNEED, OPEN, so
    // this also fixes the order by code. The other vehicle's campaign and the one with the deleted
    // item must both be absent.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("T13-INV"), QStringLiteral("T13-NOTNEED"),
                                  QStringLiteral("T13-OPEN")}));
    EXPECT_TRUE(invoicedNote.contains(QStringLiteral("MU-2026/000902"))) << invoicedNote.toStdString();
    EXPECT_TRUE(invoicedNote.startsWith(QStringLiteral("Megrendelt munka készült"))) << invoicedNote.toStdString();
    EXPECT_EQ(reasonNote, QStringLiteral("Már elvégezték"));
    // Although T13-OPEN is the last of the three rows, it is expected to be the current one on
    // opening. A list that simply stood on its first row would give T13-INV here.
    EXPECT_EQ(firstShown, QStringLiteral("T13-OPEN"));
    EXPECT_TRUE(openOffered);
    EXPECT_FALSE(invoicedOffered);
    EXPECT_FALSE(invoicedChangeable);
    // The job is on the order with the campaign's code and description, ordered by campaign.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || orign_id from job where wkf_id = 13901 and "
                                         "campaign_code = 'T13-OPEN'")),
              QStringLiteral("Teszt kampány 13901|3"));
    // The status now names the order that is open, serial 901, unlike the invoiced campaign's
    // text. The button must be off as well, otherwise a second press could put the same campaign
    // onto the order twice.
    EXPECT_EQ(noteAfter, QStringLiteral("Munkalapon: MU-2026/000901"));
    EXPECT_FALSE(afterOffered);
}

TEST_F(WorkformCampaignsTest, ANotNeededReasonIsWrittenOnlyWhenItChanged)
{
    login();
    const QString vin = QStringLiteral("WF0CAMPAIGN130011");
    seedCampaignOrder(13911, vin);
    seedCampaign(13911, QStringLiteral("T13-REASON"), vin);
    const struct
    {
        const char *answer, *stored;
        bool written;
    } cases[] = {{"", "<none>", false}, {"Az ügyfél nem kérte", "Az ügyfél nem kérte", true},
                 {"Az ügyfél nem kérte", "Az ügyfél nem kérte", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        QString asked;
        // Replaces the question for the reason for the length of one round, so no dialog has to be
        // operated. The override is a local of the loop body and ends before the next round
        // installs its own answer.
        TSlotOverride reason(TRepairOrderNeighbours::AskCallbackReasonSlot(),
                             [&](QWidget *, const QString &text) {
                                 asked = text;
                                 return QString::fromUtf8(c.answer);
                             });
        QString note;
        bool jobOffered = true;
        // Empties the request log before the window opens, so that the count after it holds only
        // the calls of this round.
        s_server->requests(true);
        open(13911, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            w->pg_job_footer->setCurrentWidget(w->ts_campaign);
            // Must hold in the third round too, when a reason is already registered: unlike a
            // campaign done on an invoiced order, a registered one can still have its reason
            // changed.
            ASSERT_TRUE(w->b_campaign_not_need->isEnabled());
            click(w->b_campaign_not_need);
            // Row 0 is enough here, since this case seeds a single campaign for its own VIN.
            note = cell(w->q_campaign, 0, "status");
            jobOffered = w->b_campaign_to_job->isEnabled();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // Expected calls over the three rounds are 0, 1 and 0. The last zero is the point of the
        // case: the stored memo already equals the answer, so writing it again would be needless.
        EXPECT_EQ(procedureCalls(QStringLiteral("write_callback_registration")), c.written ? 1 : 0);
        EXPECT_EQ(serverValue(QStringLiteral("select memo from callback_campaign_registration where campaign_id = "
                                             "13911 and vin = '%1'")
                                  .arg(vin)),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(note, QString::fromUtf8(c.answer));
        // A campaign with a registered reason is no longer offered as a job. Only the first round,
        // where the empty answer registered nothing, leaves that button enabled.
        EXPECT_EQ(jobOffered, QByteArray(c.answer).isEmpty());
    }
}

TEST_F(WorkformCampaignsTest, MarketingCampaignsAreLinkedRefusedTwiceRestoredAndRemoved)
{
    // The advisor may keep the marketing campaigns for this case.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'srv_mkt_campaign_maintenance')"));
    // The right is taken back in a destructor, so it goes even when an ASSERT leaves the test
    // early. Otherwise the user would keep the right in the cases that follow on the same server.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = "
                                     "'srv_mkt_campaign_maintenance'"));
        }
    } cleanUp;
    // Comes after the right has been granted, so the session starts with it already in the
    // database.
    login();
    seedWorkform(13921, site(), 2, {2}, 921);
    // The validity dates are counted from today, five days back to thirty days ahead, so both
    // campaigns are current on whatever day the test runs.
    serverSql(QStringLiteral(
        "insert into srv_marketing_campaign (id, code, description, validity_date_from, validity_date_to) values "
        "(13921, 'T13-MKT-A', 'Teszt akció A', date('now', '-5 days'), date('now', '+30 days')), (13922, "
        "'T13-MKT-B', 'Teszt akció B', date('now', '-5 days'), date('now', '+30 days'))"));
    // Campaign B already has a link to the order, marked as deleted. Choosing B must revive this
    // row, not add another. The link created for A gets a higher lnk_id, which is why the final
    // check lists 13922 before 13921.
    serverSql(QStringLiteral("insert into srv_marketing_campaign_lnk (lnk_id, campaign_id, wkf_id, deleted) values "
                             "(13922, 13922, 13921, 'y')"));
    // Builds the handler that picks a campaign in the register window. The id is captured by value
    // because the handler runs later, from inside the modal window, when the argument of this call
    // is gone.
    const auto choose = [](int campaign) {
        return [campaign](TMasterRegisterForm *r) {
            ASSERT_TRUE(r->LocateBy(QStringLiteral("ID"), campaign));
            QTest::mouseClick(r->b_ok, Qt::LeftButton);
        };
    };
    int rowsFirst = -1, rowsRefused = -1, rowsRestored = -1, rowsRemoved = -1, rowsWithDeleted = -1;
    QString refusal;
    bool deletedColumn = false;
    open(13921, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->pg_job_footer->setCurrentWidget(w->ts_srv_marketing_campaign);
        ASSERT_TRUE(w->btn_srv_marketing_campaign_insert->isEnabled());
        {
            // The handler has to be in place before the click, since the click opens a modal
            // window and does not return until that window closes. The block ends the handler
            // before the next one is set up.
            choosertest::OnModal<TMasterRegisterForm> chooser(choose(13921));
            click(w->btn_srv_marketing_campaign_insert);
        }
        rowsFirst = w->mem_srv_marketing_campaign->RecordCount();
        {
            // Remembers how many messages there were, so that the refusal is read only from those
            // this second attempt adds.
            const qsizetype before = dialogs.messages().size();
            choosertest::OnModal<TMasterRegisterForm> chooser(choose(13921));
            click(w->btn_srv_marketing_campaign_insert);
            refusal = dialogs.messages().mid(before).join(u'|');
        }
        rowsRefused = w->mem_srv_marketing_campaign->RecordCount();
        {
            choosertest::OnModal<TMasterRegisterForm> chooser(choose(13922));
            click(w->btn_srv_marketing_campaign_insert);
        }
        rowsRestored = w->mem_srv_marketing_campaign->RecordCount();
        // The list stands on the restored campaign; removing it asks first.
        EXPECT_EQ(w->mem_srv_marketing_campaign->FieldByName(QStringLiteral("campaign_id"))->AsInteger(), 13922);
        // The answer is queued before the click because the question is modal and is answered
        // while the click is still being handled.
        dialogs.answerNext(mrYes);
        click(w->btn_srv_marketing_campaign_delete);
        rowsRemoved = w->mem_srv_marketing_campaign->RecordCount();
        // With the deleted links included, the campaign just removed is listed again beside the
        // live one. The column that tells the two apart is expected to appear along with it.
        click(w->cb_srv_marketing_campaign_include_deleted);
        rowsWithDeleted = w->mem_srv_marketing_campaign->RecordCount();
        deletedColumn = w->g_srv_marketing_campaign
                            ->GetColumn(FindGridColumnIndex(w->g_srv_marketing_campaign, QStringLiteral("deleted_ind")))
                            ->Visible();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // The row counts trace the steps: A linked gives 1, A refused leaves 1, B restored gives 2, B
    // removed gives 1, and including deleted links gives 2 again.
    EXPECT_EQ(rowsFirst, 1);
    EXPECT_TRUE(refusal.contains(GetLangText(1011630, QStringLiteral("Van már ilyen tétel!")))) << refusal.toStdString();
    EXPECT_EQ(rowsRefused, 1);
    EXPECT_EQ(rowsRestored, 2);
    EXPECT_EQ(rowsRemoved, 1);
    EXPECT_EQ(rowsWithDeleted, 2);
    EXPECT_TRUE(deletedColumn);
    // One link a campaign: the removed one came back and went again, never doubled.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(campaign_id || ':' || coalesce(deleted, '-'), ',') "
                                         "from (select * from srv_marketing_campaign_lnk where wkf_id = 13921 "
                                         "order by lnk_id)")),
              QStringLiteral("13922:y,13921:-"));
}

TEST_F(WorkformCampaignsTest, TelephoneNoticeNeedsANumberOfTheOrderOrTheVehicle)
{
    login();
    // Three orders that differ only in where a number can be found: with nobody, with the owner,
    // with the payer. The notice may stay on if either of the two customers has one.
    const struct
    {
        int id;
        const char *payerTel, *ownerTel;
        bool stays;
    } cases[] = {{13931, "", "", false}, {13932, "", "+36 30 555 1234", true}, {13933, "+36 1 222 3344", "", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 2, {2}, c.id % 1000);
        // The payer is the order's id with a 1 appended and the owner the same with a 2, so order
        // 13932 gets 139321 and 139322. The last digit then decides which of the two numbers from
        // the table is written, and an empty one is stored as null.
        for (int customer : {c.id * 10 + 1, c.id * 10 + 2})
            serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_tel, country_code_id) values (%1, "
                                     "'Teszt Ügyfél %1', %2, 1)")
                          .arg(customer)
                          .arg(customer % 10 == 1 ? (*c.payerTel ? QStringLiteral("'%1'").arg(QLatin1String(c.payerTel))
                                                                  : QStringLiteral("null"))
                                                  : (*c.ownerTel ? QStringLiteral("'%1'").arg(QLatin1String(c.ownerTel))
                                                                  : QStringLiteral("null"))));
        // The contact person and the order's own telephone are cleared as well. A number left in
        // either could allow the notice and hide what the payer's and the owner's numbers do.
        serverSql(QStringLiteral("update workform set payer = %1, owner = %2, contact_cus_id = null, advice_telephone = null where wkf_id = %3")
                      .arg(c.id * 10 + 1)
                      .arg(c.id * 10 + 2)
                      .arg(c.id));
        bool checked = !c.stays;
        QString shown;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // Not stated yet: the click asks for the notice.
            ASSERT_EQ(w->chk_note_telno->checkState(), Qt::PartiallyChecked);
            const qsizetype before = dialogs.messages().size();
            click(w->chk_note_telno);
            // Read after the message has been dealt with: a refused click must not leave the box
            // checked, so only the orders with a number may end as checked.
            checked = w->chk_note_telno->checkState() == Qt::Checked;
            shown = dialogs.messages().mid(before).join(u'|');
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(checked, c.stays);
        EXPECT_EQ(shown.contains(QStringLiteral("legalább egy telefonszám")), !c.stays) << shown.toStdString();
    }
}

TEST_F(WorkformCampaignsTest, TheWorkFinishedZizGoesToTheChosenCustomerAndIsOfferedOnceTheWorkIsDone)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ZIZ_system_enabled'"));
    // Switches the system parameter off again however the test ends, because it is a setting of
    // the whole server and not of the seeded orders.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("update system_params set flag = null where code = 'ZIZ_system_enabled'"));
        }
    } cleanUp;
    login();
    // One payer who chose the notice by ZIZ, one who did not; a finished order offers the
    // message on its reading, sent from the type's template or declined.
    const struct
    {
        int id, status;
        bool chosen, accept;
    } cases[] = {{13941, 2, true, false}, {13942, 2, false, false}, {13943, 11, true, false}, {13944, 11, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const int customer = c.id * 10 + 1;
        seedWorkform(c.id, site(), c.status, {c.status}, c.id % 1000);
        // The mobile number ends in the last three digits of the order's id: 13941 gives
        // +36301234941, the recipient checked further down. No mail address is stored, and the
        // mail button is expected to stay off.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil, pdp_non_marketing_ziz, "
                                 "country_code_id) values (%1, 'Értesítendő Ügyfél %1', '+36301234%2', 'Y', 1)")
                      .arg(customer)
                      .arg(c.id % 1000));
        // This link is the customer's choice of the work-finished message. It is the only
        // difference between orders 13941 and 13942, so it alone must decide whether the button is
        // offered.
        if (c.chosen)
            serverSql(QStringLiteral("insert into ziz_type_lnk (cus_id, ziz_type_id) values (%1, 1)").arg(customer));
        serverSql(QStringLiteral("update workform set payer = %1, contact_cus_id = null where wkf_id = %2")
                      .arg(customer)
                      .arg(c.id));
        QList<TZizSendRequest> sent;
        // Collects the requests where the send dialog would have opened and returns true for each,
        // so nothing is sent and every request can be examined afterwards.
        TSlotOverride hook(TsmsDM::SendZizDialogHook(), [&](QWidget *, const TZizSendRequest &r) {
            sent << r;
            return true;
        });
        bool offered = !c.chosen, mailOffered = true;
        QString caption;
        const bool finished = c.status > 8;
        // Answer and message count are both set before the window opens, because a finished order
        // asks its question while it is being read, before the callback gets its turn.
        if (finished)
            dialogs.answerNext(c.accept ? mrYes : mrNo);
        const qsizetype before = dialogs.messages().size();
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            offered = w->btn_send_ziz->isEnabled();
            mailOffered = w->btn_send_mail->isEnabled();
            caption = w->btn_send_ziz->text();
            // Only an open order is sent by the button. For a finished one the request must come
            // from the question on opening, and a click here would add a second request to the
            // count.
            if (offered && !finished)
                click(w->btn_send_ziz);
        });
        const QString asked = dialogs.messages().mid(before).join(u'|');
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(offered, c.chosen);
        EXPECT_FALSE(mailOffered);
        EXPECT_EQ(caption, finished ? GetLangText(1104564, QStringLiteral("ZIZ work finished"))
                                    : GetLangText(1104517, QStringLiteral("ZIZ work finished")));
        EXPECT_EQ(asked.contains(QStringLiteral("ZIZ")), finished) << asked.toStdString();
        // Works out to 1, 0, 0 and 1 for the four orders: sent by the button, not chosen,
        // declined, accepted. It is an ASSERT because the checks below index the first request.
        ASSERT_EQ(sent.size(), c.chosen && (!finished || c.accept) ? 1 : 0);
        if (!sent.isEmpty() && finished) {
            // The finished order's notice fills the template's fields.
            EXPECT_EQ(sent[0].zizTypeId, 1);
            EXPECT_TRUE(sent[0].text.contains(QStringLiteral("Tisztelt Értesítendő Ügyfél %1!").arg(customer)))
                << sent[0].text.toStdString();
            // A remaining opening bracket followed by a blank would mean that a field of the
            // template was left unfilled.
            EXPECT_FALSE(sent[0].text.contains(QStringLiteral("[ "))) << sent[0].text.toStdString();
        } else if (!sent.isEmpty()) {
            // The open order's notice: its own type, the payer's mobile, the order as the event.
            EXPECT_EQ(sent[0].zizTypeId, 22);
            EXPECT_EQ(sent[0].recipientCustomerId, customer);
            // Fixed texts are enough in this branch, since 13941 is the only row that is open,
            // chosen and therefore sent.
            EXPECT_EQ(sent[0].recipient, QStringLiteral("+36301234941"));
            EXPECT_EQ(sent[0].events, QStringLiteral("13941"));
        }
    }
}

// The step that finishes the work offers the work-finished message of a customer who chose
// it, and the message buttons take the finished order's captions.
TEST_F(WorkformCampaignsTest, TheStepThatFinishesTheWorkOffersTheWorkFinishedMessage)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ZIZ_system_enabled'"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("update system_params set flag = null where code = 'ZIZ_system_enabled'"));
        }
    } cleanUp;
    login();
    const int id = 43240, customer = 43241;
    seedWorkform(id, site(), 4, {4}, 240);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil, pdp_non_marketing_ziz, "
                             "country_code_id) values (%1, 'Befejezés Ügyfél', '+36301243241', 'Y', 1)")
                  .arg(customer));
    serverSql(QStringLiteral("insert into ziz_type_lnk (cus_id, ziz_type_id) values (%1, 1)").arg(customer));
    serverSql(QStringLiteral("update workform set payer = %1, contact_cus_id = null, export_type = 1 "
                             "where wkf_id = %2")
                  .arg(customer)
                  .arg(id));
    // The dialog is replaced so that an accepted offer could not open a real window. This case
    // looks only at whether the question is asked, so the requests are not kept.
    TSlotOverride hook(TsmsDM::SendZizDialogHook(), [](QWidget *, const TZizSendRequest &) { return true; });
    QString captionBefore, captionAfter, asked;
    int statusAfter = 0;
    // Any question put while the order opens or is stepped on is declined, so the step cannot hang
    // on a message that nobody answers.
    dialogs.setDefaultAnswer(mrNo);
    open(id, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        captionBefore = w->btn_send_ziz->text();
        // Counted after the window has opened, so only messages raised by the step itself are
        // searched for the offer.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        dialogs.setDefaultAnswer(mrNo);
        statusAfter = w->State().status;
        captionAfter = w->btn_send_ziz->text();
        asked = dialogs.messages().mid(before).join(u'|');
    });
    ASSERT_TRUE(m_shown);
    // One press takes the order from status 4 to 9. It is asserted before the captions, because
    // without that change of status the rest would say nothing about a finished order.
    ASSERT_EQ(statusAfter, 9) << asked.toStdString();
    EXPECT_EQ(captionBefore, GetLangText(1104517, QStringLiteral("ZIZ work finished")));
    // The caption has to change in the window that is already open, without reading the order
    // again. The two states use different text ids.
    EXPECT_EQ(captionAfter, GetLangText(1104564, QStringLiteral("ZIZ work finished")));
    EXPECT_TRUE(asked.contains(QStringLiteral("ZIZ"))) << asked.toStdString();
}

TEST_F(WorkformCampaignsTest, TheCustomerIsNotifiedOnceAndTheNotificationIsShownAfterwards)
{
    login();
    // A finished order: the customer is told it may be collected.
    seedWorkform(13951, site(), 9, {9}, 951);
    // The first opening records the notification; the second shows it and offers no other.
    QString userShown, dateShown;
    bool offeredFirst = false, offeredAgain = true;
    // Both rounds open the same order, and what the first one records on the server is what the
    // second one must find. The rounds cannot be run separately or swapped.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        open(13951, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            choosertest::OnModal<Tfrm_wkf_advise> notice([&](Tfrm_wkf_advise *d) {
                if (round == 0) {
                    offeredFirst = d->b_advise->isEnabled();
                    click(d->b_advise);
                } else {
                    offeredAgain = d->b_advise->isEnabled();
                    userShown = d->e_advise_user->text();
                    dateShown = d->e_advise_date->text();
                    click(d->b_close);
                }
            });
            click(w->b_advise);
            // Proves that the notification window really appeared and was handled. Without this, a
            // button that opened nothing would go unnoticed in the round that reads nothing from
            // it.
            EXPECT_TRUE(notice.answered());
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    }
    EXPECT_TRUE(offeredFirst);
    EXPECT_FALSE(offeredAgain);
    // Follows the stored message through its event link to the event named after the order.
    // Exactly one message of this type may exist after two openings, so showing the notification
    // must not record another.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz z join ziz_event_lnk l on l.ziz_id = z.id join "
                                         "ziz_event e on e.id = l.event_id where e.event = '13951' and "
                                         "z.ziz_type_id = 15")),
              QStringLiteral("1"));
    EXPECT_FALSE(userShown.trimmed().isEmpty());
    EXPECT_FALSE(dateShown.trimmed().isEmpty());
}

} // namespace
