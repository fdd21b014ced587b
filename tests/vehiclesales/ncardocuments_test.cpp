// The deal card's reports page: which templates a deal may print by their code and its
// state, the templates of the card's office package listed, a document made with the
// deal's contract number, the print history and its reprint; and "Tablet", which marks
// the customer for the sales tablet without showing its PIN.

#include "qtwait.h"
#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "office/ovproviders.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncardocuments.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest/QTest>

namespace {

using qiro::vhc::NcarTemplatePrintable;
using qiro::vhc::TNcarDocumentDeal;

// Checks first, without a server, the rule that decides from a template's code and the deal's
// state whether it may be printed, then the same rule at work on the card's reports page. The card
// cases share templates inserted once for the suite, while the two deals and the print history are
// written anew before each case. A case enters the reports page, picks the office package, focuses
// a template by a real mouse click and then looks at the print button. Generating and reprinting
// end in slot overrides that keep the request, so no document is made. The last case follows the
// tablet button to the queue on the server.
TEST(NcarDocumentRules, TemplatesFollowTheirCodeAndTheStoredState)
{
    // The defaults describe a filled card not opened for an order on the vehicle page, so a table
    // row spells out a flag just where that flag decides the result.
    const auto deal = [](int state, bool filled = true, bool orderPage = false) {
        TNcarDocumentDeal d;
        d.filled = filled;
        d.storedState = state;
        d.openedForOrderOnVehiclePage = orderPage;
        return d;
    };
    struct Case
    {
        const char *code;
        TNcarDocumentDeal deal;
        bool printable;
    };
    // The rows sit on both sides of each threshold: state 2 allows the precontract but not the
    // contract, 3 allows the contract but not the release certificate, and 4 allows that too. The
    // upper-case code shows that letter case is ignored, and the last row that a code outside the
    // ncar_ names prints even on an unfilled card.
    const Case cases[] = {
        {"ncar_precontract", deal(1), false},
        {"ncar_precontract", deal(2), true},
        {"NCAR_PRECONTRACT", deal(90), true},
        {"ncar_precontract", deal(2, false), false},
        {"ncar_contract", deal(2), false},
        {"ncar_contract", deal(3), true},
        {"ncar_contract", deal(99), true},
        {"ncar_release_certificate", deal(3), false},
        {"ncar_release_certificate", deal(4), true},
        {"ncar_release_certificate", deal(100), true},
        {"ncar_checklist", deal(0), true},
        {"ncar_card_data", deal(0, false), false},
        {"ncar_order_list", deal(0), false},
        {"ncar_order_list", deal(0, true, true), true},
        {"ncar_bid_ne", deal(5), false},
        {"ncar_bid_br", deal(0), false},
        {"uj_auto_adasveteli", deal(0, false), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NcarTemplatePrintable(QString::fromLatin1(c.code), c.deal), c.printable)
            << c.code << " " << c.deal.storedState;
    // Maps a template's kind to the output number of the request. The card cases meet both: the
    // checklist is seeded with kind 2 and arrives as output 1, the contract with kind 1 and
    // arrives as 0.
    EXPECT_EQ(qiro::vhc::NcarTemplateOutput(2), 1);
    EXPECT_EQ(qiro::vhc::NcarTemplateOutput(1), 0);
}

class NcarDocuments : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base starts first because the inserts below need its server. These templates stay
        // for the whole suite, so a case must not change them.
        NcarDealSuite::SetUpTestSuite();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18385, 'Győri Dokumentum Kft.')"));
        // The card's package's templates, and one of the other office kind.
        serverSql(QStringLiteral(
            "insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, brand_id, "
            "sablon_id, file_name, aktiv, torolt, stand_r, one_rec, user_id, datum) values "
            "(18380, 'ncar_contract', 1, 1, 2, 1, NULL, 'T18380', 'szerzodes18380.ott', 'y', NULL, NULL, 'y', 1, NULL), "
            "(18381, 'ncar_checklist', 1, 2, 2, 1, NULL, 'T18381', 'lista18381.ots', 'y', NULL, NULL, 'y', 1, NULL), "
            "(18382, 'ncar_contract', 1, 1, 1, 1, NULL, 'T18382', 'szerzodes18382.dot', 'y', NULL, NULL, 'y', 1, NULL)"));
        // The list shows these descriptions, tied to the templates by record_id. Each contains
        // "1838", the text by which the helper below picks out this suite's rows; a new template
        // needs it too.
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('DOT', 1, 18380, 'Szerződés 18380'), ('DOT', 1, 18381, 'Ellenőrzőlista 18381'), "
            "('DOT', 1, 18382, 'Word szerződés 18382')"));
    }
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Deals and history are removed and inserted again for each case, so a case starts from
        // the same two deals: 18380 with status 0 and no contract number, 18381 with status 3 and
        // SZ-18381. By the rule's table, 3 is the lowest state that prints a contract.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 18380 and 18381"));
        serverSql(QStringLiteral("delete from ncar_print_hist where print_hist_id between 18380 and 18389"));
        // A free deal and a contracted one.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, contract_number) values "
            "(18380, '18380', 'NDC-18380', 'new', 1, 1, 0, 18385, 2, NULL), "
            "(18381, '18381', 'NDC-18381', 'new', 1, 1, 3, 18385, 2, 'SZ-18381')"));
        // The one history row belongs to deal 18381, which leaves 18380 as the deal with an empty
        // history. It stores the template's guid but neither a file name nor an output kind.
        serverSql(QStringLiteral(
            "insert into ncar_print_hist (print_hist_id, basic_data_id, OwnOrderNumber, contractnumber, dot_guid, "
            "dot_name, dot_code, print_usr_name, print_date) values "
            "(18380, '18381', 'NDC-18381', 'SZ-18381', 'T18380', 'Szerződés 18380', 'ncar_contract', 'Teszt Elek', "
            "'2026-12-01 10:00:00')"));
    }
    static void showReports(TfrmNcar *w)
    {
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(w->PageListak);
        // The tab has no area until the bar is laid out, and a click at the centre of an empty
        // rectangle would miss it. After the click the wait goes on until the page is really the
        // current one, so callers can use its lists at once.
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QIRO_WAIT_EQ(w->PageControlMain->currentWidget(), w->PageListak, 5000);
    }
    // The template rows of this suite by their description, in the list's order.
    static QStringList templates(TfrmNcar *w)
    {
        QStringList names;
        QAbstractItemModel *model = w->tvPrintableReport->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, 0).data().toString();
            // Templates that do not belong to this suite may be on the server as well, so rows
            // without the common number are passed over.
            if (text.contains(QStringLiteral("1838")))
                names << text;
        }
        return names;
    }
    static void focusTemplate(TfrmNcar *w, const QString &description)
    {
        QAbstractItemModel *model = w->tvPrintableReport->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == description) {
                // visualRect gives viewport coordinates, so the click goes to the viewport and not
                // to the view itself. The row has to lie in the visible part of the list.
                const QRect cell = w->tvPrintableReport->visualRect(model->index(row, 0));
                QTest::mouseClick(w->tvPrintableReport->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        // This marks the case as failed but does not stop it, so the checks that follow then run
        // against whichever row was focused before.
        ADD_FAILURE() << description.toStdString();
    }
};

