// The importer connection: the parameter lists whose order and kinds the importer relies
// on; the login against the stand-in importer (right flags, one login per session, a
// refused or failed login leaving no connection); the start window with its counters,
// news and attachments, the news right, and the news written and deleted through it.

#include "chooserfixture.h"
#include "languagefilescope.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/datetext.h"
#include "base/format.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zfiledit.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/yrcparams.h"
#include "documents/output/bigquestion.h"
#include "interfaces/importer/yrcartsellreport.h"
#include "interfaces/importer/yrcbuyerorders.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrccrmdata.h"
#include "framework/ui/changepasswordform.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcimpusers.h"
#include "interfaces/importer/yrcinvoices.h"
#include "interfaces/importer/yrcmainform.h"
#include "interfaces/importer/yrcoldarticles.h"
#include "parts/common/partsservices.h"
#include "parts/portal/portalorder.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "shell/logindialog.h"
#include "shell/crmdatamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using choosertest::OnModal;
namespace yi = qiro::interfaces;

// The lists are read by position, so a value that moves by one place reaches the importer as
// something else. The checks therefore name the places and, for the states, the kind of the value
// too.
TEST(ImporterCallParams, OrderKindsAndEmptyDates)
{
    const QDate day(2026, 3, 9);
    EXPECT_EQ(yi::DateToParamText(QDate()), QString());
    EXPECT_EQ(yi::DateToParamText(day), qiro::ShortDateText(day));

    // The criteria are filled unevenly on purpose: two states of eight, one date of a pair and
    // some texts left empty, so that a shifted or dropped element shows.
    yi::TYrcBorderCriteria b;
    b.customerId = 7301;
    b.states[1] = true;
    b.states[7] = true;
    b.byItems = true;
    b.orderTo = day;
    b.orderNumber = QStringLiteral("IMP-1");
    b.articleNumber = QStringLiteral("x' or 1=1");
    const QVariantList border = yi::BorderSearchParams(b, QStringLiteral("yyyy.mm.dd."));
    // Asserted, because at() with an index beyond the end would stop the whole program.
    ASSERT_EQ(border.size(), 19);
    EXPECT_EQ(border.at(0).toInt(), 7301);
    // The states follow the customer id, so state n sits at place n + 1: the ticked 1 and 7 arrive
    // at 2 and 8. The type is checked separately, as a number 1 would also read as true.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(border.at(i).typeId(), QMetaType::Bool) << i;
        EXPECT_EQ(border.at(i).toBool(), i == 2 || i == 8) << i;
    }
    EXPECT_EQ(border.at(9), QVariant(true));
    EXPECT_EQ(border.at(10), QVariant(false));
    // An empty date is an empty element in its place, not a missing one.
    EXPECT_EQ(border.at(11), QVariant(QString()));
    // The day was set as the upper end of the order date, so it comes second in its pair, after
    // the empty lower end at 11.
    EXPECT_EQ(border.at(12).toString(), qiro::ShortDateText(day));
    EXPECT_EQ(border.at(13), QVariant(QString()));
    EXPECT_EQ(border.at(15).toString(), QStringLiteral("IMP-1"));
    EXPECT_EQ(border.at(16), QVariant(QString()));
    // The text arrives exactly as it was entered, quote included, as one element of the list.
    EXPECT_EQ(border.at(17).toString(), QStringLiteral("x' or 1=1"));
    EXPECT_EQ(border.at(18).toString(), QStringLiteral("yyyy.mm.dd."));

    yi::TYrcInvoiceCriteria inv;
    inv.customerId = 7301;
    inv.dueFrom = day;
    inv.settlement = 2;
    // The same rules on a shorter list: the date format closes it again, just behind the
    // settlement, and unset dates keep their places, so the due date stays at 6.
    const QVariantList invoice = yi::InvoiceSearchParams(inv, QStringLiteral("dd/mm/yyyy"));
    ASSERT_EQ(invoice.size(), 11);
    EXPECT_EQ(invoice.at(6).toString(), qiro::ShortDateText(day));
    EXPECT_EQ(invoice.at(2), QVariant(QString()));
    EXPECT_EQ(invoice.at(9).toInt(), 2);
    EXPECT_EQ(invoice.at(10).toString(), QStringLiteral("dd/mm/yyyy"));

    // The id decides between the two calls. Zero and negative ids mean a new item with two
    // parameters; a positive id means an update, which needs a third.
    struct NewsCase
    {
        int id;
        const char *method;
        int params;
    } news[] = {{0, "connectclient.InsertNewsDatas", 2},
                {-3, "connectclient.InsertNewsDatas", 2},
                {41002, "connectclient.UpdateNewsDatas", 3}};
    for (const NewsCase &c : news) {
        const yi::TYrcCall call = yi::SaveNewsCall(c.id, QStringLiteral("H"), QStringLiteral("B"));
        EXPECT_EQ(call.method, QLatin1String(c.method)) << c.id;
        ASSERT_EQ(call.params.size(), c.params) << c.id;
        // The body comes last in both calls, although the lists differ in length.
        EXPECT_EQ(call.params.last().toString(), QStringLiteral("B"));
    }

    // A right counts only when the value is exactly the lower-case letter y. "Y", "yes", the
    // number 1, an empty text and a missing value all mean no.
    struct FlagCase
    {
        QVariant value;
        bool set;
    } flags[] = {{QStringLiteral("y"), true}, {QStringLiteral("Y"), false}, {QStringLiteral("yes"), false},
                 {QString(), false},         {QVariant(), false},          {1, false}};
    for (const FlagCase &c : flags)
        EXPECT_EQ(PortalFlag(c.value), c.set) << c.value.toString().toStdString();
}

// Logs in to the program but leaves the importer connection dropped, so each test makes its own by
// EnsureYrcDataModule and can first change the account that the login will read.
class ImporterConnectTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The module registers its openers by name; the tests that go through TModuleOpeners::Call
        // need them.
        RegisterInterfacesModule();
        DropPortalConnection();
    }
    void TearDown() override
    {
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // Counts the calls of one method among those sent since the log was last taken. takeSent
    // empties the log, so a second count covers later calls only, and two methods cannot be
    // counted one after the other over the same stretch.
    int sentCount(const char *method)
    {
        int n = 0;
        for (const choosertest::Sent &s : takeSent())
            n += s.method == QLatin1String(method);
        return n;
    }
    // Finds a news item by its id, since the order of the rows in the window is not fixed by the
    // tests. The answer is -1 if the item is not listed.
    static int rowOfNews(Tyrc_main_form &w, int newsId)
    {
        for (int r = 0; r < w.NewsCount(); ++r)
            if (w.NewsValue(r, "NEWS_ID").toInt() == newsId)
                return r;
        return -1;
    }
};

TEST_F(ImporterConnectTest, LoginKeepsRightsAndHappensOncePerSession)
{
    // Clears the calls made during the set-up, so that the count further down covers this login
    // alone.
    takeSent();
    ASSERT_TRUE(EnsureYrcDataModule()) << dialogs.messages().join(u'|').toStdString();
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(portal->LoggedIn);
    // The flags mirror the user's account row; one of them is false, which shows that they are
    // read separately.
    EXPECT_TRUE(portal->RightBuyerOrder);
    EXPECT_TRUE(portal->RightNcar);
    EXPECT_TRUE(portal->RightNewsAdmin);
    EXPECT_FALSE(portal->RightGweAdmin);
    EXPECT_EQ(portal->self_site_name, QStringLiteral("Pellora Import Kft."));
    EXPECT_EQ(portal->cus_id, 7301);
    EXPECT_GT(portal->ds_bordertype->RecordCount(), 0);
    // This count also empties the log, so the zero after the second entry speaks of that entry
    // alone.
    EXPECT_EQ(sentCount("connectclient.login_by_usr_id"), 1);
    // A second entry finds the connection: no second login.
    EXPECT_TRUE(EnsureYrcDataModule());
    EXPECT_EQ(sentCount("connectclient.login_by_usr_id"), 0);
}

TEST_F(ImporterConnectTest, RefusedOrFailedLoginLeavesNoConnection)
{
    // The importer does not know the user: told once, nothing kept.
    serverSql(QStringLiteral("update yrc_account set usr_id = 99001 where usr_id = 1"));
    dialogs.clear();
    // The account now belongs to another user id, so user 1 is refused. That is an answer and not
    // an error: the function returns false, gives one message and keeps no instance.
    EXPECT_FALSE(EnsureYrcDataModule());
    EXPECT_EQ(TYRC_Data_Mod::Instance(), nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().constFirst(),
              GetLangText(2050156, QStringLiteral("Zadané užívateľské meno neexistuje !")));
    // Nothing opens without the login.
    dialogs.clear();
    // An opener called by name goes through the same login, so it reports the refusal and returns
    // false.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Tyrc_main_form"), {}, QStringLiteral("interfaces")));
    EXPECT_EQ(dialogs.messages().size(), 1);

    // A login that fails on the way leaves no half-made connection either.
    serverSql(QStringLiteral("update yrc_account set usr_id = 1 where usr_id = 99001"));
    // The error is placed in GetClientCache, one of the steps that make up the connection. Unlike
    // a refusal it leaves EnsureYrcDataModule as an exception.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: importer down"), -20900,
                       QStringLiteral("GetClientCache"));
    EXPECT_THROW(EnsureYrcDataModule(), std::exception);
    // If an instance stayed behind, the next entry would take it for a finished connection and
    // skip the login.
    EXPECT_EQ(TYRC_Data_Mod::Instance(), nullptr);
    // The failed attempt sent calls as well; they are dropped so that the count below covers the
    // new login only.
    takeSent();
    // The next entry logs in again.
    EXPECT_TRUE(EnsureYrcDataModule());
    EXPECT_EQ(sentCount("connectclient.login_by_usr_id"), 1);
}

