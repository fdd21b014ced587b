#pragma once
// One reference server for a suite of repair-order window cases; each case logs in afresh
// (its own session, global data module and lookup cache), seeds the repair orders it
// works on under ids of its own, answers the program's dialogs and records them.

#include "chooserfixture.h"
#include "stylesheetscope.h"

#include "base/clock.h"
#include "repairorder/workform/workform.h"
#include "shell/neighbourservices.h"

#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/mainform.h"
#include "shell/runslot.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>

#include <tuple>
#include <type_traits>

namespace workformtest {

// The test clock's day, moved by the given days, as the server's date columns hold it.
inline QString clockDay(int days = 0)
{
    return qiro::ClockToday().addDays(days).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Types the text over what the line edit shows, as a user replacing it.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Chooses the entry of the id in the lookup's list as a user does: the list opened, a step
// per row from the value chosen before, Enter.
inline void chooseInList(TZDBLookupComboBox *box, int id)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    TDataSet *list = box->ListSource()->DataSet();
    const TField *key = list->FindField(QStringLiteral("id"));
    if (!key)
        key = list->FindField(QStringLiteral("type"));
    int to = 0, from = -1;
    for (int r = 0; r < list->RecordCount(); ++r) {
        if (list->ValueAt(r, key).toInt() == id)
            to = r;
        if (list->ValueAt(r, key).toInt() == box->KeyValue().toInt())
            from = r;
    }
    for (int step = from; step < to; ++step)
        QTest::keyClick(box, Qt::Key_Down);
    for (int step = to; step < from; ++step)
        QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Return);
}

// What the warranty tabs show of a claim: the claims page, the online status page,
// "Rendszeresen karbantartott", the online export group, and the claim's columns shown on
// the warranty sheet (by field) and on the jobs ("job:" and the field).
struct TWarrantyTabsSeen
{
    bool guarPage = false, statusPage = false, maintained = false, exportGroup = false;
    QStringList columns;
};

inline TWarrantyTabsSeen warrantyTabsOf(Tworkform_frm *w)
{
    TWarrantyTabsSeen s;
    s.guarPage = w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_guar));
    s.statusPage = w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_ows_status));
    s.maintained = !w->chk_karbantartott->isHidden();
    s.exportGroup = !w->grp_export_ows->isHidden();
    TZcxGridDBTableView *sheet = w->PayerSheet(3).grid;
    for (const char *field : {"reconciliation_quantity", "Accept_value_part", "Accept_value_labour",
                              "Accept_value_other", "main_item", "send_ser", "accept_value_dh"})
        if (sheet->ColumnByFieldName(QLatin1String(field))->Visible())
            s.columns << QLatin1String(field);
    if (w->g_job->ColumnByFieldName(QStringLiteral("warranty_code"))->Visible())
        s.columns << QStringLiteral("job:warranty_code");
    return s;
}

// The main window's part search on a key of its own (so that no global hot key of the
// session takes it first) while the object lives; the part numbers it was asked for.
class TPartSearchKey
{
public:
    TPartSearchKey(TZApplicationSession *session, Tdata_mod *dm)
        : m_main(session, dm),
          m_search(TNeighbourServices::PartInfoSearchHook(), [this](const TPartInfoSearchRequest &r) {
              searched << r.partNumber;
              return true;
          })
    {
        m_main.EnsureMenu();
        if (QAction *partInfo = m_main.MenuItem(QStringLiteral("mi_partsearch")))
            partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    }
    bool ready() { return m_main.MenuItem(QStringLiteral("mi_partsearch")) != nullptr; }
    // Presses the key in the widget.
    static void press(QWidget *w) { QTest::keyClick(w, Qt::Key_F9, Qt::ControlModifier); }

    QStringList searched;

private:
    TMainForm m_main;
    TSlotOverride<std::remove_reference_t<decltype(TNeighbourServices::PartInfoSearchHook())>> m_search;
};

class WorkformSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new qiro::test::ReferenceServer;
        s_server->start();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        m_previousTerminate = Tdata_mod::TerminateApplication();
        Tdata_mod::TerminateApplication() = [] {};
        // As in the other window suites: no PDF file printer nobody would name a file for.
        m_previousPdfPrinter = std::exchange(PdfFilePrinterOffered(), false);
        QVariant info;
        ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(s_server->url(), true), info));
        qiro::SetLastServerInfo(info);
    }

    void TearDown() override
    {
        base.reset();
        dm.reset();
        session.reset();
        Tdata_mod::TerminateApplication() = m_previousTerminate;
        SetUserRights(QString());
        SetIsSuperUser(false);
        qiro::SetLastServerInfo(QVariant());
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
        PdfFilePrinterOffered() = m_previousPdfPrinter;
    }

    // The service advisor of the demo keeps the repair orders.
    void login(const QString &user = QStringLiteral("nagyb"),
               const QString &password = QStringLiteral("secret2"))
    {
        session = std::make_unique<TZApplicationSession>(s_server->url(), nullptr);
        session->SetReconnectDelay(1);
        session->Connect();
        dm = std::make_unique<Tdata_mod>(session.get());
        CreateSecurityModule(nullptr, session.get());
        base = std::make_unique<Tbase_datas_modul>(session.get(), dm.get());
        qiro::LoginRecord record;
        record.UserName = user;
        record.Password = password;
        qiro::SetLoginData(record);
        QString step;
        ASSERT_TRUE(dm->getInitData(step)) << step.toStdString();
        ASSERT_TRUE(dm->Authenticated()) << user.toStdString();
        ASSERT_TRUE(dm->initSessionBrand_site()) << dialogs.messages().join(u'|').toStdString();
        s_server->journal(true);
    }

    // The connection parameters of the diagnostic system's production interface: set for
    // the cases that synchronise repair orders with it, cleared after them.
    static void configureXentry(bool on)
    {
        serverSql(QStringLiteral("update system_params set str_value = %1 where code in "
                                 "('mercedes_xentry_srsds_user_name_prod', 'mercedes_xentry_srsds_user_pass_prod', "
                                 "'mercedes_xentry_srsds_service_endpoint_url_prod')")
                      .arg(on ? QStringLiteral("'x'") : QStringLiteral("null")));
    }

    static void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), s_server->adminPassword()));
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }

    // The first cell of a query on the server's data; "<none>" without a row.
    static QString serverValue(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), s_server->adminPassword()));
        const QJsonArray rows = admin.query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        if (rows.isEmpty())
            return QStringLiteral("<none>");
        const QJsonValue v = rows.at(0).toArray().at(0);
        return v.isNull() ? QStringLiteral("<null>") : v.toVariant().toString();
    }

    // The demo's partners by their names (see qiro::test::PartnerId).
    static int dunakanyarId()
    {
        return qiro::test::PartnerId(s_server->port(), qiro::test::kDunakanyarFlotta);
    }
    static int kovacsJanosId() { return qiro::test::PartnerId(s_server->port(), qiro::test::kKovacsJanos); }
    // A repair order of this case: its head on the site with the given
    // status, one job per entry of jobs (its status) and one labour item per job.
    static void seedWorkform(int id, int site, int status, const QList<int> &jobStatuses, int serial = 1,
                             const QString &extra = QString())
    {
        serverSql(QStringLiteral(
                      "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                      "wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no, cus_memo) values "
                      "(%1, 12002, 'MU', 2026, %2, '2026-12-15 08:00:00', %3, 1, 1, 2, 2, %4, 1000, "
                      "'Teszt panasz %1')")
                      .arg(id)
                      .arg(serial)
                      .arg(status)
                      .arg(site));
        int job = id * 10;
        for (int jobStatus : jobStatuses) {
            ++job;
            serverSql(
                QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                               "(%1, %2, 'Teszt job %1', %3, 3)")
                    .arg(job)
                    .arg(id)
                    .arg(jobStatus));
            serverSql(
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, "
                               "price, discount, tax_rate, item_no, wkstat_id) values (%1, %1, 2, "
                               "'Munkadíj %1', 1, 10000, 0, 27, 1, 2)")
                    .arg(job));
        }
        if (!extra.isEmpty())
            serverSql(extra);
    }

    // Opens the repair order and runs the action on the window while it is shown; the
    // window is closed after the action unless the action closed it.
    bool open(int id, bool modify, const std::function<void(Tworkform_frm *)> &action, int *idAfter = nullptr,
              bool quickLoginPass = false)
    {
        TWorkformOpenRequest request;
        request.workOrderId = id;
        request.modify = modify;
        request.quickLoginPass = quickLoginPass;
        const bool changed = openRequest(request, action);
        if (idAfter)
            *idAfter = request.workOrderId;
        return changed;
    }

    // The same for a request of the case's own (a new order, opening options).
    bool openRequest(TWorkformOpenRequest &request, const std::function<void(Tworkform_frm *)> &action)
    {
        bool shown = false;
        choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            shown = true;
            if (action)
                action(w);
            if (w->isVisible())
                w->close();
        });
        const bool changed = TNeighbourServices::OpenWorkform(request);
        m_shown = shown;
        return changed;
    }

    // A prefix of this case under the Ford voucher format, made from the demo's repair-order
    // prefix.
    static void seedFordPrefix(int id, const QString &prefix)
    {
        seedOrderPrefix(id, prefix, QStringLiteral("format_system_type = 'F'"));
    }

    // A repair-order prefix of this case made from the demo's, with the columns set as given.
    static void seedOrderPrefix(int id, const QString &prefix, const QString &set = QString())
    {
        serverSql(QStringLiteral("create table caseprefix_%1 as select * from prefix where prefix_value = 'MU'")
                      .arg(id));
        serverSql(QStringLiteral("update caseprefix_%1 set prefix_id = %1, prefix_value = '%2'%3")
                      .arg(id)
                      .arg(prefix, set.isEmpty() ? QString() : QStringLiteral(", ") + set));
        serverSql(QStringLiteral("insert into prefix select * from caseprefix_%1").arg(id));
        serverSql(QStringLiteral("drop table caseprefix_%1").arg(id));
    }

    // The documents the window sent to be saved since the last call.
    static QList<QJsonObject> savedDocuments()
    {
        QList<QJsonObject> out;
        for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(true),
                                                              QStringLiteral("service.write_repair_order")))
            out << params.at(0).toObject();
        return out;
    }

    // The record locks held on the repair order.
    static int lockCount(int id)
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'WORKFORM' and "
                                          "record_id = '%1'")
                               .arg(id))
            .toInt();
    }

    // The default country document of a Czech installation.
    static QVariant czechCountry()
    {
        QVariant country;
        JsonParseVar(QStringLiteral(R"({"country_code_id": 3, "country_code_guid": "", )"
                                    R"("country_code_iso_code": "CZ", "country_code_eu_member": "y", )"
                                    R"("country_code_deleted": "", "country_code_description": "", )"
                                    R"("country_code_memo": ""})"),
                     country);
        return country;
    }

    // The calls of the procedure among the requests sent, each by its parameters' names.
    static QList<QJsonObject> procedureCalls(const QList<qiro::test::ReferenceServer::Request> &sent,
                                             const QString &procedure)
    {
        QList<QJsonObject> found;
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure"))) {
            if (!p.at(0).toString().endsWith(procedure, Qt::CaseInsensitive))
                continue;
            QJsonObject byName;
            for (const QJsonValue &v : p.at(1).toArray())
                byName.insert(v.toObject().value(QStringLiteral("name")).toString().toLower(),
                              v.toObject().value(QStringLiteral("value")));
            found << byName;
        }
        return found;
    }

    // The logged-in user's site, and another one.
    int site() const { return dm->CurrentSiteId(); }
    int otherSite() const { return dm->CurrentSiteId() == 1 ? 2 : 1; }

    static inline qiro::test::ReferenceServer *s_server = nullptr;
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<Tbase_datas_modul> base;
    bool m_shown = false;

private:
    qiro::detail::HostLookups m_previousLookups;
    std::function<void()> m_previousTerminate;
    bool m_previousPdfPrinter = true;
};

} // namespace workformtest
