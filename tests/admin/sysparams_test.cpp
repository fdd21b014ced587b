// The system parameters editor over the reference server: the tree and the values of
// a parameter in general and per brand and site, editing by type, brand and site
// values, refusals by the server (rights, contradicting brand and site, wrong type), the
// search, the editor lock, and the parameter cache reloaded only after a save.

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"

#include "admin/sysparamsform.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"

#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace choosertest;

namespace {

// The stored procedures the requests called, by name.
QStringList procedures(const QList<qiro::test::ReferenceServer::Request> &sent)
{
    QStringList out;
    for (const QJsonArray &p : paramsOf(sent, QStringLiteral("db.execute_procedure")))
        out << p.at(0).toString().toUpper();
    return out;
}

QStringList cells(TZcxGridDBTableView *tv, const char *field)
{
    QStringList out;
    const int c = tv->ColumnByFieldName(QString::fromLatin1(field))->Index();
    for (int row = 0; row < tv->RowCount(); ++row)
        out << tv->CellText(row, c);
    return out;
}

class SysParamsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Opens the editor, runs the user's part on it and closes it.
    void withEditor(const std::function<void(Tsysparam_frm *)> &part)
    {
        bool ran = false;
        OnModal<Tsysparam_frm> user([&](Tsysparam_frm *w) {
            ran = true;
            part(w);
            w->reject();
        });
        ShowSysParams();
        ASSERT_TRUE(ran);
    }
};

TEST(SysParamHelpers, ParameterNamesOfAValueListAndSearchHits)
{
    EXPECT_EQ(SysParamSqlParamNames(QStringLiteral("select x from t where a = :psite_id or (:plang,:pbrand_id)\n"
                                                   "and b = :psite_id;")),
              (QStringList{"psite_id", "plang", "pbrand_id"}));
    EXPECT_EQ(SysParamSqlParamNames(QStringLiteral("select 1 from dual where x = :pbrand_id")),
              QStringList{"pbrand_id"});
    EXPECT_TRUE(SysParamSearchHit(QStringLiteral("szín\n  főmenü "), QStringLiteral("Főmenü színe")));
    EXPECT_FALSE(SysParamSearchHit(QStringLiteral("szín\nikon"), QStringLiteral("Főmenü színe")));
    EXPECT_FALSE(SysParamSearchHit(QStringLiteral("  \n \n"), QStringLiteral("Főmenü színe")));
}

TEST_F(SysParamsTest, ShowsTheTreeAndTheValuesByBrandAndSite)
{
    QString current, values;
    QStringList brands, sites, shown;
    bool newEnabled = true, brandColumn = true;
    withEditor([&](Tsysparam_frm *w) {
        current = w->grid->currentItem()->text(0);
        ASSERT_TRUE(w->GotoNode(15));
        brands = cells(w->g_job, "BRAND");
        sites = cells(w->g_job, "SITE_NAME");
        shown = cells(w->g_job, "PARAM_VALUE");
        ASSERT_TRUE(w->GotoNode(1)); // the same for every brand and site
        newEnabled = w->b_new_rec->isEnabled();
        brandColumn = w->g_job->ColumnByFieldName(QStringLiteral("BRAND"))->Visible();
        ASSERT_TRUE(w->GotoNode(9020));
        values = cells(w->g_job, "PARAM_VALUE").join(u'|');
    });
    EXPECT_EQ(current, QStringLiteral("Általános"));
    EXPECT_EQ(brands.size(), 4);
    EXPECT_TRUE(shown.contains(QStringLiteral("1"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("4000")));
    EXPECT_TRUE(sites.contains(QStringLiteral("Győr")));
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(brandColumn);
    EXPECT_EQ(values, QStringLiteral("Figyelmeztet"));
}

TEST_F(SysParamsTest, SavesAGeneralValueOfEachTypeAndReloadsTheCacheAtClose)
{
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(5));
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        ASSERT_TRUE(w->Editing());
        EXPECT_EQ(w->pctrlSysparamValue->currentIndex(), Tsysparam_frm::PageNumber);
        w->ce_num->setText(QStringLiteral("90"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        ASSERT_TRUE(w->GotoNode(9023)); // a flag
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_EQ(w->pctrlSysparamValue->currentIndex(), Tsysparam_frm::PageFlag);
        w->cb_flag->setChecked(true);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        ASSERT_TRUE(w->GotoNode(9024)); // a text
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        w->eb_str->setPlainText(QStringLiteral("Köszönjük, hogy minket választott!"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        ASSERT_TRUE(w->GotoNode(9018)); // a colour
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_EQ(w->pctrlSysparamValue->currentIndex(), Tsysparam_frm::PageColour);
        w->SetColour(QColor(0x11, 0x22, 0x33));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->SavedCodes(),
                  (QStringList{"alert_timer_interval", "support_debug", "workshop_note", "mainmenu_color"}));
        takeSent();
    });
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = 5")),
              QStringLiteral("90"));
    EXPECT_EQ(serverValue(QStringLiteral("select flag from system_params where param_id = 9023")), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select str_value from system_params where param_id = 9024")),
              QStringLiteral("Köszönjük, hogy minket választott!"));
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = 9018")),
              QString::number(0x332211));
    // The change reached the program's cache when the editor closed.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("SysParamsInterface.get_system_params")).size(), 1);
    EXPECT_EQ(dm->GetSysParamInt(QStringLiteral("alert_timer_interval")), 90);
    // The change log has the change.
    EXPECT_EQ(serverValue(QStringLiteral("select mixlog_chgdata from mixed_log where table_id = 1 and record_id = 5 "
                                         "order by mixlog_id desc")),
              QStringLiteral("NUM_VALUE:60<>90"));
}