TEST_F(ImporterConnectTest, AFailedCallKeepsTheRowsAndClosesTheWaitWindow)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    TYrcOrderCounts counts;
    TZRpcClientDBDataset news, attachments;
    YrcRefreshMainForm(7301, counts, news, attachments);
    // The number of rows is noted from a good call, to be compared after the failed one.
    const int rows = news.RecordCount();
    // With no rows at the start, the check that the failed call keeps them would say nothing.
    ASSERT_GT(rows, 0);
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: importer down"), -20900,
                       QStringLiteral("RefreshMainForm"));
    // The same datasets are passed again. They must not be emptied before the answer has arrived,
    // or the window would lose its news at every disturbance of the line.
    EXPECT_THROW(YrcRefreshMainForm(7301, counts, news, attachments), std::exception);
    EXPECT_EQ(news.RecordCount(), rows);
    // The wait window has to close on the way out of an exception too; otherwise it would stay
    // over the program with no call behind it.
    EXPECT_FALSE(ConnectingWindow()->isVisible());
    // Shown around a call that shows it too: still up after the inner call.
    ShowConnectingWindow();
    // The call shows and hides the window itself. Its hide must not undo the show made outside, so
    // the window closes with the last hide and not with the first.
    YrcRefreshMainForm(7301, counts, news, attachments);
    EXPECT_TRUE(ConnectingWindow()->isVisible());
    HideConnectingWindow();
    EXPECT_FALSE(ConnectingWindow()->isVisible());
    // A news item without an id is never deleted: nothing goes out.
    takeSent();
    // Zero stands for a news item that was never stored, so there is nothing to ask of the
    // importer.
    YrcDeleteNewsDatas(0);
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(ImporterConnectTest, MainWindowSpeaksTheSessionsLanguage)
{
    // The language file's Hungarian, not the window's own Slovak, on every caption.
    choosertest::LanguageFileScope language(0);
    ASSERT_TRUE(EnsureYrcDataModule());
    // Built after the language scope and the login, so that its captions are taken from the
    // language file from the start.
    Tyrc_main_form w;
    const struct
    {
        QPushButton *button;
        const char *caption;
    } buttons[] = {{w.btn_refresh, "Frissít"},
                   {w.btn_exit, "Kilépés"},
                   {w.btn_edit_news, "Hír módosítása"},
                   {w.btn_del_news, "Hír törlése"}};
    for (const auto &b : buttons)
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption)) << b.button->objectName().toStdString();
    QStringList columns;
    for (int c = 0; c < w.tv_news->ColumnCount(); ++c)
        columns << w.tv_news->GetColumn(c)->Caption();
    // The first five columns are compared by order and text; columns behind them would not disturb
    // the check.
    EXPECT_EQ(columns.mid(0, 5), (QStringList{QStringLiteral("Dátum"), QStringLiteral("Üzenet"), QStringLiteral("Cím"),
                                              QStringLiteral("Melléklet"), QStringLiteral("Mellékletek száma")}));
    EXPECT_TRUE(language.messages.isEmpty()) << language.messages.join(u'|').toStdString();
}

TEST_F(ImporterConnectTest, MainWindowShowsIdentityCountersAndNews)
{
    // One number serves as the head's id, its order number and the item's id, which keeps the
    // inserted rows apart from those the server already has.
    const int head = 41901;
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_main_form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.l_self_site_name->text(), QStringLiteral("Pellora Import Kft."));
    EXPECT_EQ(w.l_logined_usr_name->text(), QStringLiteral("admin@dunakanyar / Demo Autóház Kft."));
    EXPECT_TRUE(w.panel_new_edit_buttons->isVisible());
    // The interval is in milliseconds: 300000 is five minutes.
    EXPECT_EQ(w.Timer_refresh->interval(), 300000);
    EXPECT_TRUE(w.Timer_refresh->isActive());
    const QString openCaption = GetLangText(2050029, QStringLiteral("Otvorené :"));
    // The number is cut out of the label behind this text, so the label has to begin with it. With
    // another beginning the cut would give no number and read as 0.
    ASSERT_TRUE(w.l_ordernum_open->text().startsWith(openCaption)) << w.l_ordernum_open->text().toStdString();
    // The starting values are read from the window, not written down here, so the test holds
    // whatever orders the server already has.
    const int open = w.l_ordernum_open->text().mid(openCaption.size()).toInt();
    const QString notDone = w.l_ordernum_notcompleted->text();

    // An order recorded with one item still waiting: the counters follow on refresh, the
    // number right after its text.
    serverSql(QStringLiteral("insert into yrc_buyer_order_head (head_id, order_number, cus_id, order_state) values "
                             "(%1, 'T-%1', 7301, 2)")
                  .arg(head));
    // Three pieces are ordered and one is done. The item still counts as waiting, and as one item,
    // not as the two missing pieces.
    serverSql(QStringLiteral("insert into yrc_buyer_order_item (item_id, head_id, art_number, quantity, "
                             "done_quantity) values (%1, %1, '03L115562', 3, 1)")
                  .arg(head));
    // The rows went straight into the server's tables, so the window learns of them only by a
    // refresh.
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.l_ordernum_open->text(), openCaption + QString::number(open + 1));
    const QString itemsCaption = GetLangText(2050032, QStringLiteral("Nevybanené položky :"));
    EXPECT_EQ(w.l_ordernum_notcompleted->text(),
              itemsCaption + QString::number(notDone.mid(itemsCaption.size()).toInt() + 1));

    // The attachments listed are those of the current news item only.
    const int priced = rowOfNews(w, 41002);
    ASSERT_GE(priced, 0);
    // Moving the focus is enough: the attachment list follows the current news row.
    w.tv_news->SetFocusedRowIndex(priced);
    QStringList names;
    for (int i = 0; i < w.lb_attachments->count(); ++i)
        names << w.lb_attachments->item(i)->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("arlista_2026_11.pdf"), QStringLiteral("arvaltozasok.xlsx")}));
    const int plain = rowOfNews(w, 41003);
    ASSERT_GE(plain, 0);
    w.tv_news->SetFocusedRowIndex(plain);
    EXPECT_EQ(w.lb_attachments->count(), 0);
    // The attachment column shows the symbol for an item with attachments only, and the
    // other columns never.
    int fileColumn = -1;
    // GetColumn gives null past the last column, which ends the search; if the field is not found,
    // the index stays -1 and the assertion below stops the test.
    for (int c = 0; w.tv_news->GetColumn(c); ++c)
        if (w.tv_news->GetColumn(c)->FieldName().compare(QLatin1String("file_name"), Qt::CaseInsensitive) == 0)
            fileColumn = c;
    ASSERT_GE(fileColumn, 0);
    // The grid asks this callback for the picture of a cell. It is called directly below, so it
    // has to be set.
    ASSERT_TRUE(w.tv_news->OnCellImage);
    EXPECT_FALSE(w.tv_news->OnCellImage(priced, fileColumn).isNull());
    EXPECT_TRUE(w.tv_news->OnCellImage(plain, fileColumn).isNull());
    // Any other column will do: the second one if the attachments come first, otherwise the first.
    EXPECT_TRUE(w.tv_news->OnCellImage(priced, fileColumn == 0 ? 1 : 0).isNull());

    // The timer's refresh runs on the poll session when there is one, here on the session.
    takeSent();
    // The handler is called directly, as waiting for the timer would take five minutes.
    w.Timer_refreshTimer();
    EXPECT_EQ(sentCount("connectclient.RefreshMainForm"), 1);
}

TEST_F(ImporterConnectTest, WithoutRightsNothingIsFetchedOrEdited)
{
    // One right is left empty and the other is "n"; both have to read as no right.
    serverSql(QStringLiteral("update yrc_account set yrc_buyer_order = '', yrc_news_admin = 'n' where usr_id = 1"));
    ASSERT_TRUE(EnsureYrcDataModule());
    takeSent();
    Tyrc_main_form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.panel_new_edit_buttons->isVisible());
    // Without the buyer-order right the window opens, but its news list and counters stay blank.
    EXPECT_EQ(w.NewsCount(), 0);
    EXPECT_TRUE(w.l_ordernum_open->text().isEmpty());
    // The timer's handler has to check the right by itself, as it does not come through any button
    // that could be hidden.
    w.Timer_refreshTimer();
    EXPECT_EQ(sentCount("connectclient.RefreshMainForm"), 0);
    // The importer refuses the news writes of a user without the news right as well: the
    // editor stays open with its text.
    Tnews_edit_frm editor(0);
    editor.e_header->setText(QStringLiteral("Tiltott"));
    QTest::mouseClick(editor.btn_Ok, Qt::LeftButton);
    // A refused save does not accept the dialog, so the typed text is not lost.
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.e_header->text(), QStringLiteral("Tiltott"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_news where head_str = 'Tiltott'")),
              QStringLiteral("0"));
}

