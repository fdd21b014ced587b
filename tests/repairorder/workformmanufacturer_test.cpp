// The repair order's commands around the diagnostic system and the Ford recall check,
// against the reference server: the "XENTRY bizonylat" box decides the commands shown, an
// invoiced order is reported finished, the document page opens only a web address, the
// synchronisation saves changed dates first and refuses quantities with long fractions;
// the recall panel stands in the header, "FSA" shows the vehicle's requests, a vehicle read
// anew is checked when its VIN changed; a BYD order's campaign becomes the maker's job.

#include "workformfixture.h"
#include "../support/qtwait.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "languagefilescope.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/backgroundrequest.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/runslot.h"
#include "widgets/urlcatcher.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QTabWidget>
#include <QTimer>

using namespace workformtest;

namespace {

const QString kFordVin = QStringLiteral("WF0XXXGCDX8K13487");
const QString kOtherFordVin = QStringLiteral("WF0XXXGCDX8K13488");
const QString kBydVin = QStringLiteral("LGXCE4CB0P0013485");

class WorkformManufacturerTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
        configureXentry(true);
        m_lastCheck = qiro::repairorder::LastRecallCheck();
    }

    void TearDown() override
    {
        const QString orders =
            QStringLiteral("13481, 13482, 13483, 13484, 13485, 13486, 13487, 13489, 13490, 13491, 13492");
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id in (%1))")
                      .arg(orders));
        serverSql(QStringLiteral("delete from job where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'WORKFORM' and record_id in "
                                 "('13481', '13482', '13483', '13484', '13485', '13486', '13487', '13489', '13490', "
                                 "'13491', '13492')"));
        serverSql(QStringLiteral("delete from workform where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from car where car_id between 13481 and 13492"));
        serverSql(QStringLiteral("delete from xentry_job where job_id like 'J-134%' or wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from callback_campaign_item where item_id = 13485"));
        serverSql(QStringLiteral("delete from callback_campaign_head where campaign_id = 13485"));
        serverSql(QStringLiteral("delete from ncar_brand where brand_id = 13485"));
        serverSql(QStringLiteral("delete from ford_fsa_head where vin in ('%1', '%2')").arg(kFordVin, kOtherFordVin));
        serverSql(QStringLiteral("delete from installed_interface where method = 'h2-13480' or name = 'ford_fsa'"));
        serverSql(QStringLiteral("delete from system_params where param_id = 13480"));
        serverSql(QStringLiteral("update usr_data set daimleruserid = null where user_id = 3"));
        qiro::repairorder::LastRecallCheck() = m_lastCheck;
        configureXentry(false);
        WorkformSuite::TearDown();
    }

    static void offer(const char *interfaceName)
    {
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('%1', 'h2-13480')")
                      .arg(QLatin1String(interfaceName)));
    }

    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }

    // A repair order on a vehicle of its own, paired with a work order of the diagnostic
    // system when a job id is given.
    void seedOrder(int id, int status, const QString &vin, const QString &job = QString(), int brand = 0) const
    {
        seedWorkform(id, site(), status, {status}, id % 1000,
                     QStringLiteral("update workform set car_id = %1, advisor = 3 where wkf_id = %1").arg(id));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values "
                                 "(%1, 'MAN-%1', '%2', 'MAN-%3', %4)")
                      .arg(id)
                      .arg(vin)
                      .arg(id % 1000)
                      .arg(brand > 0 ? QString::number(brand) : QStringLiteral("null")));
        if (job.isEmpty())
            return;
        serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description, wkf_id) "
                                 "values ('%1', '%2', '2026-12-15 08:00', 'Teszt', %3)")
                      .arg(job, vin)
                      .arg(id));
        serverSql(QStringLiteral("update workform set xentry_id = '%1' where wkf_id = %2").arg(job).arg(id));
    }

    static QList<QJsonObject> sentDocuments(const char *method)
    {
        QList<QJsonObject> out;
        for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(false), QLatin1String(method)))
            out << params.at(0).toObject();
        return out;
    }

    // The order's synchronisations from the window; the background sending at the window's
    // opening names no action.
    static QList<QJsonObject> synchronisations()
    {
        QList<QJsonObject> out;
        for (const QJsonObject &doc : sentDocuments("MercedesXentryDmsInterface.send_work_order"))
            if (doc.contains(QStringLiteral("proc_type")))
                out << doc;
        return out;
    }

    static int checksOf(const QString &vin)
    {
        return serverValue(QStringLiteral("select count(*) from ford_fsa_head where vin = '%1'").arg(vin)).toInt();
    }

    void offerRecallService() const
    {
        // The recall check is asked for as a call of the server's own.
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ford_fsa', 'rpc')"));
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                 "(13480, 100, 'active_fsa_service', 'F', 'y')"));
    }

    // Opens the order like the fixture, then waits until the workers the window started
    // are gone: a worker still holding its session would refuse the next case's one.
    void openSettled(int id, bool modify, const std::function<void(Tworkform_frm *)> &action)
    {
        open(id, modify, action);
        waitForWorkers();
    }
    static void waitForWorkers()
    {
        QIRO_WAIT_TRUE(!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")) &&
                           !TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_FSA")),
                       10000);
        QCoreApplication::processEvents();
    }

    QDateTime m_lastCheck;
};