TEST_F(SysParamsTest, ClosingWithoutASaveReloadsNothing)
{
    withEditor([](Tsysparam_frm *w) { ASSERT_TRUE(w->GotoNode(5)); });
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("SysParamsInterface.get_system_params")).isEmpty());
}

TEST_F(SysParamsTest, ListChoicesAndBrandValues)
{
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(9020)); // empty_job_manage: 0 is a real choice
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_EQ(w->pctrlSysparamValue->currentIndex(), Tsysparam_frm::PageLookup);
        EXPECT_EQ(w->q_value()->RecordCount(), 3);
        w->dbc_value->SelectKeyValue(0);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // A new value for KIA at Budapest.
        ASSERT_TRUE(w->GotoNode(15));
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->Editing());
        w->dbc_site->SelectKeyValue(1);
        w->dbc_brand->SelectKeyValue(2);
        w->ce_num->setText(QStringLiteral("77"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        // KIA is not sold at Győr: the server refuses, the editor stays open.
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        w->dbc_site->SelectKeyValue(2);
        w->dbc_brand->SelectKeyValue(1);
        w->ce_num->setText(QStringLiteral("5"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(w->Editing());
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // Deleting the new KIA/Budapest value.
        ASSERT_TRUE(w->GotoNode(15));
        ASSERT_TRUE(w->q_1_data()->Locate(QStringLiteral("SITE_ID;BRAND_ID"), QVariantList{1, 2}, 0));
        QTest::mouseClick(w->b_delete_brand, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = 9020")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from system_params_brand where param_id = 15 and "
                                         "brand_id = 1 and site_id = 2")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mixed_log where table_id = 2 and "
                                         "mixlog_chgdata like '%NUM_VALUE:77%'")),
              QStringLiteral("2")) << "written and deleted";
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Ellentmondó adatok (Telephely, Márka)")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SysParamsTest, TheServerRefusesAValueOfTheWrongTypeAndWritesByRightOnly)
{
    // A number field holding text.
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(5));
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        w->ce_num->setText(QStringLiteral("sok"));
        EXPECT_ANY_THROW(w->b_okClick());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = 5")),
              QStringLiteral("60"));
    // A user who may only look is refused by the server as well as by the window.
    qiro::test::RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject refused = nagyb.procedure(
        QStringLiteral("UPDATE_SYSTEM_PARAMS"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 5),
         qiro::test::RpcTestClient::param(QStringLiteral("pcode"), QStringLiteral("CHAR"),
                                          QStringLiteral("alert_timer_interval")),
         qiro::test::RpcTestClient::param(QStringLiteral("pnum_value"), QStringLiteral("NUMBER"), 1)});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("a(z) \"Rendszerparaméterek szerkesztése\" művelethez")))
        << qiro::test::errorMessage(refused).toStdString();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(5));
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
    });
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Nincsen jogosultsága")));
}

