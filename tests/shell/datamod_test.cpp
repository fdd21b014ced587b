// Start-up data, system parameters and the interface check of the global data module,
// against the reference server.

#include "shellfixture.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "scriptedpeer.h"
#include "shell/shareddatamod.h"
#include "widgets/widgettestsupport.h"

#include <QMetaObject>
#include <memory>

using shelltest::ShellServerTest;

namespace {

// The mapping needs neither a server nor a session, as AuthErrorText is called on the class
// itself. The rows pin that neighbouring codes can part ways: 1 and 4 share one text, while 5 and
// 150 get the unknown-code text with the number appended, and 0 gives an empty text.
TEST(AuthErrorTextTest, EachCodeRangeHasItsText)
{
    const struct
    {
        // In the rows whose text holds a number, that number is the code less a round base: 104
        // speaks of 4 characters, 205 of 5 kinds of character and 1500 of 500 days. Code 1000
        // itself has a text of its own, without a number.
        int code;
        const char *text;
    } cases[] = {
        {0, ""},
        {1, "Hibás felhasználónév vagy jelszó"},
        {4, "Hibás felhasználónév vagy jelszó"},
        {5, "Ismeretlen hibakód: 5"},
        {10, "Megismételt jelszó, a jelszót nem lehet megismételni !"},
        {104, "A jelszó minimális hossza 4 karakter!"},
        {150, "Ismeretlen hibakód: 150"},
        {205, "A jelszónak legalább 5 karater típust kell tartlamaznia!"},
        {1000, "A jelszót a rendszergazda adta meg: bejelentkezés előtt változtassa meg a saját jelszavára!"},
        {1500, "A jelszó nem lehet régebbi mint 500 nap!"},
        {10001, "Ismeretlen hibakód: 10001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::AuthErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
}

// Walks through what one successful login leaves behind, first in the module's records, then in
// the free functions that mirror them, and last in the request the server recorded.
TEST_F(ShellServerTest, StartUpDataFillTheSessionState)
{
    // The moment the server replies is not known, so the clock is read on both sides of the login.
    // The expiry checked below must lie between these two readings, each moved on by 1800 seconds.
    const QDateTime before = QDateTime::currentDateTime();
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QDateTime after = QDateTime::currentDateTime();

    // A login that succeeds opens no message. Should one appear, its text is printed with the
    // failure, which usually tells the cause at once.
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(dm.LoggedUserData().id, 2);
    EXPECT_EQ(dm.LoggedUserData().username, QStringLiteral("kissa"));
    EXPECT_EQ(dm.LoggedUserData().displayname, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(dm.LoggedUserData().positon, QStringLiteral("Ügyintéző"));
    EXPECT_TRUE(dm.LoggedUserData().enabled);
    EXPECT_FALSE(dm.LoggedUserData().is_user_support_level_1);
    EXPECT_EQ(dm.CurrentSiteId(), 1);
    EXPECT_EQ(dm.OwnSiteId(), 1);
    EXPECT_EQ(dm.OwnSiteData().code, QStringLiteral("001"));
    EXPECT_EQ(dm.OwnSiteData().city, QStringLiteral("Budapest"));
    EXPECT_EQ(dm.OwnSiteData().default_bank_id, 1);
    EXPECT_EQ(dm.TerminalRecord().terminal_id, 7);
    // The terminal's own calendar values, and the defaults for those it lacks.
    EXPECT_EQ(dm.TerminalRecord().calendar_weekends, QStringLiteral("YYYYYYN"));
    EXPECT_EQ(dm.TerminalRecord().calendar_time_scale, 30);
    // The comparison allows a few units in the last place of a double, so the value must really be
    // the stored eight digits: an exact third would fail here.
    EXPECT_DOUBLE_EQ(dm.TerminalRecord().calendar_work_time_begin, 0.33333333);
    EXPECT_EQ(dm.TerminalRecord().calendar_weekend_color, 14927041);
    EXPECT_EQ(dm.CurrentLanguageData().language_id, 1);
    EXPECT_EQ(dm.DefaultCountryData().country_code_iso_code, QStringLiteral("HU"));
    EXPECT_EQ(dm.DefaultCurrencyData().currency_iso_code, QStringLiteral("HUF"));
    EXPECT_EQ(dm.AmountDecimals(), 0);
    EXPECT_EQ(dm.OldestVersionInProduction(), QStringLiteral("3.972.2.0"));
    EXPECT_FALSE(dm.ExceptionSendAuto());
    // Her own rights and those of her roles (the salesperson's, the accountant's).
    EXPECT_EQ(
        dm.UserRightsText(),
        QStringLiteral(
            "ACCOUNT_MOD_CUSTOMER,ACCOUNT_MOD_SUPPLIER,ACCOUNT_QUERY_CUSTOMER,ACCOUNT_QUERY_CUSTOMER_ALL,"
            "ACCOUNT_QUERY_SUPPLIER,ACCOUNT_QUERY_SUPPLIER_ALL,CAR_EDIT,CAR_INFO,CAR_PARAMS_VIEW,COMP_LETTER_"
            "EDIT,"
            "COMP_LETTER_VIEW,COUPON_VIEW,CUSTOMER_EDITING,CUSTOMER_VIEW,CUS_GDPR_BASIC_DOC_DATA_READ,"
            "CUS_GDPR_SALES_CONTACT_READ,CUS_PARAMS_VIEW,DISCOUNTS_READ,DOCKETING_EDIT,DOCKETING_VIEW,FUNC_"
            "CAR_DISCOUNT_STAT,"
            "FUNC_CAR_DISCOUNT_VIEW,FUNC_PRINT_TEMPLATES_EDIT,FUNC_PRINT_TEMPLATES_VIEW,INV_EDIT,INV_INFO,"
            "INV_STORNO,"
            "KONYVFUNC_AFALISTA_FUT,KONYVFUNC_AFA_TIPUS_EDIT,KONYVFUNC_AFA_TIPUS_LEK,"
            "KONYVFUNC_AFA_TIP_KEPLET_EDIT,KONYVFUNC_AFA_TIP_KEPLET_LEK,KONYVFUNC_ALL_RIP_FUT,"
            "KONYVFUNC_AUTKONT_FUTHAT,KONYVFUNC_BANKSZAMLAK_EDIT,KONYVFUNC_BANKSZAMLAK_LEK,KONYVFUNC_BANK_"
            "MEGTEKINTHET,"
            "KONYVFUNC_BELBIZT_MEGTEKINTHET,"
            "KONYVFUNC_ELOKONT_FUTHAT,KONYVFUNC_EVVALTAS,KONYVFUNC_FELHASZN_LEKER_EDIT,"
            "KONYVFUNC_FELHASZN_LEKER_FUT,KONYVFUNC_FELH_RIPORT_EDIT,KONYVFUNC_FKVKIV_FUT,KONYVFUNC_FKV_"
            "NYITAS,"
            "KONYVFUNC_FOKONYV_NAPLO,KONYVFUNC_FOLYOSZLA_RIPORT_FUT,KONYVFUNC_INS_SVEGYES,"
            "KONYVFUNC_JOGCIMEK_EDIT,KONYVFUNC_JOGCIMEK_LEK,KONYVFUNC_KIEGYENLITETLEN_SZALL_SZLA,"
            "KONYVFUNC_KONTIROZASOK_EDIT,KONYVFUNC_KONTIROZASOK_LEK,KONYVFUNC_KONYVELEST_ELLENORIZ,"
            "KONYVFUNC_KTGHELYEK_EDIT,KONYVFUNC_KTGHELYEK_LEK,KONYVFUNC_NYITO_TETELEK_LEK,"
            "KONYVFUNC_PARTNEREK_EDIT,KONYVFUNC_PARTNEREK_LEK,KONYVFUNC_PTARHELYEK_EDIT,KONYVFUNC_PTARHELYEK_"
            "LEK,"
            "KONYVFUNC_PTAR_MEGTEKINTHET,"
            "KONYVFUNC_RENDSZKAPCS_EDIT,KONYVFUNC_RENDSZKAPCS_FUT,KONYVFUNC_SAJATCEGADATOK_EDIT,"
            "KONYVFUNC_SAJATCEGADATOK_LEK,KONYVFUNC_SETDAT_KONTIROZAS,KONYVFUNC_SZLATUK_EDIT,"
            "KONYVFUNC_SZLATUK_FUT,KONYVFUNC_SZLA_KONTIROZHAT,KONYVFUNC_SZLA_MEGTEKINTHET,"
            "KONYVFUNC_TALCA_BIZ_DEL,KONYVFUNC_TALCA_KIEGYKAPCS_EDIT,KONYVFUNC_TALCA_KIEGYKAPCS_FUT,"
            "KONYVFUNC_TARGYIESZK_EDIT,KONYVFUNC_TARGYIESZK_FELAD,KONYVFUNC_TARGYIESZK_LEK,"
            "KONYVFUNC_TELEPHELYEK_EDIT,KONYVFUNC_TELEPHELYEK_LEK,KONYVFUNC_UGYFEL_ANALITIKA_EDIT,"
            "KONYVFUNC_UGYFEL_ANALITIKA_FUT,KONYVFUNC_ZARAS_DATUM_EDIT,KONYVFUNC_ZARAS_DATUM_FUT,"
            "MODIFY_SYSTEM_BRAND,NCAR_FUNC_BID_CREATE,NCAR_FUNC_BID_VIEW,NCAR_FUNC_CONTRACT_CREATE,NCAR_FUNC_"
            "EDIT,"
            "NCAR_FUNC_MODUL_WORKER,NCAR_FUNC_ORDER_CREATE,NCAR_FUNC_ORDER_EDIT,NCAR_FUNC_REPORT_VIEW,"
            "NCAR_FUNC_RESERVING_DELETE,NCAR_FUNC_RESERVING_INSERT,NCAR_FUNC_RESERVING_UPDATE,"
            "NCAR_FUNC_RESERVING_VIEW,NCAR_FUNC_VIEW,PART_INF,PREFIX_VIEW,SYNC_SELECT,TASKS,UCAR_FUNC_CREATE,"
            "UCAR_FUNC_EDIT,UCAR_FUNC_MODUL_WORKER,UCAR_FUNC_READ,W-INV_TYPE_ELOLEG,W-INV_TYPE_HGK,W-INV_TYPE_UGK,"));
    // The free function must give the module's text unchanged, the comma after the last right
    // included.
    EXPECT_EQ(UserRights(), dm.UserRightsText());
    // CheckInterface answers from this list when it is asked without a method, so a list left
    // empty at start-up would make such checks say no.
    EXPECT_TRUE(dm.Interfaces().contains(QStringLiteral("stock")));
    EXPECT_EQ(dm.UniqueIdentifier(), 0);
    EXPECT_EQ(dm.CloseDateFull(), QDateTime(QDate(2023, 6, 30), QTime(0, 0)));
    EXPECT_EQ(dm.LocalityVersion(), QStringLiteral("HU"));
    // The start-up data's makes lead the list (other areas may seed makes of their own).
    EXPECT_TRUE(dm.SystemBrandsStr().startsWith(QStringLiteral("FORD,KIA,MAZDA"))) << dm.SystemBrandsStr().toStdString();
    EXPECT_FALSE(dm.IsAllRightsGranted());
    EXPECT_FALSE(IsSuperUser());
    EXPECT_TRUE(dm.AutoChangePart());
    EXPECT_EQ(dm.AlertTimerInterval(), 60);
    EXPECT_EQ(dm.SystemData().qiro_user_session_guid.isEmpty(), false);
    EXPECT_EQ(TerminalData().terminal_id, 7);
    // The session lives session_timeout (1800 s) after the reply.
    EXPECT_EQ(SessionTimeout(), 1800);
    // Two bounds take the place of one exact time. If login took two seconds, for example, the
    // expiry may lie anywhere in that two-second span after the first bound.
    EXPECT_GE(GlobalSessionExpires(), before.addSecs(1800));
    EXPECT_LE(GlobalSessionExpires(), after.addSecs(1800));
    // The login record keeps what re-login needs; the reply carries no password.
    EXPECT_EQ(qiro::CurrentLoginData().Password, QStringLiteral("secret"));
    EXPECT_TRUE(qiro::CurrentLoginData().Authenticated);
    // The search covers the whole start-up document, names and values alike and in any letter
    // case, so even a harmless field with the word in its name would fail here.
    EXPECT_FALSE(
        qiro::documentOf(dm.InitData()).toJson().contains(QLatin1String("password"), Qt::CaseInsensitive));

    // The request carried the typed credentials, the workstation and the client.
    const QJsonArray journal = server.journal();
    // The loop does not stop at the first match, so the body of the latest start-up call in the
    // journal is kept. Without such a call the text stays empty and the first check below fails,
    // which keeps the later "does not contain" check from passing on nothing.
    QString body;
    for (const auto &e : journal)
        if (e.toObject().value(QStringLiteral("method")).toString() ==
            QLatin1String("ClientSupportInterface.get_init_data"))
            body = e.toObject().value(QStringLiteral("body")).toString();
    // The journal is read without a login: the password stands masked there.
    EXPECT_TRUE(body.contains(QLatin1String("[null,[\"kissa\",\"********\"],[\"DEMO-PC\"")))
        << body.toStdString();
    EXPECT_FALSE(body.contains(QLatin1String("secret"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QLatin1String("[\"qiro-clnt\",\"3.972.02.01\",1]"))) << body.toStdString();
}

// Session and module are built by hand here, in place of the fixture's login, so that the result
// and the step of getInitData can be looked at after a refusal.
TEST_F(ShellServerTest, ARefusedLoginShowsTheTextAndLeavesTheSessionLoggedOut)
{
    // The module is given a pointer to the session, so the session is declared first: locals are
    // destroyed in reverse order, and the module goes before it.
    TZRpcClientDBSession session;
    session.SetServerUrl(server.url());
    Tdata_mod dm(&session);
    qiro::LoginRecord record;
    record.UserName = QStringLiteral("kissa");
    record.Password = QStringLiteral("wrong");
    // getInitData takes no credentials as arguments; they come from this shared login record,
    // which therefore has to be filled before the call.
    qiro::SetLoginData(record);
    QString step;
    // The result is true although the login is refused: it does not stand for a login. A caller
    // has to look at Authenticated() and at the step to learn how the start-up ended.
    EXPECT_TRUE(dm.getInitData(step));
    EXPECT_FALSE(dm.Authenticated());
    EXPECT_EQ(step, QStringLiteral("authenticationerror"));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Hibás felhasználónév vagy jelszó")});
    // With the login refused, an ordinary call on the same session throws instead of returning an
    // empty reply that could pass for missing parameters.
    EXPECT_THROW(
        session.Call(QStringLiteral("SysParamsInterface.get_system_params"), {QVariant(), QVariant()}),
        EZClientError);
}

TEST_F(ShellServerTest, SystemParametersFallBackByBrandAndSite)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Rows of "demo_fallback": general 1, brand 2 on every site 20, every brand on
    // site 2 300, brand 1 on site 1 4000.
    const struct
    {
        // The lookup goes from the exact pair to the brand, then to the site, then to the general
        // row. For brand 1 at site 9 there is no exact row, brand 1 has a row for site 1 alone and
        // site 9 has none, so the general 1 remains.
        int brand, site, num;
        const char *text;
        bool flag;
    } cases[] = {
        {1, 1, 4000, "brand 1 at site 1", false}, // exact
        {2, 2, 20, "brand 2", true},              // the brand's row wins over the site's
        {2, 1, 20, "brand 2", true},
        {1, 2, 300, "site 2", true}, // no brand row: the site's
        {3, 1, 1, "general", false}, // neither: the general row
        {1, 9, 1, "general", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.brand << "/" << c.site);
        // Number, text and flag are parts of one row. Checking all three for each pair shows that
        // a fallback moves to another row as a whole and does not mix the values of two.
        EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_fallback"), c.brand, c.site), c.num);
        EXPECT_EQ(dm.GetSysParamStr(QStringLiteral("demo_fallback"), c.brand, c.site),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(dm.GetSysParamFlag(QStringLiteral("demo_fallback"), c.brand, c.site), c.flag);
    }
    // Brand and site 0 stand for the session's: site 1, no brand (two brands there).
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_fallback")), 1);
    // From here on 0 and 0 mean brand 1 at site 1, so the same call finds the exact row with 4000.
    // Before, with no brand chosen, it ended at the general row with 1.
    dm.SetCurrentBrand(1, QStringLiteral("FORD"));
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_fallback")), 4000);

    // Missing codes, and codes in another letter case, have the empty values.
    for (const char *code : {"no_such_param", "DEMO_FALLBACK", "Use_Security"}) {
        // A missing code raises no error. A caller cannot tell from the value alone whether the
        // parameter is absent or stored as zero, and a code typed in the wrong letter case goes
        // unnoticed in the same way.
        EXPECT_EQ(dm.GetSysParamInt(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(dm.GetSysParamFloat(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(dm.GetSysParamStr(QString::fromLatin1(code)), QString()) << code;
        EXPECT_FALSE(dm.GetSysParamFlag(QString::fromLatin1(code))) << code;
    }
    EXPECT_DOUBLE_EQ(dm.GetSysParamFloat(QStringLiteral("demo_rate")), 2.5);
    EXPECT_TRUE(dm.IsSysParamSet(QStringLiteral("use_security")));
    // The demo prints in Hungarian (language 1).
    EXPECT_EQ(dm.GetDefLangIndex(), 0);
    EXPECT_EQ(dm.GetDefMobileKind(), 3);
    // The getters never ask the server: the start-up data filled the cache.
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("SysParamsInterface.get_system_params")));
    // The last argument asks for a fresh read past the cache. The look just above emptied the list
    // of calls, so the one call expected below can come from this line alone.
    dm.GetSysParamInt(QStringLiteral("demo_rate"), 0, 0, true);
    EXPECT_EQ(methodsSinceLastLook(), QStringList{QStringLiteral("SysParamsInterface.get_system_params")});
}

// The old value is the guard of the change: it is sent along with the new one, and the change goes
// through if the server still holds it.
TEST_F(ShellServerTest, ChangeSysParamNumKeepsCacheAndServerInStep)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm.SetCurrentBrand(1, QStringLiteral("FORD"));
    // Brand 0 and site 0 resolve to brand 1 and site 1 here, as the brand was set above.
    double value = dm.GetSysParamFloat(QStringLiteral("demo_counter"), 0, 0);
    EXPECT_EQ(value, 150);
    // The variable is passed by reference: it goes in as the old value 150 and comes back as 151,
    // ready to be the old value of the next change.
    dm.ChangeSysParamNum(QStringLiteral("demo_counter"), value, 151);
    EXPECT_EQ(value, 151);
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_counter"), 1, 1), 151);
    // Site 2 shows the new number too, so the change went to the row that both sites of brand 1
    // fall back to and not to a new row of site 1.
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_counter"), 1, 2), 151);
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_counter"), 2, 1), 100); // another brand's stays
    // The forced read fetches the number from the server. Without it the checks above could pass
    // on a cache that was changed alone.
    EXPECT_EQ(dm.GetSysParamInt(QStringLiteral("demo_counter"), 1, 1, true), 151);
    // A stale old value is refused by the server: no counter is overwritten unseen.
    double stale = 150;
    // The server holds 151 by now, so an old value of 150 no longer matches. The variable keeps
    // 150 because it takes the new value after a successful change, not before.
    EXPECT_THROW(dm.ChangeSysParamNum(QStringLiteral("demo_counter"), stale, 152), EZClientDBError);
    EXPECT_EQ(stale, 150);
}

TEST_F(ShellServerTest, SysParamTitleNamesTheGroupAndTheParameter)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A parameter with a name row, and one named only in its own row (the cash
    // register's files): the "please set" message must name the parameter either way.
    const struct {
        // A title is the group's name, a dash and the parameter's name. For an unknown code both
        // names are empty and just the dash with its blanks is left, which is why the message
        // needs another way to name such a parameter.
        const char *code;
        const char *title;
    } cases[] = {
        {"alert_timer_interval", "Általános - Figyelmeztetések időköze (mp)"},
        {"cashmachine_output_filename", "Általános - Pénztárgép parancs fájl"},
        {"no_such_param", " - "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dm.GetSysParamTitle(QString::fromLatin1(c.code)), QString::fromUtf8(c.title)) << c.code;
    // The "please set" message names a parameter without any name by its code.
    shelltest::DialogRecorder dialogs;
    // The recorder declared here hides the fixture's member of the same name, so the texts
    // compared below are those of these two calls, in their order.
    dm.ShowSysParamNotSet(QStringLiteral("ucar_consig_prefix_unset"));
    dm.ShowSysParamNotSet(QStringLiteral("alert_timer_interval"));
    EXPECT_EQ(dialogs.texts,
              (QStringList{QStringLiteral("Kérem állítsa be a \"ucar_consig_prefix_unset\" rendszerparaméterert"),
                           QStringLiteral("Kérem állítsa be a \"Általános - Figyelmeztetések időköze (mp)\" "
                                          "rendszerparaméterert")}));
}

TEST_F(ShellServerTest, CheckInterfaceUsesTheListWithoutAMethodAndTheServerOtherwise)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The login made calls of its own. This look throws them away, so that the lists below show
    // the checks alone.
    methodsSinceLastLook();
    // The name is looked up without regard to letter case, unlike the codes of the system
    // parameters.
    EXPECT_TRUE(dm.CheckInterface(QStringLiteral("STOCK")));
    EXPECT_TRUE(dm.CheckInterface(QStringLiteral("Sprint")));
    EXPECT_FALSE(dm.CheckInterface(QStringLiteral("no_such_interface")));
    // The unknown name above was refused without a call too: the list is enough for a no as well
    // as for a yes.
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());

    EXPECT_TRUE(dm.CheckInterface(QStringLiteral("stock"), QStringLiteral("buyer_order_permitted")));
    EXPECT_FALSE(dm.CheckInterface(QStringLiteral("stock"), QStringLiteral("no_such_method")));
    EXPECT_TRUE(dm.CheckInterface(QStringLiteral("service"), QString(), QStringLiteral("other")));
    // A failing check says "not available", also when the error names an unknown interface.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("UnknownInterface: stock"), 1);
    EXPECT_FALSE(dm.CheckInterface(QStringLiteral("stock"), QStringLiteral("buyer_order_permitted")));
    // The four calls are the two methods of "stock", the "service" check, which has no method but
    // a third argument, and the failing one. A third argument alone is thus enough to send the
    // question to the server.
    EXPECT_EQ(methodsSinceLastLook().count(QStringLiteral("ClientSupportInterface.check_interface")), 4);
}

} // namespace

// A refused login whose code says the password breaks the policy opens the password
// change for the typed user; a plain refusal does not.
TEST(StartUpDataRefusal, PolicyCodesOpenThePasswordChange)
{
    const struct
    {
        int code;
        bool passwordWindow;
    } cases[] = {{1, false}, {10, true}, {205, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The peer replies with what is queued for it, so each refusal code can be produced
        // without a user whose password breaks that rule.
        qiro::test::ScriptedPeer peer;
        TZRpcClientDBSession session;
        session.SetServerUrl(peer.url());
        session.SetReconnectDelay(1);
        session.Connect();
        Tdata_mod dm(&session);
        shelltest::DialogRecorder dialogs;
        qiro::LoginRecord login;
        login.UserName = QStringLiteral("kissa");
        login.Password = QStringLiteral("old-one");
        qiro::SetLoginData(login);
        // The reply has to be queued before getInitData sends its request. The flag comes as the
        // text "False", not as a JSON boolean, and must still be read as a refusal.
        peer.enqueue(qiro::test::ScriptedPeer::result(
            QStringLiteral(R"({"authenticated":"False","auth_error":%1})").arg(c.code).toUtf8()));

        QString opened;
        // The answerer is made for the codes that should open a window. For the plain refusal the
        // pointer stays null, so it is touched below under the same condition.
        std::unique_ptr<qiro::test::ModalAnswerer> answerer;
        if (c.passwordWindow)
            answerer = std::make_unique<qiro::test::ModalAnswerer>([&](QWidget *modal) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                // The slot is called by name because a plain QWidget has no reject, and queued so
                // that this handler has returned before the window closes.
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            });
        QString step;
        EXPECT_TRUE(dm.getInitData(step));
        EXPECT_FALSE(dm.Authenticated());
        EXPECT_FALSE(qiro::CurrentLoginData().Authenticated);
        // The assertion ends the test when no message came, as first() on an empty list is not
        // allowed.
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_EQ(dialogs.texts.first(), Tdata_mod::AuthErrorText(c.code));
        if (c.passwordWindow) {
            EXPECT_TRUE(answerer->answered());
            EXPECT_EQ(opened, QStringLiteral("TfrmSecurityChangePassword"));
        }
        // Only the start-up data call reached the server: the window was cancelled.
        EXPECT_EQ(peer.requestCount(), 1);
        // The login record outlives the session and the module of this round, so it is emptied to
        // keep these credentials out of the next round and the tests that follow.
        qiro::SetLoginData({});
    }
}

// A session the server let expire logs in again with the user's credentials and the
// call goes through once more; the user sees nothing of it.
TEST_F(ShellServerTest, ExpiredSessionLogsInAgainAndResendsTheCall)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    methodsSinceLastLook();
    // The fault is injected after the login, so the profile write is the call that meets the
    // expired session.
    server.injectFault(QStringLiteral("session_expired"));

    dm.ProfileWriteInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"), 2025);

    EXPECT_EQ(methodsSinceLastLook(),
              (QStringList{QStringLiteral("ClientSupportInterface.write_user_profile"),
                           QStringLiteral("ClientSupportInterface.check_session"),
                           QStringLiteral("ClientSupportInterface.write_user_profile")}));
    // The default given is 0, so reading 2025 shows that the repeated write really stored its
    // value.
    EXPECT_EQ(dm.ProfileReadInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"), 0), 2025);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}
