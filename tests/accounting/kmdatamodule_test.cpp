// The accounting data modules against the reference server, as the demo accountant:
// the parameter cache, the close dates and their checks, the country code, the lookup
// lists in the current language, the report definitions, a dimension and its values, and
// the own company's header lines.

#include "accountingsession.h"
#include "languagefilescope.h"

#include "accounting/core/kmdimensionsql.h"
#include "accounting/core/kmglobals.h"

#include "base/clock.h"
#include "base/conversions.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

namespace {

using accountingtest::AccountingSession;
using accountingtest::Sent;

QDate dayOf(const QString &serverDate)
{
    return QDate::fromString(serverDate.left(10), QStringLiteral("yyyy-MM-dd"));
}

class KMDataModuleCases : public AccountingSession
{
};

TEST_F(KMDataModuleCases, TheSessionMakesBothModulesAndFreesThemWithIt)
{
    ASSERT_NE(km(), nullptr);
    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(km()->objectName(), QStringLiteral("KMDataModule"));
    EXPECT_EQ(app()->objectName(), QStringLiteral("KMAppServer"));
    EXPECT_EQ(km()->parent(), session.get());
    logout();
    EXPECT_EQ(TKMDataModule::Instance(), nullptr);
    EXPECT_EQ(TKMAppServer::Instance(), nullptr);
}

// A session started without the factory's modules (the program's own session object
// before it has a database session): the accounting start-up asks the one factory, which
// makes both modules once; asking again, by the start-up's path or the factory's, hands
// out the same two, and their users (the own company's lines) read through them.
class AccountingModulesWithoutTheFactory : public AccountingSession
{
protected:
    void SetUp() override { ChooserSessionTest::SetUp(); }
};

TEST_F(AccountingModulesWithoutTheFactory, TheStartUpMakesBothModulesOnceAndTheirUsersGetThem)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"), false);
    ASSERT_EQ(TKMDataModule::Instance(), nullptr);
    ASSERT_EQ(TKMAppServer::Instance(), nullptr);
    const int userId =
        serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'")).toInt();
    TNeighbourServices::AccountingStartup(userId);
    TKMDataModule *const madeKm = TKMDataModule::Instance();
    TKMAppServer *const madeApp = TKMAppServer::Instance();
    ASSERT_NE(madeKm, nullptr);
    ASSERT_NE(madeApp, nullptr);
    EXPECT_EQ(madeKm->Session(), session.get());
    EXPECT_EQ(madeApp->parent(), session.get());
    EXPECT_EQ(madeKm->AccountingUserId(), userId);

    EXPECT_EQ(TKMDataModule::Ensure(), madeKm);
    TNeighbourServices::AccountingModulesFactory(session.get());
    TNeighbourServices::AccountingStartup(userId);
    EXPECT_EQ(TKMDataModule::Instance(), madeKm);
    EXPECT_EQ(TKMAppServer::Instance(), madeApp);
    EXPECT_EQ(session->findChildren<TKMDataModule *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(session->findChildren<TKMAppServer *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    QStringList lines;
    KMFillOwnCompanyLines(lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), serverValue(QStringLiteral("select cegnev from sajat_cegadatok where telephely = '%1'")
                                             .arg(dm->OwnSiteData().code)));
}

TEST_F(KMDataModuleCases, ParametersAreCachedByExactCodeAndKind)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, "
                             "num_value, str_value, description) "
                             "values (32901, 900, 't130_flag_n', 'F', 'N', null, null, 'T130'), "
                             "(32902, 900, 't130_flag_null', 'F', null, null, null, 'T130'), "
                             "(32903, 900, 't130_both', 'N', null, 7, 'hét', 'T130')"));
    struct Case
    {
        const char *code;
        bool flag;
        int number;
        const char *text;
    };
    const Case cases[] = {
        {"t130_flag_n", true, 0, ""}, // a flag holding "N" is set: only a null flag is not
        {"t130_flag_null", false, 0, ""},
        {"t130_both", false, 7, "hét"}, // a number and then a text of one code: both read
        {"T130_BOTH", false, 0, ""},    // the code is matched exactly
        {"t130_missing", false, 0, ""},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(km()->KMGetSysParamFlag(code), c.flag) << c.code;
        EXPECT_EQ(km()->KMGetSysParamInt(code), c.number) << c.code;
        EXPECT_EQ(km()->KMGetSysParamStr(code), QString::fromUtf8(c.text)) << c.code;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // Asked again, every answer comes from the cache, the missing code's too.
    takeSent();
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        km()->KMGetSysParamFlag(code);
        km()->KMGetSysParamInt(code);
        km()->KMGetSysParamStr(code);
    }
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);
    // Emptied, the cache reads the server again.
    serverSql(QStringLiteral("update system_params set num_value = 8 where code = 't130_both'"));
    EXPECT_EQ(km()->KMGetSysParamInt(QStringLiteral("t130_both")), 7);
    km()->KMResetSysParamCache();
    EXPECT_EQ(km()->KMGetSysParamInt(QStringLiteral("t130_both")), 8);
    // The main window's "Refresh settings" reopens them through the area's routine.
    serverSql(QStringLiteral("update system_params set num_value = 9 where code = 't130_both'"));
    EXPECT_EQ(km()->KMGetSysParamInt(QStringLiteral("t130_both")), 8);
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("ReopenAccountingSettings")));
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ReopenAccountingSettings"), {},
                                     QStringLiteral("accounting")));
    EXPECT_EQ(km()->KMGetSysParamInt(QStringLiteral("t130_both")), 9);
}