TEST_F(SysParamsTest, SearchFindsNodesWithEveryLine)
{
    QStringList hits;
    int jumped = 0;
    withEditor([&](Tsysparam_frm *w) {
        w->e_search->setPlainText(QStringLiteral("színe"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        for (w->m_search()->First(); !w->m_search()->Eof(); w->m_search()->Next())
            hits << w->m_search()->FieldByName(QStringLiteral("description"))->AsString();
        QTest::mouseClick(w->btn_search, Qt::LeftButton); // the second press jumps to the hit
        jumped = w->grid->currentItem()->data(0, Qt::UserRole + 1).toInt();
    });
    // Every hit holds the text, and the demo's colour parameters are among them (other
    // areas' seed data may add more).
    for (const QString &hit : hits)
        EXPECT_TRUE(hit.contains(QStringLiteral("színe"), Qt::CaseInsensitive)) << hit.toStdString();
    for (const char *expected : {"Bizonylat tételsorok színe (0: ezüst)", "Bizonylat tételsorok váltakozó színe",
                                 "Főmenü színe", "Ikon színe", "Munkaidő színe a heti tervezőben"})
        EXPECT_TRUE(hits.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(jumped == 9018 || jumped == 8 || jumped == 6301 || jumped == 6302 || jumped == 80001) << jumped;
}

// Enter in the hit list jumps to the chosen hit every time the list is entered again,
// and entering the search text makes "&Keres" search once more.
TEST_F(SysParamsTest, EnterInTheHitListJumpsAndEnteringTheSearchTextSearchesAgain)
{
    int first = 0, second = 0, firstHit = 0, secondHit = 0, rowAfterSearchAgain = -1;
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->e_search->setPlainText(QStringLiteral("színe"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_GE(w->grid_search->RowCount(), 2);
        auto hitAt = [w](int row) {
            return qRound(w->m_search()->ValueAt(w->grid_search->RowPosition(row),
                                                 w->m_search()->FieldByName(QStringLiteral("param_id")))
                              .toDouble());
        };
        auto node = [w] { return w->grid->currentItem()->data(0, Qt::UserRole + 1).toInt(); };
        firstHit = hitAt(0);
        secondHit = hitAt(1);
        QTest::keyClick(w->grid_search, Qt::Key_Return);
        first = node();
        // Back into the hit list (the jump took the default off "&Keres").
        w->grid_search->setFocus();
        QTest::keyClick(w->grid_search, Qt::Key_Down);
        QTest::keyClick(w->grid_search, Qt::Key_Return);
        second = node();
        // Into the search text without typing: "&Keres" searches, the hit list starts again.
        w->e_search->setFocus();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rowAfterSearchAgain = w->grid_search->FocusedRowIndex();
    });
    EXPECT_EQ(first, firstHit);
    EXPECT_EQ(second, secondHit);
    EXPECT_EQ(rowAfterSearchAgain, 0);
}

TEST_F(SysParamsTest, APartnerParameterShowsThePartnerAndIsChosenByItsChooser)
{
    const auto restore = qScopeGuard([] { TNeighbourServices::CustomerChooserHook() = nullptr; });
    QStringList asked;
    TNeighbourServices::CustomerChooserHook() = [&asked](QWidget *, int current, QString &text, int) {
        asked << QStringLiteral("%1:%2").arg(current).arg(text);
        text = QStringLiteral("Kovácsné Szabó Éva");
        return 102;
    };
    QString shown, afterButton, afterLeaving;
    int page = -1;
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_TRUE(w->GotoNode(9022)); // service_partner, a partner
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        ASSERT_TRUE(w->Editing());
        page = w->pctrlSysparamValue->currentIndex();
        shown = w->ce_numedit->text();
        QTest::mouseClick(w->btn_customer, Qt::LeftButton);
        afterButton = w->ce_numedit->text();
        // A typed name without a choice is chosen on leaving the field.
        w->ce_numedit->setFocus();
        w->ce_numedit->selectAll();
        QTest::keyClicks(w->ce_numedit, QStringLiteral("Kov"));
        w->b_ok->setFocus();
        afterLeaving = w->ce_numedit->text();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
    });
    EXPECT_EQ(page, Tsysparam_frm::PageCustomer);
    EXPECT_EQ(shown, serverValue(QStringLiteral("select cus_name from customer where cus_id = 1")));
    EXPECT_EQ(afterButton, QStringLiteral("Kovácsné Szabó Éva"));
    EXPECT_EQ(afterLeaving, QStringLiteral("Kovácsné Szabó Éva"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("1:") + shown, QStringLiteral("0:Kov")}));
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = 9022")),
              QStringLiteral("102"));
}

TEST_F(SysParamsTest, AnOpeningDayThatIsNoDateIsPointedOutOnLeaving)
{
    const struct
    {
        const char *typed;
        bool refused;
    } cases[] = {{"2025.02.30.", true}, {"tegnap", true}, {"2025.03.01.", false}, {"", false}};
    for (const auto &c : cases) {
        dialogs.clear();
        withEditor([&](Tsysparam_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            ASSERT_TRUE(w->GotoNode(9019)); // def_system_open_date
            QTest::mouseClick(w->b_mod, Qt::LeftButton);
            ASSERT_TRUE(w->Editing());
            w->eb_str->setFocus();
            w->eb_str->setPlainText(QString::fromUtf8(c.typed));
            w->b_ok->setFocus();
        });
        EXPECT_EQ(dialogs.messages().contains(QStringLiteral("Hibás dátum!")), c.refused)
            << c.typed << ": " << dialogs.messages().join(u'|').toStdString();
    }
    // The text is only pointed out: it can still be saved.
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(9019));
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        w->eb_str->setFocus();
        w->eb_str->setPlainText(QStringLiteral("tegnap"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select str_value from system_params where param_id = 9019")),
              QStringLiteral("tegnap"));
}