TEST_F(ImporterConnectTest, NewsWrittenAttachedAndDeleted)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // A row without an id of its own: deleting it sends nothing.
    serverSql(QStringLiteral("insert into yrc_news (news_id, release_date, head_str) values (0, '2026-01-01', "
                             "'Azonosító nélkül')"));
    Tyrc_main_form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Counted with the row without an id already in the list, as it was inserted before the window
    // was opened.
    const int before = w.NewsCount();
    const int zero = rowOfNews(w, 0);
    ASSERT_GE(zero, 0);
    w.tv_news->SetFocusedRowIndex(zero);
    takeSent();
    // The button works on the focused row. Its id is 0, so no call goes out and the row stays.
    QTest::mouseClick(w.btn_del_news, Qt::LeftButton);
    EXPECT_EQ(sentCount("connectclient.DeleteNewsDatas"), 0);
    EXPECT_EQ(w.NewsCount(), before);

    // A new item typed in the editor reaches the importer.
    OnModal<Tnews_edit_frm> create([](Tnews_edit_frm *e) {
        // An attachment refers to the id of its news item, and an item that has not been stored
        // yet has none.
        EXPECT_FALSE(e->btn_new->isEnabled());
        qiro::test::typeText(e->e_header, QStringLiteral("Akciós fékbetét"));
        e->m_body->setPlainText(QStringLiteral("Január végéig 15% kedvezmény."));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
    });
    // The click returns after the editor is closed, so the handler for it is registered above.
    QTest::mouseClick(w.btn_new_news, Qt::LeftButton);
    ASSERT_TRUE(create.answered());
    EXPECT_EQ(w.NewsCount(), before + 1);
    // The server gives the id when the item is stored, so it is looked up by the title.
    const QString id =
        serverValue(QStringLiteral("select news_id from yrc_news where head_str = 'Akciós fékbetét'"));
    ASSERT_NE(id, QStringLiteral("<none>"));
    EXPECT_EQ(serverValue(QStringLiteral("select body_str from yrc_news where news_id = %1").arg(id)),
              QStringLiteral("Január végéig 15% kedvezmény."));

    // Opened again it takes an attachment: only the file's name is sent.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("price list.pdf"));
    {
        // The inner block closes the file before the dialog is pointed to it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    const int row = rowOfNews(w, id.toInt());
    ASSERT_GE(row, 0);
    w.tv_news->SetFocusedRowIndex(row);
    // Registered outside the editor's handler, although the file dialog opens from within the
    // editor: both wait until a dialog of their type comes up.
    OnModal<QFileDialog> pick([&](QFileDialog *d) {
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    OnModal<Tnews_edit_frm> edit([&](Tnews_edit_frm *e) {
        EXPECT_EQ(e->e_header->text(), QStringLiteral("Akciós fékbetét"));
        // Returns once the file dialog has been answered, so the new attachment can be counted on
        // the next line.
        QTest::mouseClick(e->btn_new, Qt::LeftButton);
        EXPECT_EQ(e->lb_files->count(), 1);
        // Cancelling does not take the attachment back: it was sent when the file was chosen, and
        // the server still has it afterwards.
        QTest::mouseClick(e->btn_Cancel, Qt::LeftButton);
    });
    // Clears the log before the editor opens, so that the attachment's call is found among the
    // calls of this edit.
    takeSent();
    QTest::mouseClick(w.btn_edit_news, Qt::LeftButton);
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(pick.answered());
    bool sentName = false;
    // The second parameter must be the bare name. The full path of the temporary folder would be
    // of no use to others and would fail the comparison.
    for (const choosertest::Sent &s : takeSent())
        if (s.method == QLatin1String("connectclient.InsertNewsAtt"))
            sentName = s.params.at(1).toString() == QStringLiteral("price list.pdf");
    EXPECT_TRUE(sentName);
    EXPECT_EQ(serverValue(QStringLiteral("select file_name from yrc_news_att where news_id = %1").arg(id)),
              QStringLiteral("price list.pdf"));

    // Deleted from the window, with its attachment.
    w.tv_news->SetFocusedRowIndex(rowOfNews(w, id.toInt()));
    QTest::mouseClick(w.btn_del_news, Qt::LeftButton);
    // The count is back to its value before the item was written, so exactly one row has gone.
    EXPECT_EQ(w.NewsCount(), before);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_news_att where news_id = %1").arg(id)),
              QStringLiteral("0"));
    EXPECT_EQ(rowOfNews(w, id.toInt()), -1);
}

} // namespace

namespace {

// Adds a way to read a dataset by field, so that the tests can compare what a window holds with
// whole lists of values.
class ImporterBuyerOrderTest : public ImporterConnectTest
{
protected:
    // Returns the field's values in row order. A dataset that is not active or lacks the field
    // gives an empty list, the same as one without rows, so a list with expected values in it also
    // proves that the field is there.
    static QStringList column(const TZRpcClientDBDataset *set, const char *field)
    {
        QStringList out;
        const TField *f = set->Active() ? set->FindField(QString::fromLatin1(field)) : nullptr;
        for (int r = 0; f && r < set->RecordCount(); ++r)
            out << set->ValueAt(r, f).toString();
        return out;
    }
};

TEST_F(ImporterBuyerOrderTest, UnsentOrdersListLeadsToTheEntry)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // tempId is the order that the entry window should be working on: 9101 is resumed, 0 is a new
    // one, and -1 means that the entry must not open at all.
    struct Case
    {
        const char *button; // the list's button; empty: the list has no rows
        bool opened;
        int tempId;
    } cases[] = {{"btn_continue", true, 9101}, {"btn_new", true, 0}, {"btn_exit", false, -1}, {"", true, 0}};
    for (const Case &c : cases) {
        const bool empty = !*c.button;
        // The unsent orders are handed to another customer. With nothing to list, the list is
        // skipped and a new entry opens directly.
        if (empty)
            serverSql(QStringLiteral("update yrc_move_temp_head set cus_id = 99 where cus_id = 7301"));
        QStringList listed;
        OnModal<Ttemp_border_frm> list([&](Ttemp_border_frm *w) {
            // Copied out while the list is open, as the window and its dataset may be gone after
            // the button closes it.
            listed = column(w->mem_items(), "TEMPID");
            QTest::mouseClick(w->findChild<TZButton *>(QLatin1String(c.button)), Qt::LeftButton);
        });
        int entered = -1;
        // The value starts at -1 outside and is set by this handler only, so it stays -1 if no
        // entry window appears.
        OnModal<Tpelbuyordv_frm> entry([&](Tpelbuyordv_frm *w) {
            entered = w->TempId();
            // A resumed order is postponed as it was.
            OnModal<Tbigqfrm> postpone([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        // Both windows open within this one call, first the list and then the entry, and the
        // result tells whether an entry was opened.
        EXPECT_EQ(ShowOpenBuyerOrders(), c.opened) << c.button;
        EXPECT_EQ(list.answered(), !empty) << c.button;
        if (!empty) {
            EXPECT_TRUE(listed.contains(QStringLiteral("9101"))) << listed.join(u',').toStdString();
        }
        EXPECT_EQ(entry.answered(), c.opened) << c.button;
        EXPECT_EQ(entered, c.tempId) << c.button;
    }
}

// Sending the buyer-order entry goes through the importer's call: its six values in order,
// and the importer's order number, trimmed and followed by one carriage return, in the
// message that offers the print.
TEST_F(ImporterBuyerOrderTest, TheEntrySendsThroughTheImportersCall)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // A new random number in each run, so that the query by own order number finds the order sent
    // here and not one from before.
    const QString own = QStringLiteral("T-%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    bool sent = false;
    int tempId = 0, orderType = 0;
    OnModal<Tpelbuyordv_frm> window([&](Tpelbuyordv_frm *w) {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        qiro::test::typeText(w->e_cikkszam, QStringLiteral("03L115562"));
        w->e_cikkszamButtonClick();
        w->e_qty->SetValue(2);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        // Read before sending, because the first value of the importer's call has to be this id.
        tempId = w->TempId();
        qiro::test::typeText(w->e_cusordnum, own);
        w->dblcbox_bordertype->setCurrentIndex(0);
        orderType = w->dblcbox_bordertype->currentData().toInt();
        // The lookups and checks made while the order was entered are dropped, which leaves the
        // calls made by sending.
        takeSent();
        dialogs.clear();
        // Answers are used in the order in which they are queued, so the question about sending
        // has to come before the one about printing.
        dialogs.answerNext(mrYes); // send it
        dialogs.answerNext(mrNo);  // no print
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        sent = w->Sent();
    });
    EXPECT_TRUE(OpenPortalOrder(0));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(sent) << dialogs.messages().join(u'|').toStdString();
    QList<QJsonArray> calls;
    for (const choosertest::Sent &s : takeSent())
        if (s.method == u"connectclient.YRCSendBuyerOrder")
            calls << s.params;
    // Exactly one call: a second one would place the same order twice.
    ASSERT_EQ(calls.size(), 1);
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(calls.first().size(), 6);
    // The six values are compared by place: the temporary order, the user, the site, the own order
    // number and the order type, followed by one more that is only counted here.
    EXPECT_EQ(calls.first().at(0).toInt(), tempId);
    EXPECT_EQ(calls.first().at(1).toInt(), portal->userid);
    EXPECT_EQ(calls.first().at(2).toInt(), portal->site_id);
    EXPECT_EQ(calls.first().at(3).toString(), own);
    EXPECT_EQ(calls.first().at(4).toInt(), orderType);
    const QString number = serverValue(
        QStringLiteral("select order_number from yrc_buyer_order_head where own_order_number = '%1'")
            .arg(own));
    ASSERT_FALSE(number.isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number))
        << dialogs.messages().join(u'|').toStdString();

    // The routine itself: the order number trimmed with one carriage return after it, and the head id.
    serverSql(QStringLiteral("insert into yrc_move_temp_head (temp_id, cus_id, brand_id, userid, "
                             "own_order_number, order_type, memo) "
                             "values (9171, 7301, 1, 501, 'DK-2026-171', 1, 'Teszt')"));
    // A different own number keeps this order apart from the one just sent, as the query below
    // selects by it.
    const QString second = own + QStringLiteral("-B");
    QString orderNumber;
    int headId = 0;
    YrcSendBuyerOrder(9171, portal->userid, portal->site_id, second, orderType, QStringLiteral("Teszt"),
                      orderNumber, headId);
    const QString stored = serverValue(
        QStringLiteral(
            "select order_number || '|' || head_id from yrc_buyer_order_head where own_order_number = '%1'")
            .arg(second));
    // Both sides are joined into one text, the carriage return sitting between number and id. A
    // missing return, a second one or the wrong head id would all show.
    EXPECT_EQ(orderNumber + u'|' + QString::number(headId),
              stored.section(u'|', 0, 0) + u'\r' + u'|' + stored.section(u'|', 1, 1));
    EXPECT_TRUE(orderNumber.endsWith(u'\r'));
    EXPECT_EQ(orderNumber.count(u'\r'), 1);
}

TEST_F(ImporterBuyerOrderTest, SearchByHeadsOrItemsAndTheDetail)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // The window opens in the mode that searches by order heads, so the grid of items is hidden.
    Tborder_head_search_frm w(false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.cxg_head->isVisible());
    EXPECT_FALSE(w.cxg_items->isVisible());
    takeSent();
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    // The default states leave the fulfilled and the cancelled out.
    QStringList heads = column(w.mem_head(), "ORDER_NUM");
    EXPECT_TRUE(heads.contains(QStringLiteral("IMP-41001")));
    EXPECT_TRUE(heads.contains(QStringLiteral("IMP-41003")));
    EXPECT_FALSE(heads.contains(QStringLiteral("IMP-41004")));
    // The calls are taken once and kept, because both their number and their parameters are
    // checked.
    QList<choosertest::Sent> sent = takeSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).method, QStringLiteral("connectclient.BorderSearch"));
    ASSERT_EQ(sent.at(0).params.size(), 19);
    EXPECT_FALSE(sent.at(0).params.at(10).toBool());

