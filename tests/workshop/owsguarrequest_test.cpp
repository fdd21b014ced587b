// The manufacturer warranty request window against the reference server: a saved
// request with its jobs, items and sums (notes count in no sum), the list the buttons
// act on, a request linked to a repair order (no new or deleted rows), a read-only
// request, a new request written from typed fields (required fields and the dealer code
// first, no page change while the head is unsaved), the close question, deletion after
// a question, a new item through the item editor, the vehicle, adviser and make
// buttons, the job editor (missing, and a stand-in under its opener name), sending to
// OWS, the history page with its XML downloads, and the developer launcher.

#include "../masterdata/registertestsupport.h"

#include "admin/worker.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/sites/brands.h"
#include "qirotryrun.h"
#include "widgets/urlcatcher.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/menucontext.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"
#include "shell/moduleopeners.h"
#include "workshop/guaritemedit.h"
#include "workshop/owsguarrequest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

using namespace registertest;

namespace {

class OwsGuarRequestTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }

    static QStringList column(TDataSet *set, const char *field)
    {
        QStringList out;
        const TField *f = set->Active() ? set->FindField(QLatin1String(field)) : nullptr;
        for (int r = 0; f && r < set->RecordCount(); ++r)
            out << set->ValueAt(r, f).toString();
        return out;
    }

    static void clickTab(Tford_ows_guar_request_frm &w, QWidget *page)
    {
        QTabBar *bar = w.pc->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(w.pc->indexOf(page)).center());
    }

    // A person's double click: the first click, then the second one.
    static void doubleClickRow(TZcxGridDBTableView *view, int row)
    {
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    static QString buttons(Tford_ows_guar_request_frm &w)
    {
        QString out;
        for (TZButton *b : {w.b_new, w.b_modify, w.b_delete, w.b_view})
            out += b->isEnabled() ? u'1' : u'0';
        return out;
    }
};