// The jobs read back after a synchronisation tell each warranty job (paid by the
// manufacturer, liability or warranty parts) that came without its damage code; a customer's
// job and a warranty job with its code say nothing.
TEST_F(WorkformManufacturerTest, ASynchronisationTellsTheWarrantyJobsThatCameWithoutTheirDamageCode)
{
    offer("MercedesXentryDmsInterface");
    serverSql(QStringLiteral("update usr_data set daimleruserid = 'NAGYB01' where user_id = 3"));
    login();
    const QString brandBefore = dm->CurrentBrandName();
    struct TBrandBack
    {
        Tdata_mod *dm;
        QString name;
        ~TBrandBack() { dm->SetCurrentBrand(dm->CurrentBrandId(), name); }
    } brandBack{dm.get(), brandBefore};
    dm->SetCurrentBrand(dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1, QStringLiteral("MERCEDES-BENZ"));
    base->InvalidateLookupDSAll(QStringLiteral("get_foremen"));
    seedOrder(13492, 2, QStringLiteral("WDD2050041F134920"));
    serverSql(QStringLiteral("update workform set send_to_xentry = 'y' where wkf_id = 13492"));
    // Warranty without a code, liability with an empty one, warranty parts with its code, customer.
    serverSql(QStringLiteral("update job set wptype_id = 3, warranty_code = null where job_id = 134921"));
    const struct { int job, payType; const char *code; } jobs[] = {{134922, 5, "''"}, {134923, 10, "'1234567'"},
                                                                   {134924, 1, "null"}};
    for (const auto &j : jobs)
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id, wptype_id, "
                                 "warranty_code) values (%1, 13492, 'Teszt job %1', 2, 3, %2, %3)")
                      .arg(j.job)
                      .arg(j.payType)
                      .arg(QString::fromLatin1(j.code)));
    QString warning;
    QStringList atOpen, told, waitTexts;
    QString caption;
    bool checked = false;
    openSettled(13492, true, [&](Tworkform_frm *w) {
        atOpen = dialogs.messages();
        checked = w->chk_xentry->isChecked();
        // The program's language file, so that the wait window's text is the one a user reads.
        const choosertest::LanguageFileScope language(0);
        warning = qiro::repairorder::WfText(
            1013037, "\"A Xentry-ből érkezett kárkód nem 7 karakter hosszú volt, azért nem került átvételre\"");
        caption = qiro::repairorder::WfText(1013360, "XENTRY-be küldés");
        const vhcsalestest::TWaitWindowWatch wait;
        w->b_start_EPC->click();
        waitTexts = wait.texts;
        told = dialogs.messages().mid(atOpen.size());
    });
    ASSERT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    // The wait window names what the user pressed, once the interface's settings were
    // checked under its own text.
    EXPECT_FALSE(waitTexts.isEmpty());
    const QString checking = QStringLiteral("Mercedes-Benz XENTRY konfiguráció és szerver figyelő ellenőrzése ...");
    EXPECT_EQ(waitTexts.count(caption) + waitTexts.count(checking), waitTexts.size())
        << caption.toStdString() << " / " << waitTexts.join(u'|').toStdString();
    EXPECT_GT(waitTexts.count(caption), 0) << waitTexts.join(u'|').toStdString();
    // Opening the order does not check the codes: only what came back from the system.
    EXPECT_EQ(atOpen.count(warning), 0);
    EXPECT_EQ(told.count(warning), 2) << told.join(u'|').toStdString();
}