TEST_F(SysParamsTest, WithoutEitherRightNothingOpens)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OnModal<Tsysparam_frm> never([](Tsysparam_frm *w) { w->reject(); }, 300);
    ShowSysParams();
    EXPECT_FALSE(never.answered());
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

TEST_F(SysParamsTest, EveryLabelWithAnAcceleratorHasItsControl)
{
    QStringList shownAmpersands;
    int accelerated = 0;
    withEditor([&](Tsysparam_frm *w) {
        for (QLabel *label : w->findChildren<QLabel *>()) {
            QString text = label->text();
            text.replace(QStringLiteral("&&"), QString());
            if (!text.contains(u'&'))
                continue;
            ++accelerated;
            // Without a buddy the label paints the '&' itself.
            if (!label->buddy())
                shownAmpersands << label->text();
        }
    });
    EXPECT_GE(accelerated, 3) << "code, name and note carry accelerators";
    EXPECT_TRUE(shownAmpersands.isEmpty()) << shownAmpersands.join(u'|').toStdString();
}

// A tread-depth limit is a number: it is shown and edited as one, and Ok on an unchanged value
// sends nothing, so merely opening a parameter never changes it.
TEST_F(SysParamsTest, ATyreDepthLimitIsEditedAsTheNumberItIsAndAnUnchangedOkWritesNothing)
{
    const int id = serverValue(QStringLiteral("select param_id from system_params "
                                              "where code = 'winter_tyre_depht_min'"))
                       .toInt();
    ASSERT_GT(id, 0);
    QString shown, typedField;
    int page = -1;
    QStringList saved;
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(id));
        shown = cells(w->g_job, "PARAM_VALUE").join(u'|');
        takeSent();
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        ASSERT_TRUE(w->Editing());
        page = w->pctrlSysparamValue->currentIndex();
        typedField = w->ce_num->text();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        saved = w->SavedCodes();
        EXPECT_FALSE(procedures(takeSent()).contains(QStringLiteral("UPDATE_SYSTEM_PARAMS")));
        // A changed value is written.
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        w->ce_num->setText(QStringLiteral("4,5"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        EXPECT_EQ(procedures(takeSent()).count(QStringLiteral("UPDATE_SYSTEM_PARAMS")), 1);
    });
    EXPECT_EQ(shown, QStringLiteral("4"));
    EXPECT_EQ(page, Tsysparam_frm::PageNumber);
    EXPECT_EQ(typedField, QStringLiteral("4"));
    EXPECT_TRUE(saved.isEmpty()) << saved.join(u',').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where param_id = %1").arg(id)),
              QStringLiteral("4.5"));
}

// The tree is read under the shared wait window, and the editor keeps its size for the
// dealer database between openings.
TEST_F(SysParamsTest, TheTreeIsReadUnderTheWaitWindowAndTheEditorKeepsItsSize)
{
    Tcrm_Data_Mod crm;
    const auto forget = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'sysparam_frm'")); });
    QSize designed;
    {
        vhcsalestest::TWaitWindowWatch watch;
        withEditor([&](Tsysparam_frm *w) {
            designed = w->size();
            w->resize(designed.width(), designed.height() + 60);
        });
        EXPECT_TRUE(watch.texts.contains(QStringLiteral("Kérem várjon!")) || watch.shown.contains(QStringLiteral("Kérem várjon!")))
            << watch.texts.join(u'|').toStdString() << " / " << watch.shown.join(u'|').toStdString();
        EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    }
    QSize reopened;
    withEditor([&](Tsysparam_frm *w) { reopened = w->size(); });
    EXPECT_EQ(reopened, QSize(designed.width(), designed.height() + 60));
}

// The brand and site lookups of a new value follow the main window's own brand and site
// fields; a saved default style set is applied to the grids when the editor closes (the
// session brand set again takes it).
TEST_F(SysParamsTest, TheLookupsFollowTheMainWindowAndASavedStyleSetIsApplied)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    ASSERT_TRUE(form && form->e_site);
    form->e_site->hide();
    withEditor([&](Tsysparam_frm *w) {
        ASSERT_TRUE(w->GotoNode(15));
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->Editing());
        EXPECT_FALSE(w->dbc_site->isVisibleTo(w));
        EXPECT_EQ(w->dbc_brand->isVisibleTo(w), form->e_brand->isVisibleTo(form.get()));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        ASSERT_TRUE(w->GotoNode(7)); // def_style
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        ASSERT_EQ(w->pctrlSysparamValue->currentIndex(), Tsysparam_frm::PageLookup);
        w->dbc_value->SelectKeyValue(2);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        StyleSheetsForm()->SetStyleSetId(1);
    });
    EXPECT_EQ(StyleSheetsForm()->StyleSetId(), 2);
}