TEST_F(OwsGuarRequestTest, ASavedRequestShowsItsHeadJobsItemsAndSums)
{
    // A note with a value of its own: notes count in no sum.
    serverSql(QStringLiteral(
        "insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, witemtype, "
        "description, claim_value, accept_value) values (9690, 9601, 9601, 9, 8, 'Megjegyzés', "
        "999, 999)"));
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    EXPECT_EQ(w.windowTitle().left(17), QStringLiteral("Garanciális igény"));
    EXPECT_EQ(w.pc->currentWidget(), w.ts_base);
    EXPECT_EQ(w.e_dealer_code->text(), QStringLiteral("H1234"));
    EXPECT_EQ(w.e_guar_request->text(), QStringLiteral("GAR-2026-0017"));
    EXPECT_EQ(w.lc_site->KeyValue().toInt(), 1);
    EXPECT_EQ(w.ce_lic_plate->text(), QStringLiteral("BRL-104"));
    EXPECT_EQ(w.ce_brand->text(), QStringLiteral("FORD"));
    EXPECT_EQ(w.ce_advisor->text(), QStringLiteral("FT01"));
    EXPECT_DOUBLE_EQ(w.ne_car_km->Value(), 61250);
    EXPECT_DOUBLE_EQ(w.ne_part_margin->Value(), 10);
    EXPECT_FALSE(w.b_ok->isEnabled());

    clickTab(w, w.ts_jobs);
    ASSERT_EQ(w.pc->currentWidget(), w.ts_jobs);
    EXPECT_EQ(w.e_h_request->text(), QStringLiteral("GAR-2026-0017"));
    EXPECT_EQ(w.e_h_vin->text(), QStringLiteral("WF0DXXGCBD7654321"));
    EXPECT_EQ(column(w.Jobs(), "OWS_STATUS_NAME"), QStringList{"Elfogadva"});
    EXPECT_EQ(column(w.Jobs(), "CONPLIENT_NAME"), QStringList{"Hűtőrendszer szivárgás"});
    EXPECT_EQ(column(w.Items(), "ITEM_CODE"), (QStringList{"1847562", "1250001", "PSFOLY01", ""}));
    EXPECT_EQ(column(w.Items(), "QMULTIPLAYER").first().toDouble(), 100);
    const struct
    {
        TZCustomNumEdit *edit;
        double value;
    } sums[] = {{w.ne_claim_part, 46200}, {w.ne_claim_labour, 33300}, {w.ne_claim_other, 4200},
                {w.ne_claim_sum, 83700},  {w.ne_accept_part, 46200},  {w.ne_accept_labour, 27750},
                {w.ne_accept_other, 0},   {w.ne_accept_sum, 73950}};
    for (const auto &s : sums)
        EXPECT_DOUBLE_EQ(s.edit->Value(), s.value) << s.edit->objectName().toStdString();

    // The job list acts first; entering the item list turns its panel red.
    EXPECT_FALSE(w.ItemsActive());
    EXPECT_EQ(w.p_jobs->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(buttons(w), QStringLiteral("1111"));
    QTest::mouseClick(w.tv_items->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv_items->visualRect(w.tv_items->model()->index(1, 1)).center());
    EXPECT_TRUE(w.ItemsActive());
    EXPECT_EQ(w.p_items->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_NE(w.p_jobs->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(buttons(w), QStringLiteral("1111"));
}

TEST_F(OwsGuarRequestTest, ARequestOfARepairOrderTakesNoNewOrDeletedRowsAndAReadOnlyOneNoChange)
{
    {
        Tford_ows_guar_request_frm w(9602, false);
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        clickTab(w, w.ts_jobs);
        EXPECT_EQ(buttons(w), QStringLiteral("0101")); // modify and view only
        w.SetActiveList(true);
        EXPECT_EQ(buttons(w), QStringLiteral("0101"));
        // The note's value is in no sum; the door lock is the only part.
        EXPECT_DOUBLE_EQ(w.ne_claim_part->Value(), 27940);
        EXPECT_DOUBLE_EQ(w.ne_claim_sum->Value(), 27940);
    }
    Tford_ows_guar_request_frm w(9601, true);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    EXPECT_FALSE(w.ts_base->isEnabled());
    EXPECT_FALSE(w.b_ok->isVisible());
    clickTab(w, w.ts_jobs);
    EXPECT_EQ(buttons(w), QStringLiteral("0001"));
}

TEST_F(OwsGuarRequestTest, ANewRequestIsWrittenOnlyWithItsRequiredFieldsAndThenTakesJobs)
{
    int id = 0;
    QString pageWhileUnsaved, newJobBefore, newJobAfter, shownAfterOk;
    OnModal<Tford_ows_guar_request_frm> window([&](Tford_ows_guar_request_frm *w) {
        newJobBefore = w->b_new->isEnabled() ? "on" : "off";
        EXPECT_EQ(w->ce_brand->text(), QStringLiteral("FORD")); // the session's make
        EXPECT_DOUBLE_EQ(w->ne_part_margin->Value(), 10);
        EXPECT_DOUBLE_EQ(w->ne_labour_hourprice->Value(), 18500);
        w->lc_site->setFocus();
        w->lc_site->SetKeyValue(1);
        EXPECT_EQ(w->e_dealer_code->text(), QStringLiteral("H1234"));
        w->ce_vin->setFocus();
        qiro::test::typeText(w->ce_vin, QStringLiteral("wf0dxxgcbd7654321"));
        for (auto [edit, digits] :
             {std::pair{w->de_repair_date, "20261215"}, std::pair{w->de_cre_date, "20261214"}}) {
            edit->setFocus();
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, QLatin1String(digits));
        }
        EXPECT_TRUE(w->b_ok->isEnabled());
        // Unsaved: the jobs page cannot be opened.
        clickTab(*w, w->ts_jobs);
        pageWhileUnsaved = w->pc->currentWidget()->objectName();
        // The request number is missing: the required-field message, nothing written.
        const qsizetype shownBefore = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->RequestId(), 0);
        EXPECT_EQ(dialogs.messages().size(), shownBefore + 1);
        EXPECT_FALSE(dialogs.messages().value(shownBefore).trimmed().isEmpty()); // it says something
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp")), QStringLiteral("2"));
        EXPECT_EQ(w->focusWidget(), w->e_guar_request); // the first empty required field
        w->e_guar_request->setFocus();
        qiro::test::typeText(w->e_guar_request, QStringLiteral("GAR-2026-0030"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        shownAfterOk = w->pc->currentWidget()->objectName();
        newJobAfter = w->b_new->isEnabled() ? "on" : "off";
        EXPECT_FALSE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(qiro::workshop::ShowOwsGuarRequest(id, false));
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(pageWhileUnsaved, QStringLiteral("ts_base"));
    EXPECT_EQ(newJobBefore, QStringLiteral("off"));
    EXPECT_EQ(newJobAfter, QStringLiteral("on"));
    EXPECT_EQ(shownAfterOk, QStringLiteral("ts_jobs"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        serverValues(
            QStringLiteral("select site_id || '|' || dealer_code || '|' || guar_request || '|' || "
                           "vin_number || '|' || repair_date || '|' || cre_date || '|' || brand_id || "
                           "'|' || part_margin || '|' || labour_hourprice from guar_temp where "
                           "voucher_id = %1")
                .arg(id)),
        QStringList{
            "1|H1234|GAR-2026-0030|WF0DXXGCBD7654321|2026-12-15 00:00:00|2026-12-14 00:00:00|1|10|18500"});
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from guar_temp where guar_request = 'GAR-2026-0030'")),
        QStringLiteral("1"));
}

TEST_F(OwsGuarRequestTest, AnEmptyDealerCodeAndTheCloseQuestionDecideTheWrite)
{
    // A site without a Ford dealer code leaves the code empty: text 1012940, no write.
    serverSql(QStringLiteral("update guar_temp set dealer_code = null where voucher_id = 9601"));
    {
        Tford_ows_guar_request_frm w(9601, false);
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        w.ce_advisor->setFocus();
        w.ce_advisor->selectAll();
        qiro::test::typeText(w.ce_advisor, QStringLiteral("ft09"));
        QTest::mouseClick(w.b_ok, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("dealer kód")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select advisor_code from guar_temp where voucher_id = 9601")),
                  QStringLiteral("FT01"));
        // Closing: "No" leaves the head as it was.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w.b_close, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    serverSql(QStringLiteral("update guar_temp set dealer_code = 'H1234' where voucher_id = 9601"));
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.ce_advisor->setFocus();
    w.ce_advisor->selectAll();
    qiro::test::typeText(w.ce_advisor, QStringLiteral("ft09"));
    // "Yes" saves and closes.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Changed());
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select advisor_code || '|' || repair_date from guar_temp where voucher_id = "
                  "9601")),
              QStringLiteral("FT09|2026-12-09 10:00:00")); // the repair time of day is kept
}

// A person of the demo dealership reaches the OWS items of the interface menu with
// the Ford make chosen: the warranty rates come with OWS switched on.
TEST_F(OwsGuarRequestTest, TheDemoOffersTheOwsMenuItemsUnderFord)
{
    class FordSession : public TShellMenuContext
    {
    public:
        using TShellMenuContext::TShellMenuContext;
        QString BrandText() override { return QStringLiteral("FORD"); }
    } session(dm.get(), nullptr);
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    const TMenuState state = EvaluateMenu(menu, session, TMenuState(menu), false);
    for (const char *item : {"mi_interfaces_ford_ows", "mi_interfaces_ford_ows_part_codes",
                             "mi_interfaces_ford_ows_basedata_import", "mi_interfaces_ford_ows_status"})
        EXPECT_TRUE(state.Visible(QLatin1String(item))) << item;
}

// The server takes no head whose request was deleted meanwhile and answers 0: the
// person is told, "Ok" stays enabled, and "Close" with "Yes" keeps the window open.
TEST_F(OwsGuarRequestTest, AHeadTheServerRefusesIsReportedAndKeepsTheWindowOpen)
{
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    serverSql(QStringLiteral("delete from guar_temp_item where voucher_id = 9601"));
    serverSql(QStringLiteral("delete from guar_temp_job where voucher_id = 9601"));
    serverSql(QStringLiteral("delete from guar_temp where voucher_id = 9601"));
    w.ce_advisor->setFocus();
    w.ce_advisor->selectAll();
    qiro::test::typeText(w.ce_advisor, QStringLiteral("ft09"));
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constFirst().contains(QStringLiteral("nem lettek mentve")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.b_ok->isEnabled());
    EXPECT_FALSE(w.Changed());
    EXPECT_EQ(w.pc->currentWidget(), w.ts_base);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp where voucher_id = 9601")),
              QStringLiteral("0")); // nothing was made up in its place
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_close, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.messages().size(), 3); // the question and the refusal again
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.b_close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(OwsGuarRequestTest, RowsAreDeletedAfterAQuestionAndANewItemComesFromTheItemEditor)
{
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    clickTab(w, w.ts_jobs);
    QTest::mouseClick(w.tv_items->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv_items->visualRect(w.tv_items->model()->index(0, 1)).center());
    ASSERT_TRUE(w.ItemsActive());
    w.Items()->Locate(QStringLiteral("ITEM_ID"), 9603, 0);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_item where item_id = 9603")),
              QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_item where item_id = 9603")),
              QStringLiteral("0"));
    EXPECT_EQ(column(w.Items(), "ITEM_CODE"), (QStringList{"1847562", "1250001"}));
    EXPECT_DOUBLE_EQ(w.ne_claim_other->Value(), 0);

    // A new part under the job through the item editor: the list and the sums follow.
    OnModal<Tguar_item_edit_frm> editor([](Tguar_item_edit_frm *e) {
        e->cb_type->setCurrentIndex(e->cb_type->findData(1));
        e->ce_code->setFocus();
        qiro::test::typeText(e->ce_code, QStringLiteral("1847563"));
        e->ne_quantity->setFocus();
        e->ne_quantity->selectAll();
        qiro::test::typeText(e->ne_quantity, QStringLiteral("1"));
        e->ne_price->setFocus();
        e->ne_price->selectAll();
        qiro::test::typeText(e->ne_price, QStringLiteral("1000"));
        e->ne_value->setFocus();
        QTest::mouseClick(e->b_ok, Qt::LeftButton);
        if (e->isVisible())
            e->reject();
    });
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(column(w.Items(), "ITEM_CODE"), (QStringList{"1847562", "1250001", "1847563"}))
        << errors.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(w.ne_claim_part->Value(), 46200 + 1100);

    // The job goes with its items.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QTest::mouseClick(w.tv_jobs->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv_jobs->visualRect(w.tv_jobs->model()->index(0, 1)).center());
    ASSERT_FALSE(w.ItemsActive());
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_item where voucher_id = 9601")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_job where voucher_id = 9601")),
              QStringLiteral("0"));
    EXPECT_EQ(w.Jobs()->RecordCount(), 0);
    EXPECT_EQ(buttons(w), QStringLiteral("1000"));
}