TEST_F(KMDataModuleCases, CloseDatesAreTheEndOfTheirDayAndTheModuleVatDateWins)
{
    // This case's own close dates, around today (each case has a server of its own).
    const QDate today = qiro::ClockToday();
    serverSql(QStringLiteral("update acc_close_date set c_date = case type when 7 then '%1' when 6 then '%2' "
                             "else '%3' end where type in (5, 6, 7)")
                  .arg(accountingtest::SqlDay(today.addDays(-40)), accountingtest::SqlDay(today.addDays(-10)),
                       accountingtest::SqlDay(today.addDays(-100))));
    serverSql(QStringLiteral("delete from acc_module_close_date"));
    serverSql(QStringLiteral("insert into acc_module_close_date (type, c_date) values (5, '%1')")
                  .arg(accountingtest::SqlDay(today.addDays(-20))));
    EXPECT_FALSE(km()->CloseDate(7).isValid());
    km()->KMLoadCloseDates();
    EXPECT_EQ(km()->CloseDate(7), QDateTime(today.addDays(-40), QTime(23, 59, 59, 999)));
    EXPECT_EQ(km()->CloseDate(6), QDateTime(today.addDays(-10), QTime(23, 59, 59, 999)));
    EXPECT_EQ(km()->CloseDate(5), QDateTime(today.addDays(-20), QTime(23, 59, 59, 999)));
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(countOf(sent, QStringLiteral("acc_document.get_closedate_acc")), 1);
    EXPECT_EQ(countOf(sent, QStringLiteral("acc_document.get_closedate_mod")), 1);

    struct Case
    {
        int days;
        int expected;
    };
    // The texts as the program reads them from its language file.
    choosertest::LanguageFileScope hungarian(0);
    for (const Case &c : {Case{-41, 7}, Case{-40, 7}, Case{-39, 6}, Case{-10, 6}, Case{-9, 0}}) {
        dialogs.clear();
        EXPECT_EQ(km()->KMCheckCloseDate(true, QDateTime(today.addDays(c.days), QTime(8, 0))), c.expected)
            << c.days;
        // The message shows for a closed date only, on three lines.
        ASSERT_EQ(dialogs.messages().size(), c.expected ? 1 : 0) << c.days;
        if (c.expected) {
            // Each date stands a blank after its label, and the refusal carries a warning.
            const QStringList lines = dialogs.messages().first().split(u'\r');
            ASSERT_EQ(lines.size(), 3) << c.days;
            EXPECT_EQ(lines[1], QStringLiteral("Zárás dátuma: ") + DateText(km()->CloseDate(c.expected)));
            EXPECT_EQ(lines[2],
                      QStringLiteral("Megadott dátum: ") + DateText(QDateTime(today.addDays(c.days), QTime(8, 0))));
            EXPECT_EQ(dialogs.records().first().DlgType, mtWarning);
        }
    }
    EXPECT_EQ(km()->KMCheckCloseDate(true, QDateTime()), 0);

    // A tray document dated on the closing day is closed; one the server cannot date
    // counts as open, silently.
    serverSql(
        QStringLiteral(
            "insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, "
            "t_egyebfej_bizszama, t_egyebfej_datum) values ('T130.E1', '001', 'T130E1', 'T130-1', '%1')")
            .arg(accountingtest::SqlDay(today.addDays(-10))));
    dialogs.clear();
    EXPECT_EQ(km()->KMCheckDocumentCloseDate(false, QStringLiteral("E"), QStringLiteral("T130.E1")), 6);
    EXPECT_EQ(km()->KMCheckDocumentCloseDate(true, QStringLiteral("E"), QStringLiteral("T130.none")), 0);
    EXPECT_EQ(km()->KMCheckDocumentCloseDate(true, QStringLiteral("Q"), QStringLiteral("T130.E1")), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("GET_KONYVDAT_FROM_BIZ"));
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.first().value(QStringLiteral("pbiz_type")).toString(), QStringLiteral("E"));
    EXPECT_EQ(calls.first().value(QStringLiteral("pbiz_id")).toString(), QStringLiteral("T130.E1"));
    serverSql(QStringLiteral("delete from talca_egyeb_fej where t_egyebfej_id = 'T130.E1'"));
}