    // A number typed: only its order; a text that is no number finds nothing and harms nothing.
    qiro::test::typeText(w.e_ordernum, QStringLiteral("IMP-41002"));
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    // Compared as a whole list, so another order that came along would be noticed.
    EXPECT_EQ(column(w.mem_head(), "ORDER_NUM"), QStringList{QStringLiteral("IMP-41002")});
    w.e_ordernum->setText(QStringLiteral("x') or 1=1 --"));
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    EXPECT_TRUE(column(w.mem_head(), "ORDER_NUM").isEmpty());
    // Emptied again, or the text would go on narrowing the searches below.
    w.e_ordernum->clear();

    // No state ticked: still asked, with eight false values, and nothing found.
    for (QCheckBox *box : w.chk_state)
        box->setChecked(false);
    takeSent();
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    sent = takeSent();
    ASSERT_EQ(sent.size(), 1);
    // Compared with a real false, since a null or a missing value would also turn into false when
    // converted.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(sent.at(0).params.at(i), QJsonValue(false)) << i;
    EXPECT_EQ(w.tv_head->RowCount(), 0);

    // By items: the earlier results go; the items of the ticked states come.
    w.chk_state[5]->setChecked(true);
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    // There must be rows first, or the emptying after the switch could not be seen.
    ASSERT_GT(w.tv_head->RowCount(), 0);
    // The click goes to the left end, where the box itself is. The widget may be wider than its
    // box and text, and a click in the middle could then miss.
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(8, w.chk_by_items->height() / 2));
    // The old results go at the moment of switching, before a new search, so rows of one kind
    // never stand under the settings of the other.
    EXPECT_EQ(w.tv_head->RowCount(), 0);
    EXPECT_TRUE(w.cxg_items->isVisible());
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    EXPECT_TRUE(column(w.mem_items(), "ORDER_NUM").contains(QStringLiteral("IMP-41003")));
    EXPECT_EQ(column(w.mem_head(), "ORDER_NUM"), QStringList());
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(8, w.chk_by_items->height() / 2));
    EXPECT_EQ(w.tv_items->RowCount(), 0);

    // The detail of one order, read-only.
    QString number, state;
    int items = -1;
    bool readOnly = false;
    // The detail's items show what the search's items show, but the order numbers and the
    // discount: the line's date, state and expected delivery among them.
    QStringList shown, absent;
    // The handler only collects what the detail shows; the comparisons come after it has closed.
    OnModal<Tborder_view_frm> view([&](Tborder_view_frm *v) {
        number = v->e_order_num->text();
        state = v->e_order_state->text();
        items = v->tv->RowCount();
        readOnly = v->e_order_memo->isReadOnly();
        // A column counts when it exists, is visible and has a row to show. Anything else leaves
        // the list shorter than five, which the assertion below reports together with the texts.
        for (const char *field : {"order_date", "order_state", "est_perform_date", "art_number", "akt_sell_price"}) {
            const TZcxGridDBColumn *c = v->tv->ColumnByFieldName(QString::fromLatin1(field));
            if (c && c->Visible() && items > 0)
                shown << QString::fromLatin1(field) + u'=' + v->tv->CellText(0, c->Index());
        }
        // Here the names of columns that are visible although they should not be are gathered, so
        // the expected list is empty.
        for (const char *field : {"order_num", "cus_ord_num", "order_discount"})
            if (const TZcxGridDBColumn *c = v->tv->ColumnByFieldName(QString::fromLatin1(field)); c && c->Visible())
                absent << QString::fromLatin1(field);
        QTest::mouseClick(v->btn_exit, Qt::LeftButton);
    });
    // The states were all unticked above and one ticked since; these are added so that the order
    // looked for is not filtered out.
    w.chk_state[1]->setChecked(true);
    w.chk_state[2]->setChecked(true);
    qiro::test::typeText(w.e_ordernum, QStringLiteral("IMP-41002"));
    QTest::mouseClick(w.btn_seach, Qt::LeftButton);
    // The detail opens for the current row, so there must be exactly one for the test to know
    // which order it gets.
    ASSERT_EQ(w.tv_head->RowCount(), 1);
    QTest::mouseClick(w.btn_orderbview, Qt::LeftButton);
    ASSERT_TRUE(view.answered());
    EXPECT_EQ(number, QStringLiteral("IMP-41002"));
    EXPECT_EQ(state, QStringLiteral("Podaná"));
    EXPECT_EQ(items, 1);
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(shown.size(), 5) << shown.join(u'|').toStdString();
    // Dates are compared in the session's short form, as the cells show them.
    EXPECT_EQ(shown.at(0), QStringLiteral("order_date=") + qiro::ShortDateText(QDate(2026, 11, 10)));
    EXPECT_EQ(shown.at(1), QStringLiteral("order_state=Podaná"));
    EXPECT_EQ(shown.at(2), QStringLiteral("est_perform_date=") + qiro::ShortDateText(QDate(2026, 11, 14)));
    EXPECT_EQ(shown.at(3), QStringLiteral("art_number=03L115562"));
    EXPECT_TRUE(absent.isEmpty()) << absent.join(u'|').toStdString();
}

} // namespace