TEST_F(OwsGuarRequestTest, TheJobEditorIsNotAvailableYetAndNothingIsWritten)
{
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    clickTab(w, w.ts_jobs);
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available")) ||
                errors.join(u'|').contains(QStringLiteral("not available")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_job where voucher_id = 9601")),
              QStringLiteral("1"));
    EXPECT_EQ(w.Jobs()->RecordCount(), 1);
}

// Files the window opens are caught here instead of going to the desktop.
TEST_F(OwsGuarRequestTest, SendingShowsInTheHistoryAndItsXmlFilesAreSaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(server.filesDir() + QStringLiteral("/ows/status")));
    {
        QFile f(server.filesDir() + QStringLiteral("/ows/status/GAR-2026-0017_status.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<ClaimStatus>accepted</ClaimStatus>");
    }
    const FolderChooser previous =
        SetFolderChooser([&](const QString &, const QString &) { return folder.path(); });
    qiro::test::UrlCatcher catcher(QStringLiteral("file"));

    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    clickTab(w, w.ts_jobs);
    QTest::mouseClick(w.b_export, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("sikeres")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(w.e_send_date->text().isEmpty());

    clickTab(w, w.ts_history);
    ASSERT_EQ(w.pc->currentWidget(), w.ts_history);
    // The new sending first, then the one of 10 December.
    EXPECT_EQ(column(w.SentHeads(), "GENERATED_XML_FILENAME"),
              (QStringList{"ows/sent/GAR-2026-0017_2.xml", "ows/sent/GAR-2026-0017_1.xml"}));
    EXPECT_EQ(column(w.SentItems(), "ART_NUMBER"), (QStringList{"1847562", "1250001", "PSFOLY01"}));
    EXPECT_EQ(column(w.SentItems(), "QMULTIPLAYER"),
              (QStringList{"100", "100", "100"})); // the share in per cent
    EXPECT_EQ(column(w.StatusEvents(), "STATUSNAME").size(), 3);
    EXPECT_TRUE(w.b_sent_xml->isEnabled());
    QTest::mouseClick(w.b_sent_xml, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("GAR-2026-0017_2.xml"))));

    // The older sending shows its own items.
    w.SentHeads()->Last();
    EXPECT_EQ(column(w.SentItems(), "OWS_STATUS"), (QStringList{"Elfogadva", "Részben elfogadva"}));

    // The status event with OWS's answer: its file; the event without one: disabled.
    w.StatusEvents()->Locate(QStringLiteral("DESCRIPTION"), QStringLiteral("Igény elbírálva"), 0);
    ASSERT_TRUE(w.b_received_xml->isEnabled());
    QTest::mouseClick(w.b_received_xml, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("GAR-2026-0017_status.xml"))));
    w.StatusEvents()->Locate(QStringLiteral("DESCRIPTION"), QStringLiteral("Igény beérkezett"), 0);
    EXPECT_FALSE(w.b_received_xml->isEnabled());
    EXPECT_EQ(catcher.urls.size(), 2);
    SetFolderChooser(previous);
}