TEST_F(KMDataModuleCases, CountryCodesAndTheServerDate)
{
    EXPECT_TRUE(km()->chk_country_code(QString()));
    EXPECT_EQ(takeSent().size(), 0);
    EXPECT_TRUE(km()->chk_country_code(QStringLiteral("hu")));
    EXPECT_FALSE(km()->chk_country_code(QStringLiteral("XQ")));
    EXPECT_FALSE(km()->chk_country_code(QStringLiteral("HU' or '1'='1")));
    const QDateTime now = km()->KMGetServerDate();
    EXPECT_TRUE(now.isValid());
    EXPECT_EQ(now.date(), dayOf(serverValue(QStringLiteral("select sysdate from dual"))));
}

TEST_F(KMDataModuleCases, EveryLookupListOpensInTheCurrentLanguage)
{
    serverSql(
        QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                       "('K_FIZMOD', 1, 32001, 'Készpénzes fizetés', null)"));
    for (const QString &name : TKMDataModule::LookupNames()) {
        TZRpcClientDBQuery *list = nullptr;
        try {
            list = km()->OpenLookup(name);
        } catch (const Exception &e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.Message().toStdString() << " "
                          << km()->Lookup(name)->LastReply().left(600).toStdString();
            continue;
        }
        ASSERT_NE(list, nullptr) << name.toStdString();
        EXPECT_TRUE(list->Active()) << name.toStdString();
        EXPECT_NE(km()->LookupSource(name), nullptr);
    }
    // A translated name wins, the row's own name stands in for a missing one, archived rows stay out.
    TZRpcClientDBQuery *payment = km()->Lookup(QStringLiteral("qryFizMod"));
    ASSERT_TRUE(payment->Locate(QStringLiteral("id"), 32001, {}));
    EXPECT_EQ(payment->FieldByName(QStringLiteral("megnev"))->AsString(),
              QStringLiteral("Készpénzes fizetés"));
    ASSERT_TRUE(payment->Locate(QStringLiteral("id"), 32002, {}));
    EXPECT_EQ(payment->FieldByName(QStringLiteral("megnev"))->AsString(), QStringLiteral("Átutalás"));
    TZRpcClientDBQuery *groups = km()->Lookup(QStringLiteral("qryCikkcsoport"));
    EXPECT_FALSE(groups->Locate(QStringLiteral("k_cikkcs_id"), 32004, {}));
    EXPECT_EQ(groups->RecordCount(),
              serverValue(QStringLiteral("select count(*) from k_cikkcsoport where status = 'E'")).toInt());
    // Projects without a name in the language are not listed.
    TZRpcClientDBQuery *projects = km()->Lookup(QStringLiteral("qryproject"));
    EXPECT_FALSE(projects->Locate(QStringLiteral("id"), 32003, {}));
    EXPECT_TRUE(projects->Locate(QStringLiteral("id"), 32001, {}));
    // An open list in the language is not read again.
    takeSent();
    km()->OpenLookup(QStringLiteral("qryFizMod"));
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);
    EXPECT_EQ(km()->OpenLookup(QStringLiteral("no_such_list")), nullptr);
}