namespace {

class ImporterOfferTest : public ImporterBuyerOrderTest
{
protected:
    QString offered(const QString &number)
    {
        return serverValue(QStringLiteral("select quantity || '/' || price from yrc_old_article_offer where cus_id = "
                                          "7301 and art_number = '%1'")
                               .arg(number));
    }
};

// Follows the item dialog through each refusal and one success, and tells by the calls sent
// whether it was refused before or after the importer was asked.
TEST_F(ImporterOfferTest, ItemDialogChecksBeforeAndAfterTheImporter)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    struct Case
    {
        const char *number;
        double quantity, price;
        int messageId;       // 0: stored
        const char *message; // the default of the refusal
        bool called;         // whether the importer was asked
    } cases[] = {
        {"", 1, 5, 2050164, "Zadajte číslo dielu !", false},
        {"03L115562", 0, 5, 2050165, "Zadajte množstvo !", false},
        {"03L115562", 2, 0, 2050166, "Zadajte cenu !", false},
        {"NINCS-ILYEN", 2, 5, 2050039, "Neexistuje takéto číslo dielu !", true},
        {"1K0615301AB", 2, 5, 2050167, "Tento diel už máte v ponuke !", true},
        {"03L115562", -1, 5, 0, "", true},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        takeSent();
        bool accepted = false;
        OnModal<Toldart_edit_item_frm> item([&](Toldart_edit_item_frm *d) {
            qiro::test::typeText(d->e_artnum, QString::fromUtf8(c.number));
            d->ce_quantity->SetValue(c.quantity);
            d->ce_price->SetValue(c.price);
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            // Read before the exit button is pressed, as leaving the dialog that way sets a result
            // too.
            accepted = d->result() == QDialog::Accepted;
            if (!accepted)
                QTest::mouseClick(d->btn_exit, Qt::LeftButton);
        });
        QString number, name, memo;
        double price = 0, quantity = 0;
        // The dialog's values come back through the reference arguments, and the function is true
        // only for the stored case.
        EXPECT_EQ(EditOldArticleItem(true, number, name, memo, price, quantity), c.messageId == 0) << c.number;
        ASSERT_TRUE(item.answered());
        // Counting takes the log, and the next round clears it anyway, so one round's calls never
        // reach another.
        EXPECT_EQ(sentCount("connectclient.OldArticleOwnInsert"), c.called ? 1 : 0) << c.number;
        if (c.messageId) {
            EXPECT_EQ(dialogs.messages(), QStringList{GetLangText(c.messageId, QString::fromUtf8(c.message))})
                << c.number;
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            // The name was never typed: it comes back from the importer with the part.
            EXPECT_EQ(name, QStringLiteral("Olejový filter"));
        }
    }
    EXPECT_EQ(offered(QStringLiteral("03L115562")), QStringLiteral("-1/5"));
    EXPECT_EQ(offered(QStringLiteral("NINCS-ILYEN")), QStringLiteral("<none>"));
    // The importer's answer code is turned into text by this function: -1 gives the unknown-part
    // message, 1 gives no text because nothing was refused.
    EXPECT_EQ(OldArticleRefusalText(-1, true), GetLangText(2050039, QStringLiteral("Neexistuje takéto číslo dielu !")));
    EXPECT_TRUE(OldArticleRefusalText(1, false).isEmpty());
}