TEST_F(OwsGuarRequestTest, TheVehicleAdviserAndMakeButtonsFillTheirFields)
{
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // A plate that names one vehicle takes it without a list: plate and VIN both change.
    w.ce_lic_plate->setFocus();
    w.ce_lic_plate->selectAll();
    qiro::test::typeText(w.ce_lic_plate, QStringLiteral("aakk-452"));
    w.ce_lic_plate->ClickButton();
    EXPECT_EQ(w.ce_lic_plate->text(), QStringLiteral("AAKK-452"));
    EXPECT_EQ(w.ce_vin->text(), QStringLiteral("WF0AXXWPMAKA12345"));
    EXPECT_EQ(w.e_h_vin->text(), QStringLiteral("WF0AXXWPMAKA12345"));
    EXPECT_TRUE(w.b_ok->isEnabled());

    // The adviser chosen from the workers gives the code the warranty system knows him by.
    int chosen = 0;
    OnModal<Tworker_frm> workers([&](Tworker_frm *list) {
        list->tv_worker->setFocus();
        QTest::keyClick(list->tv_worker, Qt::Key_Down);
        chosen = list->CurrentWorkerId();
        serverSql(QStringLiteral("insert into ows_worker_code values (%1, 'FORD', 'FA07')").arg(chosen));
        QTest::keyClick(list->tv_worker, Qt::Key_Return);
    });
    w.ce_advisor->ClickButton();
    EXPECT_TRUE(workers.answered());
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(w.ce_advisor->text(), QStringLiteral("FA07"));

    // The make comes from the list of makes.
    QStringList makes;
    OnModal<Tncar_brand_frm> brands([&](Tncar_brand_frm *list) {
        makes = columnTexts(list, QStringLiteral("DESCRIPTION"));
        ASSERT_TRUE(list->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("KIA")));
        qiro::test::pressKey(list->tv, Qt::Key_Return);
    });
    w.ce_brand->ClickButton();
    EXPECT_TRUE(brands.answered());
    EXPECT_TRUE(makes.contains(QStringLiteral("FORD")) && makes.contains(QStringLiteral("MAZDA")))
        << makes.join(u' ').toStdString();
    EXPECT_EQ(w.ce_brand->text(), QStringLiteral("KIA"));
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select lic_plate_num || '|' || vin_number || '|' || advisor_code || '|' || "
                                 "brand_id from guar_temp where voucher_id = 9601")),
              QStringLiteral("AAKK-452|WF0AXXWPMAKA12345|FA07|2"));
}