TEST_F(KMDataModuleCases, AReportDefinitionIsBuiltSavedLoadedAndDeleted)
{
    const QString screen = QStringLiteral("T130_SCREEN");
    ASSERT_TRUE(app()->KMReportNew(2, screen));
    EXPECT_TRUE(app()->KMReportColumnAdd(1, screen));
    EXPECT_TRUE(app()->KMReportColumnAdd(5, screen));
    EXPECT_FALSE(app()->KMReportColumnAdd(99999, screen));
    // Positions are the server's, counted from 1 on a new screen: 0 names no column.
    EXPECT_TRUE(app()->KMReportColumnMove(2, 1, screen));
    EXPECT_FALSE(app()->KMReportColumnMove(0, 1, screen));
    EXPECT_FALSE(app()->KMReportColumnMove(1, 3, screen));
    EXPECT_TRUE(app()->KMReportWhereApply(QStringLiteral("K1"), 5, QStringLiteral("N"), QStringLiteral("N"),
                                          QStringLiteral("Szerviz"), QString(), screen));
    int state = -1;
    EXPECT_TRUE(
        app()->KMReportSelectionState(5, QStringLiteral("K1"), QStringLiteral("-"), screen, false, state));
    EXPECT_EQ(state, 1);
    EXPECT_TRUE(
        app()->KMReportSelectionState(5, QStringLiteral("K2"), QStringLiteral("-"), screen, true, state));
    EXPECT_EQ(state, 0);
    // A column's width and summary name it by its id (the dimension it shows), not its place.
    EXPECT_TRUE(app()->KMReportColumnWidth(1, 150, 40, 3, screen));
    EXPECT_FALSE(app()->KMReportColumnWidth(2, 150, 40, 3, screen));
    EXPECT_TRUE(app()->KMReportColumnSummary(5, QStringLiteral("I"), QStringLiteral("SUM"), screen));
    EXPECT_FALSE(app()->KMReportColumnSummary(2, QStringLiteral("I"), QStringLiteral("SUM"), screen));
    EXPECT_FALSE(app()->KMReportColumnSummaryKind(7, QStringLiteral("I"), screen));

    QString select, from, where, order;
    ASSERT_TRUE(app()->KMReportResultSelect(screen, select, from, where, order));
    EXPECT_EQ(select, QStringLiteral("select dim_5 as c1, dim_1 as c2"));
    // The conditions stand in the from text; the where text repeats them.
    EXPECT_EQ(from, QStringLiteral(" from fkv_forgalom f where f.kont_status = 'K' and dim_5 = 'K1'"));
    EXPECT_EQ(where, QStringLiteral(" where f.kont_status = 'K' and dim_5 = 'K1'"));
    EXPECT_EQ(order, QStringLiteral(" order by 1"));
    // A screen without columns: three texts emptied, the order left as it was.
    ASSERT_TRUE(app()->KMReportClear(screen));
    EXPECT_FALSE(app()->KMReportResultSelect(screen, select, from, where, order));
    EXPECT_TRUE(select.isEmpty() && from.isEmpty() && where.isEmpty());
    EXPECT_EQ(order, QStringLiteral(" order by 1"));

    // Saving: a refusal of the server reaches the caller; a saved report loads again.
    QString reportId;
    ASSERT_TRUE(app()->KMReportColumnAdd(3, screen));
    EXPECT_THROW(app()->KMReportSave(2, QString(), QString(), screen, reportId), Exception);
    ASSERT_TRUE(app()->KMReportSave(2, QStringLiteral("T130 partnerek"), QString(), screen, reportId));
    EXPECT_FALSE(reportId.isEmpty());
    bool readOnly = true;
    ASSERT_TRUE(app()->KMReportLoad(reportId, QStringLiteral("T130_OTHER"), readOnly));
    EXPECT_FALSE(readOnly);
    ASSERT_TRUE(app()->KMReportResultSelect(QStringLiteral("T130_OTHER"), select, from, where, order));
    EXPECT_EQ(select, QStringLiteral("select dim_3 as c1"));
    // Only the exact "N" marks a definition read-only; such a one is not the user's to delete.
    const QString central =
        serverValue(QStringLiteral("select riport_fej_id from rip_report where modosithato = 'N'"));
    ASSERT_TRUE(app()->KMReportLoad(central, screen, readOnly));
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(app()->KMReportDelete(central));
    EXPECT_TRUE(app()->KMReportDelete(reportId));
    EXPECT_FALSE(app()->KMReportLoad(reportId, screen, readOnly));
    EXPECT_TRUE(app()->KMValClose());

    // The parameters go by the names the server's packages know.
    const QList<Sent> sent = takeSent();
    const QList<QJsonObject> moves = procedureCalls(sent, QStringLiteral("RIP.COLUMN_MOVE"));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(QStringList(moves.first().keys()),
              QStringList(
                  {QStringLiteral("PFROMINDEX"), QStringLiteral("PSCREEN_ID"), QStringLiteral("PTOINDEX")}));
    const QList<QJsonObject> states = procedureCalls(sent, QStringLiteral("RIP.GET_SELECTION_STATE"));
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.at(0).value(QStringLiteral("PERTEKGYUJTO")).toString(), QStringLiteral("N"));
    EXPECT_EQ(states.at(1).value(QStringLiteral("PERTEKGYUJTO")).toString(), QStringLiteral("I"));
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("DIM.VAL_CLOSE"))
                  .value(0)
                  .value(QStringLiteral("ctip"))
                  .toString(),
              QStringLiteral("T"));
}