TEST_F(NcarDocuments, TheContractTemplateIsPrintedFromTheContractOn)
{
    QList<TNcarTemplateDocument> made;
    // The override returns this variable by reference, so the case can switch from success to
    // failure by setting it to 0 while the card is open.
    int answer = 1;
    TSlotOverride generator(TVehicleSalesServices::GenerateNcarTemplateDocumentSlot(),
                            [&](const TNcarTemplateDocument &request) {
                                made << request;
                                return answer;
                            });
    onDeal("NDC-18380", [&](TfrmNcar *w) {
        // The card starts on the default office package, whatever an earlier case chose for
        // the application.
        w->ovLocProv->SetOfficeKind(ovMicrosoftOffice);
        showReports(w);
        // Only the templates of the card's office package are listed (here the other
        // office kind's); a switch of the package lists its own.
        EXPECT_EQ(templates(w), QStringList{QStringLiteral("Word szerződés 18382")});
        // The card keeps its office choice for the next opening: it goes back to the default.
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        w->ovLocProv->SetOfficeKind(ovOpenOffice);
        // The helper does not sort, so the order expected here is the list's own, by description.
        EXPECT_EQ(templates(w), (QStringList{QStringLiteral("Ellenőrzőlista 18381"), QStringLiteral("Szerződés 18380")}));
        focusTemplate(w, QStringLiteral("Szerződés 18380"));
        // Deal 18380 has status 0, below the 3 a contract needs, while the checklist asks for no
        // state. Moving the focus alone has to switch the button.
        EXPECT_FALSE(w->btRipGener->isEnabled());
        focusTemplate(w, QStringLiteral("Ellenőrzőlista 18381"));
        EXPECT_TRUE(w->btRipGener->isEnabled());
        QTest::mouseClick(w->btRipGener, Qt::LeftButton);
        // An ASSERT inside the check leaves just this lambda. The guard above still runs, the card
        // is closed, and the second card is opened all the same.
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0].templateCode, QStringLiteral("ncar_checklist"));
        EXPECT_EQ(made[0].output, 1);
        EXPECT_TRUE(made[0].contractNumber.isEmpty());
    });
    onDeal("NDC-18381", [&](TfrmNcar *w) {
        showReports(w);
        // Set again because the guard of the first card has put the choice back to the default. It
        // runs when the check returns, before onDeal closes the card, so the pointer is still
        // valid.
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        w->ovLocProv->SetOfficeKind(ovOpenOffice);
        focusTemplate(w, QStringLiteral("Szerződés 18380"));
        ASSERT_TRUE(w->btRipGener->isEnabled());
        QTest::mouseClick(w->btRipGener, Qt::LeftButton);
        // The list runs on across both cards, so the second request is at index 1.
        ASSERT_EQ(made.size(), 2);
        EXPECT_EQ(made[1].basicDataId, QStringLiteral("18381"));
        EXPECT_EQ(made[1].contractNumber, QStringLiteral("SZ-18381"));
        EXPECT_EQ(made[1].title, QStringLiteral("Szerződés 18380"));
        EXPECT_EQ(made[1].output, 0);
        // A failed generation says so.
        answer = 0;
        QTest::mouseClick(w->btRipGener, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Sablon generálás sikertelen."));
    });
}