// The job editor is the repair order's; a stand-in registered under its opener name
// shows what the window hands it and what it does with the answer.
TEST_F(OwsGuarRequestTest, TheJobEditorGetsTheJobRowAndItsAnswerDecides)
{
    struct Call
    {
        int voucher, job, itemNo;
        bool viewOnly;
    };
    QList<Call> calls;
    bool confirm = false;
    TModuleOpeners::Register(QStringLiteral("EditOwsGuarJob"), [&](QWidget *, const QVariantList &args) {
        auto *row = static_cast<QVariantMap *>(args.value(0).value<void *>());
        const auto value = [row](const char *name) {
            for (auto it = row->cbegin(); it != row->cend(); ++it)
                if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return it.value();
            return QVariant();
        };
        calls.append({value("voucher_id").toInt(), value("guar_temp_job_id").toInt(),
                      value("job_item_no").toInt(), args.value(1).toBool()});
        if (confirm && value("guar_temp_job_id").toInt() == 0) {
            // As the editor does: the job is written and its id comes back in the row.
            serverSql(
                QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, claim_type_code, "
                               "complaintcode, complaintdescription, ows_status_id) values (9650, 9601, 2, 'W', "
                               "'21A000', 'Zörej', NULL)"));
            row->insert(QStringLiteral("guar_temp_job_id"), 9650);
        }
        return confirm;
    });
    // Taken out however the test ends: the other tests see the editor missing.
    struct Unregister
    {
        ~Unregister() { TModuleOpeners::Unregister(QStringLiteral("EditOwsGuarJob")); }
    } unregister;
    Tford_ows_guar_request_frm w(9601, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    clickTab(w, w.ts_jobs);
    QTest::mouseClick(w.b_new, Qt::LeftButton); // cancelled: nothing changes
    EXPECT_EQ(w.Jobs()->RecordCount(), 1);
    confirm = true;
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    EXPECT_EQ(column(w.Jobs(), "GUAR_TEMP_JOB_ID"), (QStringList{"9601", "9650"}));
    EXPECT_EQ(w.Jobs()->FieldByName(QStringLiteral("GUAR_TEMP_JOB_ID"))->AsInteger(),
              9650);                                     // the new job is current
    EXPECT_TRUE(column(w.Items(), "ITEM_ID").isEmpty()); // it has no items yet
    // A double-click modifies the job; on a read-only request it only shows it.
    w.Jobs()->First();
    doubleClickRow(w.tv_jobs, 0);
    Tford_ows_guar_request_frm readOnly(9601, true);
    ASSERT_TRUE(qiro::test::showAndActivate(&readOnly));
    clickTab(readOnly, readOnly.ts_jobs);
    doubleClickRow(readOnly.tv_jobs, 0);
    ASSERT_EQ(calls.size(), 4);
    const Call expected[] = {
        {9601, 0, 2, false}, {9601, 0, 2, false}, {9601, 9601, 1, false}, {9601, 9601, 1, true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].voucher, expected[i].voucher) << i;
        EXPECT_EQ(calls[i].job, expected[i].job) << i;
        EXPECT_EQ(calls[i].itemNo, expected[i].itemNo) << i;
        EXPECT_EQ(calls[i].viewOnly, expected[i].viewOnly) << i;
    }
}

#ifdef QIRO_HAVE_QIRO_TRY
TEST_F(OwsGuarRequestTest, TheDeveloperLauncherOpensTheWindow)
{
    const QiroTryRun run =
        RunQiroTry(server.url(), {QStringLiteral("--check"), QStringLiteral("ShowOwsGuarRequest"),
                                  QStringLiteral("9601"), QStringLiteral("0")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("shown Tford_ows_guar_request_frm Garanciális igény")))
        << run.out.toStdString();
}
#endif

} // namespace