TEST_F(KMDataModuleCases, ADimensionListsItsValuesFromTheDescriptor)
{
    TDimenzioLeiroRec dim;
    EXPECT_FALSE(KMLoadDimension(99999, dim));
    ASSERT_TRUE(KMLoadDimension(1, dim));
    EXPECT_EQ(dim.TN, QStringLiteral("FOKONYVI_KARTON"));
    EXPECT_EQ(dim.IT, QChar(u'C'));
    EXPECT_EQ(dim.ON2, QStringLiteral("FKV_MEGNEVEZES"));
    // The chart of a year lists every account of it.
    const QString year = serverValue(QStringLiteral("select max(fkv_ervenyessegiev) from fokonyvi_karton"));
    QString sql;
    ASSERT_TRUE(KMBuildDimensionValueSql(dim, year.toInt(), QString(), sql));
    TZRpcClientDBQuery values;
    values.SetSession(session.get());
    values.SetBackendName(QStringLiteral("accounting"));
    values.SetSql({sql});
    values.Open();
    EXPECT_EQ(values.RecordCount(),
              serverValue(QStringLiteral("select count(distinct fkv_szamlaszam) from fokonyvi_karton where "
                                         "fkv_ervenyessegiev = %1")
                              .arg(year))
                  .toInt());
    // A dimension whose types are not set has no id column: neither C nor N.
    serverSql(QStringLiteral(
        "insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_oszlop) values "
        "(32901, '2', 'T130 típus nélkül', 'K_FIZMOD', 'ID')"));
    ASSERT_TRUE(KMLoadDimension(32901, dim));
    EXPECT_NE(dim.IT, QChar(u'C'));
    EXPECT_NE(dim.IT, QChar(u'N'));
}

TEST_F(KMDataModuleCases, TheOwnCompanyHeadsPrintedLists)
{
    QStringList lines;
    app()->KMFillCompanyAddressList(lines);
    const QString site = dm->OwnSiteData().code;
    auto company = [&](const char *column) {
        return serverValue(QStringLiteral("select %1 from sajat_cegadatok where telephely = '%2'")
                               .arg(QLatin1String(column), site));
    };
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines,
              QStringList({company("cegnev"), company("varos"), company("irszam") + u' ' + company("cim")}));
    app()->KMFillCompanyHeaderMemo(lines);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1), company("varos"));
    EXPECT_EQ(lines.at(3), dm->SystemData().server_name);
    EXPECT_EQ(KMCompanyHeaderLines(QStringLiteral("C"), QStringLiteral("Brno"), QStringLiteral("60200"),
                                   QStringLiteral("Hlavní 1"), QStringLiteral("CZ"), QStringLiteral("S")),
              QStringList({"C", "60200 Hlavní 1", "Brno", "S"}));
}

} // namespace