TEST_F(ImporterOfferTest, OfferListEditsDeletesAndStoresPastedRows)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // Starts from an empty offer, so that the lists below can be compared as a whole.
    serverSql(QStringLiteral("delete from yrc_old_article_offer where cus_id = 7301"));
    Toldart_edit_frm w;
    w.LoadOffer();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.btn_edit->isEnabled());
    EXPECT_FALSE(w.btn_delete->isEnabled());
    takeSent();
    // With no rows there is nothing to delete, and no call goes out.
    QTest::mouseClick(w.btnDeleteAll, Qt::LeftButton);
    EXPECT_EQ(sentCount("connectclient.OldArticleOwnDeleteAll"), 0);

    // Three pasted rows, the second with a part the importer does not know.
    dialogs.clear();
    // Fields are separated by tabs and rows by line ends. In the first row the second field is
    // empty, 3 is the quantity, 4.5 the price, and the memo comes last.
    w.tv->PasteText(QStringLiteral("03L115562\t\t3\t4.5\tRaktár\r\nXX-000\t\t1\t2\t\r\n1K0698151\t\t2\t20\t\r\n"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{GetLangText(2050039, QStringLiteral("Neexistuje takéto číslo dielu !"))});
    // A refused row does not stop the paste: the rows before and after it are both stored and
    // listed.
    EXPECT_EQ(column(w.mem_items(), "ARTNUMBER"),
              (QStringList{QStringLiteral("03L115562"), QStringLiteral("1K0698151")}));
    EXPECT_EQ(offered(QStringLiteral("03L115562")), QStringLiteral("3/4.5"));
    ASSERT_TRUE(w.btn_edit->isEnabled());

    // Edited: the number stays, the quantity changes at the importer and in the row.
    w.tv->SetFocusedRowIndex(0);
    bool numberLocked = false;
    OnModal<Toldart_edit_item_frm> edit([&](Toldart_edit_item_frm *d) {
        // Noted while the dialog is open; the part number identifies the offer, so editing must
        // not change it.
        numberLocked = !d->e_artnum->isEnabled();
        d->ce_quantity->SetValue(7);
        QTest::mouseClick(d->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(numberLocked);
    // The price was not touched and must survive the edit: 3/4.5 becomes 7/4.5.
    EXPECT_EQ(offered(QStringLiteral("03L115562")), QStringLiteral("7/4.5"));
    EXPECT_EQ(column(w.mem_items(), "QUANTITY").value(0).toDouble(), 7);

    // Deleted after the question; a row the importer no longer has stays in the list.
    serverSql(QStringLiteral("delete from yrc_old_article_offer where art_number = '1K0698151' and cus_id = 7301"));
    dialogs.clear();
    // Answers yes to the questions of both deletions, as it lives to the end of the test.
    qiro::test::MessageDialogRecorder yes{mrYes};
    w.tv->SetFocusedRowIndex(1);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    // The importer found nothing to delete, so the window does not pretend otherwise and keeps
    // both rows.
    EXPECT_EQ(w.tv->RowCount(), 2);
    w.tv->SetFocusedRowIndex(0);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    // The first row was still known to the importer, so it goes from the list and from the server
    // together.
    EXPECT_EQ(column(w.mem_items(), "ARTNUMBER"), QStringList{QStringLiteral("1K0698151")});
    EXPECT_EQ(offered(QStringLiteral("03L115562")), QStringLiteral("<none>"));
}

TEST_F(ImporterOfferTest, ExchangeSearchShowsOtherDealersOffers)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    TZRpcClientDBDataset found;
    ASSERT_TRUE(TPartsServices::SearchOldArticles(7301, QStringLiteral("1K0615301"), &found));
    // The search matches the beginning of the number. The customer's own offer 1K0615301AB begins
    // the same way but is left out, as only other dealers' parts are of interest.
    EXPECT_EQ(column(&found, "ARTNUMBER"), QStringList{QStringLiteral("1K0615301AA")});
    EXPECT_TRUE(column(&found, "CUS_NAME").value(0).startsWith(QStringLiteral("Rába Autó Kft.")));
}

class ImporterInvoiceTest : public ImporterBuyerOrderTest
{
};

// The invoice number becomes a file name, so only what follows the last slash or backslash is
// used: "C:\exp\F9" gives F9.csv in the export folder. When nothing usable is left, as with ".."
// or blanks, the result is empty.
TEST(ImporterInvoiceFiles, ExportNameStaysInTheFolder)
{
    const QString folder = QStringLiteral("/tmp/exp");
    struct Case
    {
        const char *prefix, *file;
    } cases[] = {{"F123", "/tmp/exp/F123.csv"},
                 {"../../etc/passwd", "/tmp/exp/passwd.csv"},
                 {"C:\\exp\\F9", "/tmp/exp/F9.csv"},
                 {"..", ""},
                 {"  ", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(InvoiceExportFileName(folder, QString::fromUtf8(c.prefix)), QString::fromUtf8(c.file)) << c.prefix;
}

TEST_F(ImporterInvoiceTest, SearchViewAndLineExport)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // Taken once from the program's own clock, so the inserted dates and the expected periods rest
    // on the same day.
    const QDate today = qiro::ClockToday();
    // The invoice is dated two days back, inside the window's opening period of seven days, and is
    // due in 28 days.
    serverSql(QStringLiteral("insert into yrc_invoice (inv_id, cus_id, filing_prefix, currency, create_date, "
                             "perform_date, deadline_date, paid) values (41901, 7301, 'T-41901', 'EUR', '%1 00:00:00', "
                             "'%1 00:00:00', '%2 00:00:00', 0)")
                  .arg(today.addDays(-2).toString(Qt::ISODate), today.addDays(28).toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into yrc_invoice_item (item_id, inv_id, art_number, art_name, quantity, "
                             "curr_price, tax_rate) values (41901, 41901, '03L115562', 'Olejový filter', 4, 7.5, 27)"));
    Tinvoice_search_frm w;
    w.btn_searchClick();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The last seven days: the invoice of two days ago, not the older ones.
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_date_from->Date()), today.addDays(-7));
    QStringList numbers = column(w.mem_items(), "FILING_PREFIX");
    EXPECT_TRUE(numbers.contains(QStringLiteral("T-41901")));
    EXPECT_FALSE(numbers.contains(QStringLiteral("IMP-SZ-41001")));
    EXPECT_TRUE(w.btn_view->isEnabled());
    // Clearing empties the period as well, so the older invoice, which the opening search left
    // out, is found now.
    QTest::mouseClick(w.btn_clear, Qt::LeftButton);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(column(w.mem_items(), "FILING_PREFIX").contains(QStringLiteral("IMP-SZ-41001")));
    qiro::test::typeText(w.e_inv_number, QStringLiteral("T-41901"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Exactly one invoice must be listed, as the view and the export below work on it.
    ASSERT_EQ(column(w.mem_items(), "FILING_PREFIX"), QStringList{QStringLiteral("T-41901")});

    // Each pair's own "&---" sets that pair only.
    auto *duePreset = w.findChild<QPushButton *>(QStringLiteral("de_dline_from_preset"));
    ASSERT_NE(duePreset, nullptr);
    EXPECT_EQ(duePreset->text(), QStringLiteral("&---"));
    // Picks last month in the interval dialog and confirms; the button that opens it decides which
    // pair of dates is filled.
    OnModal<TfrmDateInterval> interval([](TfrmDateInterval *d) {
        QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(duePreset, Qt::LeftButton);
    ASSERT_TRUE(interval.answered());
    const QDate monthStart(today.year(), today.month(), 1);
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_dline_from->Date()), monthStart.addMonths(-1));
    // The day before the first of this month is the last day of the previous one, whatever its
    // length.
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_dline_to->Date()), monthStart.addDays(-1));
    // These dates were emptied by the clear button above, so they would show it if the preset had
    // filled the wrong pair.
    EXPECT_FALSE(qiro::ToOptionalQDate(w.de_date_from->Date()).isValid());
    EXPECT_FALSE(qiro::ToOptionalQDate(w.de_perform_from->Date()).isValid());
    // The due dates are emptied again, so that the period just chosen cannot filter out the
    // invoice in the steps that follow.
    for (TZDateEdit *d : {w.de_dline_from, w.de_dline_to})
        d->SetDate(NoDate);

    double net = 0;
    QString number;
    OnModal<Tinvoice_view_frm> view([&](Tinvoice_view_frm *v) {
        number = v->e_invnumber->text();
        net = v->ce_netto->Value();
        QTest::mouseClick(v->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    ASSERT_TRUE(view.answered());
    EXPECT_EQ(number, QStringLiteral("T-41901"));
    // Four pieces at 7.5 make 30; the tax of 27 percent is not part of the net sum.
    EXPECT_DOUBLE_EQ(net, 30);

    // A folder of blanks or one that is missing: told, nothing written, the profile kept.
    const QString before = dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("qiroconnect_inv_export"),
                                                 QStringLiteral("<unset>"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The two refusals differ: blanks count as no folder at all, while a missing folder is named
    // in the message.
    struct Refusal
    {
        QString folder, message;
    } refusals[] = {{QStringLiteral("   "), QStringLiteral("Export directory required!")},
                    {QDir(dir.path()).filePath(QStringLiteral("nincs")),
                     FormatB(GetLangText(2102409, QStringLiteral("Directory \"%s\" does not found.")),
                             {QDir(dir.path()).filePath(QStringLiteral("nincs"))})}};
    for (const Refusal &r : refusals) {
        dialogs.clear();
        w.deExportFileDir->setText(r.folder);
        EXPECT_FALSE(w.btn_exportClick());
        EXPECT_EQ(dialogs.messages(), QStringList{r.message});
    }
    // The folder is remembered in the profile only by an export that worked, so it still has the
    // value read before the refusals.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("qiroconnect_inv_export"),
                                    QStringLiteral("<unset>")),
              before);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // Written, and written again over the first file.
    const QString file = QDir(dir.path()).filePath(QStringLiteral("T-41901.csv"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new line on purpose: a file that was overwritten
        // without being cut first would keep a tail of it.
        old.write("régi tartalom, ami hosszabb a mostaninál\r\n\r\n\r\n");
    }
    w.deExportFileDir->setText(dir.path());
    ASSERT_TRUE(w.btn_exportClick());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One line for each item, in code page 1250, with semicolons between the fields: 4 pieces at
    // 7.50 give 30.00. The price and the sum have two decimals, the quantity none.
    EXPECT_EQ(Cp1250ToUnicode(written.readAll()), QStringLiteral("03L115562;Olejový filter;4;7.50;30.00\r\n"));
    // A successful export stores its folder, which makes it the proposal for the next time.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("qiroconnect_inv_export"), QString()),
              dir.path());
}

} // namespace

namespace {

// Both sides of the sales report are tested here, the dealer who makes and sends it and the
// importer who reads it, so the rows are dated within the report's opening period.
class ImporterSellReportTest : public ImporterBuyerOrderTest
{
protected:
    // The first day of last month: the report's opening period (preset 6).
    static QDate lastMonth()
    {
        // The month is stepped back from its first day, which exists in every month; from the 31st
        // the result would depend on the length of the month before.
        const QDate today = qiro::ClockToday();
        return QDate(today.year(), today.month(), 1).addMonths(-1);
    }
};

TEST_F(ImporterSellReportTest, DealerMakesTheReportBeforeReadingItAndSendsIt)
{
    // The fourth day of last month, well inside the period in any month.
    const QString day = lastMonth().addDays(3).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, currency_id) values (41901, 1, 'KSZ', 1, 'KSZ-T/41901', '%1', '%1', 1)")
                  .arg(day));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, "
                             "quantity, curr_price, curr_netto, curr_vat, tax_rate) values (41901, 41901, 2, 1, 2, "
                             "'Olajszűrő', 3, 1500, 4500, 1215, 27)"));
    // Taken before the window is built, so that the calls made by opening it are in the log that
    // is looked through below.
    takeSent();
    Tyrc_art_sell_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), lastMonth());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_to->Date()), lastMonth().addMonths(1).addDays(-1));
    EXPECT_TRUE(w.btn_send->isVisible());
    EXPECT_EQ(w.tv->RowCount(), 0);
    // Only the window's saved size is read before Search.
    for (const choosertest::Sent &s : takeSent())
        EXPECT_FALSE(s.method.contains(QLatin1String("ArtSellReport"))) << s.method.toStdString();
    // The search is made twice to show that the report is generated anew each time, ahead of the
    // reading. The single row checked below shows that the second round does not double the
    // invoice.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        QStringList methods;
        for (const choosertest::Sent &s : takeSent())
            methods << s.method;
        EXPECT_EQ(methods, (QStringList{QStringLiteral("connectclient.YRCDealerArtSellReportGen"),
                                        QStringLiteral("connectclient.YRCDealerArtSellReport")}));
    }
    EXPECT_EQ(column(w.mem_items(), "INVOICE_NUMBER").count(QStringLiteral("KSZ-T/41901")), 1);
    // The price is taken from the same row as the invoice number, because the period may contain
    // other invoices.
    const QStringList prices = column(w.mem_items(), "INVOICE_PRICE");
    EXPECT_EQ(prices.value(column(w.mem_items(), "INVOICE_NUMBER").indexOf(QStringLiteral("KSZ-T/41901"))).toDouble(),
              1500);
    // The column is there in both kinds of system, but the dealer does not get to see the
    // importer's purchase price.
    EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("IMPORTER_PURCHPRICE"))->Visible(), false);

    dialogs.clear();
    {
        // The recorder answers the messages of the sending, two in all, and is gone again before
        // the server is asked.
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
        EXPECT_EQ(yes.messages().size(), 2) << yes.messages().join(u'|').toStdString();
    }
    // The sending date is what turns a generated row into one that the importer lists, as the next
    // test shows.
    EXPECT_NE(serverValue(QStringLiteral("select sent_date from yrc_art_sell_report where invoice_number = "
                                         "'KSZ-T/41901'")),
              QString());
}