TEST_F(NcarDocuments, ThePrintHistoryIsReadEachTimeAndReprinted)
{
    QStringList reprinted;
    // Flattens the request into one line, so a single comparison covers id, guid, output and file
    // name together.
    TSlotOverride reprint(TVehicleSalesServices::ReprintNcarDocumentSlot(),
                          [&](int id, const QString &guid, int output, const QString &file) {
                              reprinted << QStringLiteral("%1 %2 %3 %4").arg(id).arg(guid).arg(output).arg(file);
                              return true;
                          });
    // These tabs lie inside the reports page, so showReports has to be called first; otherwise the
    // inner bar is not on screen to be clicked.
    const auto showHistory = [](TfrmNcar *w) {
        QTabBar *bar = w->pctrlReportMain->tabBar();
        const int index = w->pctrlReportMain->indexOf(w->tsPrintHist);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QIRO_WAIT_EQ(w->pctrlReportMain->currentWidget(), w->tsPrintHist, 5000);
    };
    onDeal("NDC-18380", [&](TfrmNcar *w) {
        showReports(w);
        showHistory(w);
        EXPECT_EQ(w->tvPrintedReport->model()->rowCount(), 0);
        EXPECT_FALSE(w->btNyomtat->isEnabled());
    });
    onDeal("NDC-18381", [&](TfrmNcar *w) {
        showReports(w);
        showHistory(w);
        // Stops here if the row is missing, since the lines below read row 0 and press the button
        // for it.
        ASSERT_EQ(w->tvPrintedReport->model()->rowCount(), 1);
        EXPECT_EQ(w->tvPrintedReport->model()->index(0, 1).data().toString(), QStringLiteral("SZ-18381"));
        ASSERT_TRUE(w->btNyomtat->isEnabled());
        QTest::mouseClick(w->btNyomtat, Qt::LeftButton);
        // The file name and output are not in the history row. They follow from its guid T18380,
        // the template whose file is szerzodes18380.ott and whose kind 1 gives output 0.
        EXPECT_EQ(reprinted, QStringList{QStringLiteral("18380 T18380 0 szerzodes18380.ott")});
    });
}

TEST_F(NcarDocuments, TabletSendsTheCustomerWithoutShowingThePin)
{
    // The value is kept and written back by the guard even if the case ends early, because the
    // table belongs to the server that the suite's other cases use too.
    const QString before = serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([before] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(before));
    });
    // Logs in again after the change, as SetUp had logged in while the old value was stored.
    loginDealUser();
    const auto queued = [] {
        return serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id = 18385")).toInt();
    };
    // Nothing in the set-up empties the queue, so the case compares with the count before the
    // click instead of expecting 1.
    const int earlier = queued();
    onDeal("NDC-18380", [&](TfrmNcar *w) {
        ASSERT_TRUE(w->bt_tablet->isVisibleTo(w));
        QTest::mouseClick(w->bt_tablet, Qt::LeftButton);
        EXPECT_EQ(queued(), earlier + 1);
        // Refusing every digit in this message is stricter than looking for one PIN: it holds
        // whichever user is logged in.
        const QString shown = dialogs.messages().constLast();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Kontakt bol označený"))) << shown.toStdString();
        // The stand-in's PIN is the user's id.
        EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("\\d")))) << shown.toStdString();
    });
}

} // namespace