// On a Mercedes order the box offered by the advisor's id at the maker decides the
// commands: checked, the order is sent and finished there and the labour-times commands
// go; unchecked, they come back. Clicking the box marks the header changed.
TEST_F(WorkformManufacturerTest, TheDiagnosticSystemsBoxDecidesItsCommands)
{
    offer("MercedesXentryDmsInterface");
    serverSql(QStringLiteral("update usr_data set daimleruserid = 'NAGYB01' where user_id = 3"));
    login();
    const QString brandBefore = dm->CurrentBrandName();
    struct TBrandBack
    {
        Tdata_mod *dm;
        QString name;
        ~TBrandBack() { dm->SetCurrentBrand(dm->CurrentBrandId(), name); }
    } brandBack{dm.get(), brandBefore};
    dm->SetCurrentBrand(dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1, QStringLiteral("MERCEDES-BENZ"));
    base->InvalidateLookupDSAll(QStringLiteral("get_foremen"));
    seedOrder(13481, 2, QStringLiteral("WDD2050041F134810"));
    serverSql(QStringLiteral("update workform set send_to_xentry = 'y' where wkf_id = 13481"));
    struct TState
    {
        bool checked = false, finishShown = false, finishEnabled = false, assystShown = true, resultShown = true,
             syncShown = false;
        QString syncCaption;
    };
    const auto stateOf = [](Tworkform_frm *w) {
        TState s;
        s.checked = w->chk_xentry->isChecked();
        s.finishShown = !w->b_sent_to_xentry->isHidden();
        s.finishEnabled = w->b_sent_to_xentry->isEnabled();
        s.assystShown = !w->btn_assyst->isHidden();
        s.resultShown = !w->b_read_joborder->isHidden();
        s.syncShown = !w->b_start_EPC->isHidden();
        s.syncCaption = w->b_start_EPC->text();
        return s;
    };
    TState atOpen, afterClick, afterSecond;
    bool changed = false;
    openSettled(13481, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ASSERT_TRUE(w->chk_xentry->isVisible());
        atOpen = stateOf(w);
        click(w->chk_xentry);
        afterClick = stateOf(w);
        changed = w->State().baseDataChanged;
        click(w->chk_xentry);
        afterSecond = stateOf(w);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(atOpen.checked);
    EXPECT_TRUE(atOpen.finishShown);
    EXPECT_TRUE(atOpen.finishEnabled);
    EXPECT_FALSE(atOpen.assystShown);
    EXPECT_FALSE(atOpen.resultShown);
    EXPECT_TRUE(atOpen.syncShown);
    EXPECT_EQ(atOpen.syncCaption, QStringLiteral("XENTRY-be küldés"));
    EXPECT_FALSE(afterClick.checked);
    EXPECT_FALSE(afterClick.finishShown);
    EXPECT_TRUE(afterClick.assystShown);
    EXPECT_FALSE(afterClick.resultShown);
    EXPECT_FALSE(afterClick.syncShown);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(afterSecond.checked);
    EXPECT_TRUE(afterSecond.finishShown);
    EXPECT_FALSE(afterSecond.assystShown);
}

// Only an invoiced order paired with a work order is reported finished, without its plate;
// the others are refused with the reason and nothing is sent.
TEST_F(WorkformManufacturerTest, OnlyAnInvoicedPairedOrderIsReportedFinished)
{
    offer("MercedesXentryDmsInterface");
    login();
    const struct
    {
        int id, status;
        const char *job, *refusal;
    } cases[] = {{13482, 9, "J-13482", "A munkalap állapota nem számlázott"},
                 {13483, 12, "", "Nem XENTRY munkalap"},
                 {13484, 12, "J-13484", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString vin = QStringLiteral("WDD2050041F%1").arg(c.id * 10);
        seedOrder(c.id, c.status, vin, QString::fromLatin1(c.job));
        dialogs.clear();
        s_server->requests(true);
        openSettled(c.id, false, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The opening's own sending ends first.
            waitForWorkers();
            w->b_sent_to_xentryClick();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        QList<QJsonObject> finishing;
        for (const QJsonObject &doc : synchronisations())
            if (doc.value(QStringLiteral("proc_type")).toString() == QLatin1String("FinishOrder"))
                finishing << doc;
        if (*c.refusal) {
            EXPECT_TRUE(dialogs.messages().contains(QString::fromUtf8(c.refusal)))
                << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(finishing.isEmpty());
            continue;
        }
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(finishing.size(), 1);
        EXPECT_EQ(finishing.first().value(QStringLiteral("JobId")).toString(), QString::fromLatin1(c.job));
        EXPECT_FALSE(finishing.first().contains(QStringLiteral("lic_plate_number")));
        EXPECT_NE(serverValue(QStringLiteral("select coalesce(finished_date, '<null>') from xentry_job where job_id = "
                                             "'%1'")
                                  .arg(QLatin1String(c.job))),
                  QStringLiteral("<null>"));
    }
}

// Generate Bills closing a paired order reports it finished to the diagnostic system on
// its own; an order without a pairing is billed without a word to it.
TEST_F(WorkformManufacturerTest, BillingAPairedOrderReportsItFinished)
{
    offer("MercedesXentryDmsInterface");
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const struct
    {
        int id;
        const char *job;
    } cases[] = {{13490, "J-13490"}, {13491, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedOrder(c.id, 9, QStringLiteral("WDD2050041F%1").arg(c.id * 10), QString::fromLatin1(c.job));
        dialogs.clear();
        int statusAfter = 0;
        openSettled(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            waitForWorkers();
            s_server->requests(true);
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            Tworkform_frm::TPayerSheetView &sheet = w->PayerSheet(1);
            if (sheet.payType->KeyValue().toInt() <= 0)
                sheet.payType->SetKeyValue(1);
            sheet.printAfterWrite->setChecked(false);
            ASSERT_TRUE(w->btn_szamlaz->isEnabled());
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            statusAfter = w->State().status;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(statusAfter, 12) << dialogs.messages().join(u'|').toStdString();
        // Neither order hears a refusal of the finishing.
        for (const QString &message : dialogs.messages())
            EXPECT_FALSE(message.contains(QStringLiteral("XENTRY")) || message.contains(QStringLiteral("nem számlázott")))
                << message.toStdString();
        QList<QJsonObject> finishing;
        for (const QJsonObject &doc : synchronisations())
            if (doc.value(QStringLiteral("proc_type")).toString() == QLatin1String("FinishOrder"))
                finishing << doc;
        if (!*c.job) {
            EXPECT_TRUE(finishing.isEmpty());
            continue;
        }
        ASSERT_EQ(finishing.size(), 1);
        EXPECT_EQ(finishing.first().value(QStringLiteral("JobId")).toString(), QString::fromLatin1(c.job));
        EXPECT_NE(serverValue(QStringLiteral("select coalesce(finished_date, '<null>') from xentry_job where job_id = "
                                             "'%1'")
                                  .arg(QLatin1String(c.job))),
                  QStringLiteral("<null>"));
    }
}

// The document page of the paired work order opens in the browser when it is a web
// address; anything else is refused with the reason and not handed to the desktop.
TEST_F(WorkformManufacturerTest, TheDocumentPageOpensOnlyAWebAddress)
{
    offer("MercedesXentryDmsInterface");
    login();
    seedOrder(13485, 2, QStringLiteral("WDD2050041F134850"), QStringLiteral("J-13485"));
    qiro::test::UrlCatcher web(QStringLiteral("https"));
    qiro::test::UrlCatcher local(QStringLiteral("file"));
    const struct
    {
        const char *link;
        bool opened;
    } cases[] = {{"https://xentry.invalid/document/13485", true}, {"file:///etc/passwd", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        serverSql(QStringLiteral("update xentry_job set browser_url = '%1' where job_id = 'J-13485'")
                      .arg(QLatin1String(c.link)));
        web.urls.clear();
        local.urls.clear();
        dialogs.clear();
        int openedBySync = -1;
        openSettled(13485, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The opening's own sending ends first.
            waitForWorkers();
            w->chk_xentry->setChecked(true);
            w->b_start_EPC->click();
            // Already paired: the synchronisation itself opens nothing.
            openedBySync = int(web.urls.size() + local.urls.size());
            ASSERT_TRUE(w->btn_xentry_edit->isVisible());
            click(w->btn_xentry_edit);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(openedBySync, 0);
        EXPECT_TRUE(local.urls.isEmpty());
        if (c.opened) {
            ASSERT_EQ(web.urls.size(), 1);
            EXPECT_EQ(web.urls.first().toString(), QString::fromLatin1(c.link));
        } else {
            EXPECT_TRUE(web.urls.isEmpty());
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String(c.link)))
                << dialogs.messages().join(u'|').toStdString();
        }
    }
}

// Changed dates are saved by a status change before the order goes; a quantity with more
// decimals than allowed stops the synchronisation before anything is sent.
TEST_F(WorkformManufacturerTest, TheSynchronisationSavesDatesFirstAndRefusesLongFractions)
{
    offer("MercedesXentryDmsInterface");
    login();
    seedOrder(13486, 2, QStringLiteral("WDD2050041F134860"), QStringLiteral("J-13486"));
    const struct
    {
        double quantity;
        bool sent;
    } cases[] = {{1.5, true}, {1.255, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        serverSql(QStringLiteral("update work_item set quantity = %1 where job_id in (select job_id from job where "
                                 "wkf_id = 13486)")
                      .arg(c.quantity));
        dialogs.clear();
        bool pendingAfter = true;
        int statusSaves = -1, sends = -1;
        openSettled(13486, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The opening's own sending ends first.
            waitForWorkers();
            w->chk_xentry->setChecked(true);
            w->State().unsavedDateChange = true;
            s_server->requests(true);
            w->b_start_EPC->click();
            pendingAfter = w->State().unsavedDateChange;
            statusSaves = int(sentDocuments("service.update_workform_status").size());
            sends = int(synchronisations().size());
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(pendingAfter);
        EXPECT_EQ(statusSaves, 1);
        EXPECT_EQ(sends, c.sent ? 1 : 0);
        EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A mennyiség tört része")).size(), c.sent ? 0 : 1)
            << dialogs.messages().join(u'|').toStdString();
    }
}

// A cancelled order's synchronisation cancels the work order and keeps no page to open;
// an open one sends it on and keeps the page.
TEST_F(WorkformManufacturerTest, ACancelledOrdersSynchronisationCancelsAndKeepsNoPage)
{
    offer("MercedesXentryDmsInterface");
    login();
    seedOrder(13489, 2, QStringLiteral("WDD2050041F134890"), QStringLiteral("J-13489"));
    serverSql(QStringLiteral("update xentry_job set browser_url = 'https://xentry.invalid/document/13489' where "
                             "job_id = 'J-13489'"));
    qiro::test::UrlCatcher web(QStringLiteral("https"));
    const struct
    {
        int status;
        const char *action;
        bool page;
    } cases[] = {{10, "CANCEL", false}, {2, "transfer", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        serverSql(QStringLiteral("update workform set wkstat_id = %1 where wkf_id = 13489").arg(c.status));
        web.urls.clear();
        dialogs.clear();
        openSettled(13489, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The opening's own sending ends first.
            waitForWorkers();
            w->chk_xentry->setChecked(true);
            s_server->requests(true);
            w->b_start_EPCClick();
            w->btn_xentry_editClick();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const QList<QJsonObject> sent = synchronisations();
        ASSERT_EQ(sent.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(sent.first().value(QStringLiteral("proc_type")).toString(), QLatin1String(c.action));
        EXPECT_EQ(web.urls.size(), c.page ? 1 : 0);
    }
}

// The recall panel stands in the header; "FSA" shows the vehicle's recall requests and then
// reads the campaigns again, or says that the search is not available. A vehicle checked
// today is not asked about again; another vehicle read into the order is.
TEST_F(WorkformManufacturerTest, TheRecallPanelFsaButtonAndAVehicleReadAnew)
{
    offerRecallService();
    login();
    seedOrder(13487, 2, kFordVin, QString(), 1);
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values (13488, "
                             "'MAN-13488', '%1', 'MAN-488', 1)")
                  .arg(kOtherFordVin));
    serverSql(QStringLiteral("insert into ford_fsa_head (head_id, vin, create_date, result) values (13487, '%1', "
                             "sysdate, 'N')")
                  .arg(kFordVin));
    qiro::repairorder::LastRecallCheck() = QDateTime();
    QStringList searched;
    int reloads = -1;
    bool inHeader = false, panelShown = false, buttonShown = false, timerIdle = false;
    int timerInterval = 0;
    QString iconAfterRead;
    {
        TSlotOverride search(TRepairOrderNeighbours::ShowFordFsaSearchSlot(),
                             [&](QWidget *, const QString &vin) { searched << vin; });
        openSettled(13487, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            inHeader = w->p_fsa->parentWidget() == w->p_xentry->parentWidget();
            panelShown = w->p_fsa->isVisible();
            timerIdle = !w->timer_fsa->isActive();
            timerInterval = w->timer_fsa->interval();
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            w->pg_job_footer->setCurrentWidget(w->ts_campaign);
            buttonShown = w->btnFSA->isVisible();
            s_server->requests(true);
            click(w->btnFSA);
            reloads = int(sentDocuments("service.get_repair_order_campaigns").size());
            // Another vehicle into the order, its other plate confirmed: its VIN was never
            // checked.
            w->State().carId = 13488;
            dialogs.answerNext(mrYes);
            w->read_car(0);
            (void)QTest::qWaitFor([&] { return checksOf(kOtherFordVin) == 1; }, 15000);
            (void)QTest::qWaitFor([&] { return !TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_FSA")); },
                            5000);
            QCoreApplication::processEvents();
            iconAfterRead = w->btn_fsa_status->toolTip();
        });
    }
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(inHeader);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(timerIdle);
    EXPECT_EQ(timerInterval, 5000);
    EXPECT_EQ(searched, QStringList{kFordVin});
    EXPECT_EQ(reloads, 1);
    // Checked today already: the opening asked nothing.
    EXPECT_EQ(checksOf(kFordVin), 1);
    EXPECT_EQ(checksOf(kOtherFordVin), 1);
    EXPECT_EQ(iconAfterRead, QStringLiteral("FSA lekérdezés folyamatban"));

    // Without the search window the user is told; the campaigns are read again all the same.
    dialogs.clear();
    openSettled(13487, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->pg_job_footer->setCurrentWidget(w->ts_campaign);
        s_server->requests(true);
        click(w->btnFSA);
        reloads = int(sentDocuments("service.get_repair_order_campaigns").size());
    });
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("not available")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(reloads, 1);
}

// On a BYD order the maker's system makes the campaign's job from its activity: it is asked
// with the order, the VIN, the site, the campaign code and its last day, no job is written
// by the window, and the list shows the order holding the job.
TEST_F(WorkformManufacturerTest, ABydOrdersCampaignBecomesTheMakersJob)
{
    offer("BydDmsInterface");
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (13485, 'BYD')"));
    login();
    seedOrder(13485, 2, kBydVin, QString(), 13485);
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, valid_from, "
                             "valid_to) values (13485, 'T13-BYD', 'BYD akció 13485', '2026-01-01 00:00:00', "
                             "'2027-03-31 00:00:00')"));
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values "
                             "(13485, 13485, '%1', '%1')")
                  .arg(kBydVin));
    QString note;
    int shownJob = 0;
    bool offered = false, offeredAfter = true;
    openSettled(13485, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->pg_job_footer->setCurrentWidget(w->ts_campaign);
        ASSERT_TRUE(w->q_campaign->Active());
        ASSERT_EQ(w->q_campaign->RecordCount(), 1);
        offered = w->b_campaign_to_job->isEnabled();
        s_server->requests(true);
        click(w->b_campaign_to_job);
        note = w->q_campaign->FieldByName(QStringLiteral("status"))->AsString();
        offeredAfter = w->b_campaign_to_job->isEnabled();
        shownJob = w->q_job->FieldByName(QStringLiteral("JOB_ID"))->AsInteger();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(offered);
    const QList<QJsonObject> asked = sentDocuments("BydDmsInterface.get_ActivityInfo");
    ASSERT_EQ(asked.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.first().value(QStringLiteral("wkf_id")).toInt(), 13485);
    EXPECT_EQ(asked.first().value(QStringLiteral("vin")).toString(), kBydVin);
    EXPECT_EQ(asked.first().value(QStringLiteral("site_id")).toInt(), site());
    EXPECT_EQ(asked.first().value(QStringLiteral("activityCode")).toString(), QStringLiteral("T13-BYD"));
    EXPECT_EQ(asked.first().value(QStringLiteral("end_date")).toString(), QStringLiteral("2027-03-31"));
    int written = 0;
    for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(false), QStringLiteral("db.execute_procedure")))
        written += QString::fromUtf8(QJsonDocument(params).toJson()).contains(QLatin1String("INSERT_JOB")) ? 1 : 0;
    EXPECT_EQ(written, 0);
    const int job = serverValue(QStringLiteral("select job_id from job where wkf_id = 13485 and campaign_code = "
                                               "'T13-BYD'"))
                        .toInt();
    EXPECT_GT(job, 0);
    EXPECT_EQ(shownJob, job);
    EXPECT_EQ(note, QStringLiteral("Munkalapon: MU-2026/000485"));
    EXPECT_FALSE(offeredAfter);
}

} // namespace