TEST_F(ImporterSellReportTest, ImporterListsTheSentReportsWithItsPurchasePrice)
{
    const QString day = lastMonth().addDays(5).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // This row and the next differ in what matters here by the sending date: the first has one,
    // the second does not.
    serverSql(QStringLiteral("insert into yrc_art_sell_report (row_id, cus_id, dealer_code, art_number, "
                             "invoice_number, invoice_date, invoice_quantity, sent_date) values (41901, 41003, "
                             "'TISZA1', '03L115562', 'SZG-T/41901', '%1', 2, '%1')")
                  .arg(day));
    serverSql(QStringLiteral("insert into yrc_art_sell_report (row_id, cus_id, dealer_code, art_number, "
                             "invoice_number, invoice_date, invoice_quantity) values (41902, 41003, 'TISZA1', "
                             "'03L115562', 'SZG-T/41902', '%1', 1)")
                  .arg(day));
    // The kind of system is changed before logging in again, so that the new session starts as the
    // importer's.
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    DropPortalConnection();
    // The importer's own system is no dealer of itself: its user has no importer-connection
    // account, and the menu item still opens the report.
    serverSql(QStringLiteral("update yrc_account set usr_id = 99001 where usr_id = 1"));
    dialogs.clear();
    bool opened = false;
    OnModal<Tyrc_art_sell_report_frm> menu([&](Tyrc_art_sell_report_frm *r) {
        opened = true;
        // An unusual size, so that the width found on the server can only come from this window.
        r->resize(713, 457);
        QTest::mouseClick(r->btn_exit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_yrc_art_sell_report"), {}, QStringLiteral("interfaces"));
    // Left by its own button, the window keeps the size it had.
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'yrc_art_sell_report_frm' and key_value = 'width'")),
              QStringLiteral("713"));
    // The account goes back to its user before the window is built directly.
    serverSql(QStringLiteral("update yrc_account set usr_id = 1 where usr_id = 99001"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    Tyrc_art_sell_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.btn_send->isVisible());
    EXPECT_TRUE(w.tv->ColumnByFieldName(QStringLiteral("IMPORTER_PURCHPRICE"))->Visible());
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QList<choosertest::Sent> sent = takeSent();
    // A single call: the importer reads what the dealers sent and generates nothing, and it asks
    // another service than the dealer does.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).method, QStringLiteral("connectserver.YRCDealerArtSellReport"));
    ASSERT_EQ(sent.at(0).params.size(), 3);
    const QStringList numbers = column(w.mem_items(), "INVOICE_NUMBER");
    // Only what was sent.
    EXPECT_TRUE(numbers.contains(QStringLiteral("SZG-T/41901")));
    EXPECT_FALSE(numbers.contains(QStringLiteral("SZG-T/41902")));
    // The purchase price comes from the importer's own article data and is looked up in the row of
    // this invoice.
    EXPECT_EQ(column(w.mem_items(), "IMPORTER_PURCHPRICE").value(numbers.indexOf(QStringLiteral("SZG-T/41901"))),
              serverValue(QStringLiteral("select dealer_voc from yrc_article where art_number = '03L115562'")));
}

} // namespace

namespace {

class ImporterUsersTest : public ImporterBuyerOrderTest
{
protected:
    // Returns the first parameter of the last call of a method, which for these calls is one
    // object with named values. It empties the log like every taking, and gives an empty object if
    // the method was not called.
    QJsonObject lastDocument(const char *method)
    {
        QJsonObject doc;
        for (const choosertest::Sent &s : takeSent())
            if (s.method == QLatin1String(method))
                doc = s.params.at(0).toObject();
        return doc;
    }
};

TEST_F(ImporterUsersTest, SearchSendsNForUntickedBoxesAndFiltersBySiteAndGroup)
{
    TfrmImpUserManagement w(false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // There is nothing to modify until a search has listed a user.
    EXPECT_FALSE(w.btnModify->isEnabled());
    w.SelectSite(11);
    w.chk_grp_ncar->setChecked(true);
    takeSent();
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    const QJsonObject doc = lastDocument("connectserver.YRCUserManagementSearch");
    EXPECT_EQ(doc.value(QStringLiteral("chk_grp_ncar")).toString(), QStringLiteral("y"));
    // An unticked box is sent as "n" and not left out, while an empty text such as the name is
    // missing from the document altogether.
    EXPECT_EQ(doc.value(QStringLiteral("chk_yrc_gwe")).toString(), QStringLiteral("n"));
    EXPECT_EQ(doc.value(QStringLiteral("site_id")).toInt(), 11);
    EXPECT_FALSE(doc.contains(QStringLiteral("name")));
    EXPECT_EQ(column(w.mem_users(), "CUS_LINK_NAME"), QStringList{QStringLiteral("Kiss Péter")});
    EXPECT_TRUE(w.btnModify->isEnabled());
    // Deleting the criteria empties the results as well, so no list remains that does not match
    // the fields above it.
    QTest::mouseClick(w.b_criteria_delete, Qt::LeftButton);
    EXPECT_EQ(w.tvSearch->RowCount(), 0);
    EXPECT_FALSE(w.chk_grp_ncar->isChecked());
}

TEST_F(ImporterUsersTest, EditorRefusesAUserWithoutSiteOrNameAndSavesFlagsAsYOrEmpty)
{
    // Named as the desk shows the fields.
    const QStringList required{
        FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {QStringLiteral("Telephely")}),
        FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {QStringLiteral("Név")})};
    // The editor takes its sites from the list's box, so the list window is made first and
    // outlives the editor.
    TfrmImpUserManagement list(false);
    // Id 0 means a new user: enabled from the start, and with the password button available.
    Tfrmimp_user_managementInsUpd editor(0, list.cmb_site);
    EXPECT_TRUE(editor.chk_enabled->isChecked());
    EXPECT_TRUE(editor.btnHeadChangePassword->isEnabled());
    dialogs.clear();
    takeSent();
    // Each attempt reports the first missing field only: the site now, the name after a site has
    // been chosen. Together they make the two expected messages.
    EXPECT_FALSE(editor.write_data());
    editor.cmb_site->setCurrentIndex(editor.cmb_site->findData(11));
    EXPECT_FALSE(editor.write_data());
    EXPECT_EQ(dialogs.messages(), required);
    EXPECT_EQ(sentCount("connectserver.YRCUserManagementWriteData"), 0);

    qiro::test::typeText(editor.e_name, QStringLiteral("Szabó Éva"));
    editor.chk_yrc_gwe->setChecked(true);
    ASSERT_TRUE(editor.write_data());
    const QJsonObject doc = lastDocument("connectserver.YRCUserManagementWriteData");
    // A ticked flag is written as "y" and an unticked one as an empty text, unlike the search,
    // which sends "n".
    EXPECT_EQ(doc.value(QStringLiteral("pyrc_gwe")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("pyrc_ncar")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("pdeleted")).toString(), QString());
    // The server's id is taken over after the save, so a further save would change this user
    // instead of adding another.
    EXPECT_GT(editor.UserId(), 0);
    // The dash stands for null, so "y-y" reads: the first right set, the second stored as null,
    // the user enabled.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(yrc_gwe, '-') || coalesce(yrc_ncar, '-') || enabled from "
                                         "yrc_imp_user where cus_link_id = %1")
                              .arg(editor.UserId())),
              QStringLiteral("y-y"));
}

TEST_F(ImporterUsersTest, PasswordIsSavedFirstNeverFetchedAndCountsAsASave)
{
    TfrmImpUserManagement w(false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Both values start as the opposite of what is expected, so a dialog that never opened cannot
    // pass.
    bool dialogOpened = false, oldShown = true;
    OnModal<Tfrmimp_user_managementInsUpd> editor([&](Tfrmimp_user_managementInsUpd *e) {
        e->cmb_site->setCurrentIndex(e->cmb_site->findData(41002));
        qiro::test::typeText(e->e_name, QStringLiteral("Fekete Márk"));
        qiro::test::typeText(e->e_login, QStringLiteral("fekete.mark"));
        OnModal<TfrmSecurityChangePassword> password([&](TfrmSecurityChangePassword *d) {
            dialogOpened = true;
            oldShown = d->ebOldPassword->isVisible();
            qiro::test::typeText(d->ebNewPassword, QStringLiteral("Tavasz2027!"));
            qiro::test::typeText(d->ebNewPasswordConfirm, QStringLiteral("Tavasz2027!"));
            QTest::mouseClick(d->SaveBtn, Qt::LeftButton);
        });
        // A password belongs to a stored user, so for a new one this button saves the data before
        // the password is sent.
        QTest::mouseClick(e->btnHeadChangePassword, Qt::LeftButton);
        // Cancel closes the editor, but the user is already stored by then and the list has to
        // know of it.
        QTest::mouseClick(e->btn_Cancel, Qt::LeftButton);
    });
    takeSent();
    QTest::mouseClick(w.btnNew, Qt::LeftButton);
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(dialogOpened);
    EXPECT_FALSE(oldShown);
    QStringList methods;
    QJsonArray newPassword;
    // The log can be taken once, so the methods and the parameters of the password call are picked
    // out in the same pass.
    for (const choosertest::Sent &s : takeSent()) {
        methods << s.method;
        if (s.method == QLatin1String("connectserver.YRCUserManagementSetPwd"))
            newPassword = s.params;
    }
    // The old password is never asked for; the new one goes to the saved user.
    EXPECT_FALSE(methods.contains(QStringLiteral("connectserver.YRCUserManagementGetPwd")));
    EXPECT_EQ(newPassword.at(1).toString(), QStringLiteral("Tavasz2027!"));
    // The id in the call must be the one that the server gave to the user saved a moment before.
    EXPECT_EQ(QString::number(newPassword.at(0).toInteger()),
              serverValue(QStringLiteral("select cus_link_id from yrc_imp_user where login_name = 'fekete.mark'")));
    EXPECT_LT(methods.indexOf(QStringLiteral("connectserver.YRCUserManagementWriteData")),
              methods.indexOf(QStringLiteral("connectserver.YRCUserManagementSetPwd")));
    // Cancelled after the save: the list shows the new user.
    EXPECT_TRUE(methods.contains(QStringLiteral("connectserver.YRCUserManagementSearch")));

    // A stored user without a login cannot have a password from here.
    serverSql(QStringLiteral("update yrc_imp_user set login_name = null where cus_link_id = 41003"));
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    int row = -1;
    // Grid rows are matched to users through YrcRowValue, as the order in the grid need not be
    // that of the dataset.
    for (int r = 0; r < w.tvSearch->RowCount(); ++r)
        if (YrcRowValue(*w.mem_users(), w.tvSearch, r, "CUS_LINK_ID").toInt() == 41003)
            row = r;
    ASSERT_GE(row, 0);
    w.tvSearch->SetFocusedRowIndex(row);
    // These start as true, so the handler has to have run for them to become false.
    bool passwordEnabled = true, loginEnabled = true;
    OnModal<Tfrmimp_user_managementInsUpd> modify([&](Tfrmimp_user_managementInsUpd *e) {
        passwordEnabled = e->btnHeadChangePassword->isEnabled();
        loginEnabled = e->e_login->isEnabled();
        QTest::mouseClick(e->btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnModify, Qt::LeftButton);
    ASSERT_TRUE(modify.answered());
    EXPECT_FALSE(passwordEnabled);
    EXPECT_FALSE(loginEnabled);

    // Left by its exit button, the list keeps the size it had (the session's module keeps it).
    ASSERT_NE(crm_Data_Mod(), nullptr);
    // Slightly above the smallest size, so the layout does not stretch the window and the stored
    // width is not simply the minimum.
    w.resize(w.minimumSizeHint().width() + 3, w.minimumSizeHint().height() + 3);
    const QSize left = w.size();
    QTest::mouseClick(w.btnExit, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'frmImpUserManagement' and key_value = 'width'")),
              QString::number(left.width()));
}

TEST_F(ImporterUsersTest, DealCardChoosesASalespersonOfTheCustomersSite)
{
    // Customer 2 has a site, so the list opens already searched for it. Customer 99999 has none;
    // the list then opens empty, no search is sent and the answer is 0.
    struct Case
    {
        int customer;
        bool searched;
        int chosen;
    } cases[] = {{2, true, 41001}, {99999, false, 0}};
    for (const Case &c : cases) {
        takeSent();
        bool searchedAtOpen = false;
        OnModal<TfrmImpUserManagement> list([&](TfrmImpUserManagement *w) {
            searchedAtOpen = w->tvSearch->RowCount() > 0;
            // OK is enabled when there is a user to take. Otherwise the exit button ends the
            // dialog, or the call would never return.
            if (w->btnOk->isEnabled())
                QTest::mouseClick(w->btnOk, Qt::LeftButton);
            else
                QTest::mouseClick(w->btnExit, Qt::LeftButton);
        });
        QString name;
        EXPECT_EQ(TVehicleSalesServices::ChooseDealerPartnerUser(nullptr, c.customer, name), c.chosen) << c.customer;
        ASSERT_TRUE(list.answered());
        EXPECT_EQ(searchedAtOpen, c.searched) << c.customer;
        EXPECT_EQ(sentCount("connectserver.YRCUserManagementSearch"), c.searched ? 1 : 0) << c.customer;
        if (c.chosen) {
            EXPECT_EQ(name, QStringLiteral("Kiss Péter"));
        }
    }
}

} // namespace

namespace {

// List price is base plus extras, the discounted price takes off the three discounts, and the
// total adds the accessories, which are not discounted. Second case: 1000 + 200 = 1200, less 150
// is 1050, plus 30 is 1080. The gross side is summed by itself, not worked out from the net: 1270
// + 254 - 190.5 + 38.1 = 1371.6.
TEST(ImporterCrmSums, ListDiscountedAndTotalNetAndGrossApart)
{
    struct Case
    {
        double baseNe, baseBr, dNe[3], dBr[3], exNe, exBr, acNe, acBr;
        double listNe, discNe, totalNe, totalBr;
    } cases[] = {
        {1000, 1270, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 1000, 1000, 1000, 1270},
        {1000, 1270, {100, 50, 0}, {127, 63.5, 0}, 200, 254, 30, 38.1, 1200, 1050, 1080, 1371.6},
        // Discounts beyond the price: negative, as entered.
        {100, 127, {90, 90, 0}, {114.3, 114.3, 0}, 0, 0, 0, 0, 100, -80, -80, -101.6},
    };
    for (const Case &c : cases) {
        const TImporterCrmTotals t = ImporterCrmTotals(c.baseNe, c.baseBr, c.dNe, c.dBr, c.exNe, c.exBr, c.acNe, c.acBr);
        EXPECT_DOUBLE_EQ(t.listNe, c.listNe);
        EXPECT_DOUBLE_EQ(t.discountedNe, c.discNe);
        EXPECT_DOUBLE_EQ(t.totalNe, c.totalNe);
        // The gross sums contain fractions such as 38.1 that a double cannot hold exactly, so a
        // small difference is allowed.
        EXPECT_NEAR(t.totalBr, c.totalBr, 1e-9);
    }
}

class ImporterCrmDataTest : public ImporterBuyerOrderTest
{
};

// Follows one record through the window: the sums move with each edit, a new line must not reset
// the header, copying must reset it, and OK stores what is shown.
TEST_F(ImporterCrmDataTest, LinesKeepHeaderEditsCopyDiscardsThemAndOkStoresTheSums)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    Tset_data_for_importer_frm w(QStringLiteral("3"));
    w.LoadImporterCrmData(true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The starting sums fit together: the list price holds 320000 of extras, the discounts are
    // 8820000 - 8465000 = 355000, and the accessories add 28000 to the discounted price.
    EXPECT_DOUBLE_EQ(w.ne_extras_ne->Value(), 320000);
    EXPECT_DOUBLE_EQ(w.ne_list_ne->Value(), 8820000);
    EXPECT_DOUBLE_EQ(w.ne_disc_ne->Value(), 8465000);
    EXPECT_DOUBLE_EQ(w.ne_total_ne->Value(), 8493000);
    // A percent is kept as typed and moves no sum.
    w.ne_perc[2]->SetValue(5);
    EXPECT_DOUBLE_EQ(w.ne_total_ne->Value(), 8493000);
    w.e_inv_number->setText(QStringLiteral("VSZ-T/41901"));
    w.ne_netto[2]->SetValue(50000);
    // A discount entered as an amount does count: 8493000 - 50000 = 8443000.
    EXPECT_DOUBLE_EQ(w.ne_total_ne->Value(), 8443000);

    // The line's dialog is reached as a plain QDialog, so its fields are found by their object
    // names.
    OnModal<QDialog> line([](QDialog *d) {
        qiro::test::typeText(d->findChild<QLineEdit *>(QStringLiteral("e_code")), QStringLiteral("NAV3"));
        qiro::test::typeText(d->findChild<QLineEdit *>(QStringLiteral("e_name")), QStringLiteral("Navigáció"));
        d->findChild<TZCustomNumEdit *>(QStringLiteral("ne_netto"))->SetValue(150000);
        d->findChild<TZCustomNumEdit *>(QStringLiteral("ne_brutto"))->SetValue(190500);
        QTest::mouseClick(d->findChild<TZButton *>(QStringLiteral("b_ok")), Qt::LeftButton);
    });
    QTest::mouseClick(w.b_new_extra, Qt::LeftButton);
    ASSERT_TRUE(line.answered());
    // The new line is stored and the list read again; the header's unsaved number and discount
    // must come through that unchanged.
    EXPECT_EQ(column(w.Extras(), "CODE"), (QStringList{QStringLiteral("PX1"), QStringLiteral("NAV3")}));
    EXPECT_EQ(w.e_inv_number->text(), QStringLiteral("VSZ-T/41901"));
    EXPECT_DOUBLE_EQ(w.ne_netto[2]->Value(), 50000);
    // The new extra raises the total by its net price: 8443000 + 150000 = 8593000.
    EXPECT_DOUBLE_EQ(w.ne_total_ne->Value(), 8593000);

    QTest::mouseClick(w.bOk, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The stored discount is the sum of all of them, 355000 from before plus the 50000 typed here,
    // and the percent is stored as entered although it moved no sum.
    EXPECT_EQ(serverValue(QStringLiteral("select sfe_inv_number || '/' || sfe_net_val || '/' || sfe_disc_ne || '/' || "
                                         "sfe_disc_fleet_perc from yrc_sf_record where basic_data_id = '3'")),
              QStringLiteral("VSZ-T/41901/8593000/405000/5"));

    // Copying the card's data again forgets the edits of the header.
    w.e_inv_number->setText(QStringLiteral("elvész"));
    QTest::mouseClick(w.btn_set_data_for_importer, Qt::LeftButton);
    EXPECT_TRUE(w.e_inv_number->text().isEmpty());
    EXPECT_DOUBLE_EQ(w.ne_netto[2]->Value(), 0);
    // The lines are the card's own and stay.
    EXPECT_EQ(column(w.Extras(), "CODE").size(), 2);
    // The second row is the line added above, so the record is left with its original extra.
    w.tv_extras->SetFocusedRowIndex(1);
    QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
    EXPECT_EQ(column(w.Extras(), "CODE"), QStringList{QStringLiteral("PX1")});

    // The deal card opens it by name with its own order number and card id.
    double base = -1;
    // The window opened by name is a new one; its price is read into a variable that starts at -1,
    // a value no record here has.
    OnModal<Tset_data_for_importer_frm> opened([&](Tset_data_for_importer_frm *f) {
        base = f->ne_SFE_BASE_PRICE_NE->Value();
        QTest::mouseClick(f->bCancel, Qt::LeftButton);
    });
    // Changed on the server after the first window was loaded, so finding 7100000 shows that the
    // opener reads the record itself.
    serverSql(QStringLiteral("update yrc_sf_record set sfe_base_price_ne = 7100000 where basic_data_id = '3'"));
    // Cancelled by the handler, so the opener reports that nothing was stored.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowImporterCrmData"),
                                      {QStringLiteral("UJ-2024-0117"), QStringLiteral("3")},
                                      QStringLiteral("interfaces")));
    ASSERT_TRUE(opened.answered());
    EXPECT_DOUBLE_EQ(base, 7100000);
}

} // namespace
