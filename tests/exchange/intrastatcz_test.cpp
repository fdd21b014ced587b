// The Czech Intrastat statement: the reported-value formats and the submission lines, and
// the window over the reference server (a new statement from a period's invoices with the
// code lists, the editing rules, saving, a statement whose items are all refused, the
// simplified file with its export recorded).

#include "chooserfixture.h"
#include "progresscaptions.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "base/formatsettings.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/intrastatformats.h"
#include "exchange/reports/intrastatcz.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace choosertest;
using namespace qiro::exchange;

// The decimal separator is an argument of the formatters, so the expected texts are fixed here;
// the window tests further down have to build theirs from the current format settings.
TEST(IntrastatFormats, WeightsQuantitiesAndValues)
{
    const QChar cz = u',';
    // Zero and 0.0004 both come out as 0,002, the smallest weight reported in this table. Weights
    // below one keep three decimals (0.1234 gives 0,123), while from one up they are rounded to a
    // whole number and the decimals are just zeros. A half goes to the even neighbour: 2.5 gives
    // 2,000 but 3.5 gives 4,000.
    struct Weight
    {
        double weight;
        const char *text;
    } weights[] = {{0.0004, "0,002"}, {0.0, "0,002"}, {0.5, "0,500"},   {0.1234, "0,123"},
                   {2.5, "2,000"},    {3.5, "4,000"}, {1.0, "1,000"},   {1420.4, "1420,000"}};
    for (const Weight &w : weights)
        EXPECT_EQ(FormatIntrastatWeight(w.weight, cz), QLatin1String(w.text)) << w.weight;
    // The unit decides the rounding: 3.6 becomes 4,000 for PCE and NPR, stays 3,600 for KGM or an
    // empty unit, and is reported as 0,000 for ZZZ. The NEL row shows that halves go to the even
    // number here as well, 2.5 giving 2,000.
    struct Quantity
    {
        double quantity;
        const char *unit, *text;
    } quantities[] = {{3.6, "PCE", "4,000"}, {3.6, "NPR", "4,000"}, {3.6, "ZZZ", "0,000"},
                      {3.6, "KGM", "3,600"}, {3.6, "", "3,600"},    {2.5, "NEL", "2,000"}};
    for (const Quantity &q : quantities)
        EXPECT_EQ(FormatIntrastatQuantity(q.quantity, QLatin1String(q.unit), cz), QLatin1String(q.text)) << q.unit;
    // Values are rounded to whole numbers with the half going to the even one: 1830.5 lies between
    // 1830 and 1831 and gives 1830, where rounding halves up would give 1831.
    EXPECT_EQ(FormatIntrastatValue(1830.5, cz), QStringLiteral("1830,000"));
    EXPECT_EQ(FormatIntrastatValue(9600, u'.'), QStringLiteral("9600.000"));
    // Year and month come in as separate texts and are joined without a separator, so the month
    // needs its leading zero from the caller.
    EXPECT_EQ(IntrastatFileName(QStringLiteral("2026"), QStringLiteral("11"), QStringLiteral("20261203_101500")),
              QStringLiteral("intra_202611_20261203_101500.csv"));
}

TEST(IntrastatFormats, FullAndSimplifiedLines)
{
    // The members are filled by position, so this list must follow the declaration order of the
    // struct, which is also the order of the fields in the full line. Weight, quantity and value
    // are passed as finished texts; the line builder does no rounding on them.
    TIntrastatLine arrival{QStringLiteral("11"), QStringLiteral("2026"), QStringLiteral("CZ123"), QStringLiteral("A"),
                           QStringLiteral("DE8"), QStringLiteral("DE"), QStringLiteral("6"), QStringLiteral("DE"),
                           QStringLiteral("11"), QStringLiteral("3"), QStringLiteral("DAP"), QStringLiteral("ST"),
                           QStringLiteral("87032310"), QStringLiteral("A1"), QStringLiteral("Osobní automobil"),
                           QStringLiteral("1420,000"), QStringLiteral("1,000"), QStringLiteral("612000,000"),
                           QStringLiteral("pozn"), QString()};
    // The goods description and the last two fields are put in quotes, the others are not. An
    // empty last field still gives a pair of quotes, and the line ends with a semicolon after it.
    EXPECT_EQ(IntrastatFullLines({arrival}),
              QStringList{QString::fromUtf8("11;2026;CZ123;A;DE8;DE;6;DE;11;3;DAP;ST;87032310;A1;\"Osobní automobil\";"
                                            "1420,000;1,000;612000,000;\"pozn\";\"\";")});
    // Only arrivals: one line, marked "ZH" in the twelfth field.
    EXPECT_EQ(IntrastatSimplifiedLines({arrival, arrival}),
              QStringList{QStringLiteral("11;2026;CZ123;A;;;;;;;;ZH;;;;;;;;;")});
    // The copy differs from the arrival in the direction alone, so a second simplified line can
    // only come from that field.
    TIntrastatLine dispatch = arrival;
    dispatch.direction = QStringLiteral("D");
    // One line comes out for each direction present, the dispatch first although the arrival is
    // first in the input. The saved file in the window test below relies on the same order.
    EXPECT_EQ(IntrastatSimplifiedLines({arrival, dispatch}),
              (QStringList{QStringLiteral("11;2026;CZ123;D;;;;;;;;ZH;;;;;;;;;"),
                           QStringLiteral("11;2026;CZ123;A;;;;;;;;ZH;;;;;;;;;")}));
    // With no items there is no marked line at all, not one with empty fields.
    EXPECT_TRUE(IntrastatSimplifiedLines({}).isEmpty());
}

namespace {

// Puts one arrival and one dispatch on the server before each test and drives the real window
// through modal handlers. The tests find the items by their filing_prefix, IT-1 and IT-2, so they
// do not depend on the order of the grid's rows.
class IntrastatWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A month three years back: no line of the start-up data lies there.
        const QDate today = qiro::ClockToday();
        // Only the year and month of today are used, with day 1, so the date stays valid even when
        // today is 29 February and the year three years back has no such day.
        periodFrom = QDate(today.year() - 3, today.month(), 1);
        // Going a month on and a day back gives the last day of the month whatever its length:
        // from 1 February 2023 it reaches 1 March and then 28 February.
        periodTo = periodFrom.addMonths(1).addDays(-1);
        // The argument is an offset from the first of the month, so day(3) is the 4th and day(12)
        // the 13th. Both lie inside the shortest month.
        const auto day = [&](int d) { return periodFrom.addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); };
        // The lines are chosen to take different paths. IT-1 is an arrival in PCE with an order
        // number and an ordinary weight; IT-2 is a dispatch without unit or order number, whose
        // weight of 0.0004 has to be raised to the minimum. The fixed line ids let a test change
        // exactly these two rows later.
        serverSql(QStringLiteral(
                      "insert into intrastat_invoice_line (line_id, inv_id, inv_type_id, in_out, filing_prefix, inv_type, "
                      "cus_name, cus_vat, finis, item_desc, order_no, weight, quantity, netto, currency, smer, zeme, "
                      "origin_country, trans, drudo, dodp, kn, mj, item_date) values "
                      "(937701, 937701, 3, 1, 'IT-1', 'Szállítói', 'Autohaus Bayern GmbH', 'DE812345678', null, "
                      "'Osobní automobil', 'U-1', 1420.4, 1, 612000, 'CZK', 'A', 'DE', 'DE', '11', '3', 'DAP', "
                      "'87032310', 'PCE', '%1'), "
                      "(937702, 937702, 1, 2, 'IT-2', 'Számla', 'Kfz Teile Wien GmbH', 'ATU12345678', 'BR-4471', "
                      "'Brzdové destičky', null, 0.0004, 3.6, 1830.5, 'CZK', 'D', 'AT', 'CZ', '11', '3', 'EXW', "
                      "'87089997', null, '%2')")
                      .arg(day(3), day(12)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // A fatal failure in SetUp keeps the test body from running, so no test writes its export
        // to a folder that was not created.
        ASSERT_TRUE(folder.isValid());
    }

    // Starts a new statement of the test's period taking invoices of both directions.
    void newStatement(Tintrastat_cz_frm *w)
    {
        // Both handlers have to be in place before the click, because the dialogs run modally
        // while the click is being handled. The interval is asked for first, then the directions.
        OnModal<TfrmDateInterval> period([&](TfrmDateInterval *d) {
            d->medFrom->SetDate(qiro::ToDateTime(periodFrom));
            d->medTo->SetDate(qiro::ToDateTime(periodTo));
            d->btnOKClick();
        });
        OnModal<Tbigqfrm> directions([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        // Checked here so that a dialog that did not come up is reported at the start of the
        // statement, and not just as missing items later.
        EXPECT_TRUE(period.answered());
        EXPECT_TRUE(directions.answered());
    }

    // Opens the window through its registered opener and runs the body while the window is up,
    // then closes it. A failed ASSERT inside the body leaves only the body, so reject() still runs
    // and the modal window does not hold the test up. The tests copy what they need into locals,
    // as the window is gone when this returns.
    void open(const std::function<void(Tintrastat_cz_frm *)> &body)
    {
        OnModal<Tintrastat_cz_frm> shown([&](Tintrastat_cz_frm *w) {
            body(w);
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_intrastat_cz"), {}, QStringLiteral("exchange")));
        ASSERT_TRUE(shown.answered());
    }

    // Gives the grid row showing the invoice, or -1 when none does. An empty invoice text matches
    // an item without a filing_prefix, which is how the item added by hand is found.
    static int row(Tintrastat_cz_frm *w, const QString &invoice)
    {
        TZMemTable *t = w->Items();
        for (int r = 0; r < w->db_items->RowCount(); ++r) {
            // A grid row and a record's position in the table are different numbers, so the row is
            // translated before the table is read; a negative position means there is no record
            // behind the row.
            const int p = w->db_items->RowPosition(r);
            if (p >= 0 && t->ValueAt(p, t->FieldByName(QStringLiteral("filing_prefix"))).toString() == invoice)
                return r;
        }
        return -1;
    }

    static QString cell(Tintrastat_cz_frm *w, const QString &invoice, const char *field)
    {
        TZMemTable *t = w->Items();
        const int p = w->db_items->RowPosition(row(w, invoice));
        return p < 0 ? QStringLiteral("<none>") : t->ValueAt(p, t->FieldByName(QLatin1String(field))).toString();
    }

    // Types a character into a cell, as a user starting to edit it does.
    static void typeInto(Tintrastat_cz_frm *w, const QString &invoice, const char *field)
    {
        TZcxGridDBColumn *c = w->db_items->ColumnByFieldName(QLatin1String(field));
        // The key is sent to the grid itself, so the grid takes the focus and the cell becomes
        // current before it.
        w->db_items->setFocus();
        w->db_items->setCurrentIndex(w->db_items->model()->index(row(w, invoice), c->Index()));
        // Where the cell may be edited, this key opens the editor and its character is already the
        // first one typed; text added later follows the x.
        QTest::keyClick(w->db_items, Qt::Key_X);
    }

    // The cell editor while one is open.
    static QLineEdit *editor(Tintrastat_cz_frm *w)
    {
        // A closed editor may linger until it is deleted.
        for (QLineEdit *e : w->db_items->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                return e;
        // Null tells the tests that the cell refused the editing, so a test that goes on typing
        // has to check for it first.
        return nullptr;
    }

    // Both ends belong to the period: the first and the last day of the month.
    QDate periodFrom, periodTo;
    // The directory and the file exported into it are removed when the fixture is destroyed.
    QTemporaryDir folder;
};

} // namespace

TEST_F(IntrastatWindowTest, ANewStatementTakesThePeriodsInvoicesWithTheCodeLists)
{
    QString weight, quantity, value, weightSmall, quantitySmall, knUnit, staznaRows;
    int items = 0;
    bool dialLoaded = false, noticeShown = false, noticeActive = false;
    QStringList asked;
    // The notice closes itself after a while: its showing is caught as it happens, not looked
    // for after the checks below, which a loaded machine may take longer over than it stays.
    qiro::test::ShowCatcher notices(QStringLiteral("DialogBoxAutoClose"));
    // The watchers are set up before the window opens, so nothing that appears during the loading
    // is missed.
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions tasks;
    vhcsalestest::TWaitWindowWatch waits;
    QString topic;
    open([&](Tintrastat_cz_frm *w) {
        topic = w->Topic();
        // Drops the calls recorded while the window opened, so the list below holds only those
        // made for the new statement.
        takeSent();
        newStatement(w);
        for (const Sent &s : takeSent())
            if (s.method.endsWith(QLatin1String("get_one_dial")))
                asked << s.params.at(0).toObject().value(QStringLiteral("dial")).toString();
        items = w->Items()->RecordCount();
        weight = cell(w, QStringLiteral("IT-1"), "ext_weight");
        quantity = cell(w, QStringLiteral("IT-1"), "ext_quantity");
        value = cell(w, QStringLiteral("IT-1"), "ext_value");
        weightSmall = cell(w, QStringLiteral("IT-2"), "ext_weight");
        quantitySmall = cell(w, QStringLiteral("IT-2"), "ext_quantity");
        TDataSet *kn = w->Dial(QStringLiteral("kn_i"));
        // Only a minimum number of rows is asked for, so further goods codes on the server do not
        // break the test.
        dialLoaded = kn && kn->Active() && kn->RecordCount() >= 3;
        // A new statement brings its items to the front and can be saved, but the first export
        // button stays off as long as nothing is stored.
        EXPECT_EQ(w->pc_instrastat->currentWidget(), w->ts_items);
        EXPECT_TRUE(w->btn_save->isEnabled());
        EXPECT_FALSE(w->btn_csv1->isEnabled());
        TDataSet *list = w->Dial(QStringLiteral("stazna_i"));
        // A count of -1 tells a list that is absent from one that was loaded empty.
        staznaRows = QString::number(list ? list->RecordCount() : -1);
        // The notice of the loaded lists shows without taking the window's place as the
        // active one (a dialog opened now would otherwise be owned by the passing notice).
        const auto notice = [] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("DialogBoxAutoClose") && t->isVisible())
                    return t;
            return static_cast<QWidget *>(nullptr);
        };
        // Taken from the catcher's count, which stays above zero even if the notice has closed by
        // now.
        noticeShown = notices.shown() > 0;
        // Lets the pending events run, so a change of the active window caused by the notice would
        // have taken effect before it is looked at.
        QTest::qWait(0);
        noticeActive = notice() && QApplication::activeWindow() == notice();
    });
    EXPECT_TRUE(noticeShown);
    EXPECT_FALSE(noticeActive);
    // The window formats with the current settings, so the expected texts are joined with the same
    // separator. IT-1's 1420.4 is rounded to 1420, and IT-2's 0.0004 is raised to 0.002.
    const QChar dp = TFormatSettings::Current().DecimalSeparator;
    EXPECT_EQ(items, 2);
    EXPECT_EQ(weight, QStringLiteral("1420") + dp + QStringLiteral("000"));
    EXPECT_EQ(quantity, QStringLiteral("1") + dp + QStringLiteral("000"));
    EXPECT_EQ(value, QStringLiteral("612000") + dp + QStringLiteral("000"));
    EXPECT_EQ(weightSmall, QStringLiteral("0") + dp + QStringLiteral("002"));
    // The brake pads' goods code has no unit: the quantity is reported as it is.
    EXPECT_EQ(quantitySmall, QStringLiteral("3") + dp + QStringLiteral("600"));
    EXPECT_TRUE(dialLoaded);
    // The portal's list also names a currency list the window keeps no table for: it is
    // not asked for, and every list is asked for once.
    asked.sort();
    // The names are compared sorted, so the order of the requests is left open, while a list
    // fetched twice would stand here twice and fail.
    EXPECT_EQ(asked, (QStringList{"dodp_i", "drudo_i", "kn_i", "kraj_i", "mj_i", "pohyb_i", "smer_i", "stazna_i",
                                  "trans_i", "zajmkom_i", "zeme_i"}));
    EXPECT_EQ(staznaRows, QStringLiteral("2"));
    // The list of code lists is fetched under the wait window, each list as a task of its own.
    EXPECT_TRUE(waits.texts.contains(QStringLiteral("Načítám seznam číselníků pro Intrastat, prosím čekejte ... ")))
        << waits.texts.join(u'|').toStdString();
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Načítám \"kn_i\", čekejte prosím")))
        << tasks.Captions().join(u'|').toStdString();
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    // F1 opens the window's own help page.
    EXPECT_EQ(topic, QStringLiteral("html/Intrastat.html"));
}

TEST_F(IntrastatWindowTest, EditingRulesByDirectionGoodsCodeAndOrigin)
{
    QStringList shown;
    QString vatOfArrival, orderOfInvoice, orderOfManual;
    bool editorForDispatchVat = false;
    open([&](Tintrastat_cz_frm *w) {
        newStatement(w);
        // Messages from starting the statement are dropped, so only those caused by the typing
        // below are compared.
        dialogs.clear();
        // An arrival's VAT number is not edited; a dispatch's is.
        typeInto(w, QStringLiteral("IT-1"), "cus_vat");
        vatOfArrival = cell(w, QStringLiteral("IT-1"), "cus_vat");
        EXPECT_EQ(editor(w), nullptr);
        typeInto(w, QStringLiteral("IT-2"), "cus_vat");
        editorForDispatchVat = editor(w) != nullptr;
        // Closes the editor without taking the typed character, so IT-2 keeps its VAT number and
        // the next step starts with no editor open.
        if (editorForDispatchVat)
            QTest::keyClick(editor(w), Qt::Key_Escape);
        // Without a direction the VAT number asks for it first.
        TZMemTable *t = w->Items();
        // Whichever record comes first is used; its filing_prefix is read after the post to find
        // its row in the grid again.
        t->First();
        t->Edit();
        // Both fields are emptied in one edit, yet each attempt asks for only one of them: the VAT
        // number for the direction, the supplementary code for the goods code.
        t->FieldByName(QStringLiteral("smer"))->Clear();
        t->FieldByName(QStringLiteral("kn"))->Clear();
        t->Post();
        const QString first = t->FieldByName(QStringLiteral("filing_prefix"))->AsString();
        typeInto(w, first, "cus_vat");
        // Without a goods code the supplementary code asks for it first.
        typeInto(w, first, "stazna");
        // An invoice item keeps its order number.
        typeInto(w, QStringLiteral("IT-1"), "order_no");
        orderOfInvoice = cell(w, QStringLiteral("IT-1"), "order_no");
        // Taken before the save, so its messages do not mix in. The refused order number of IT-1
        // adds none, which leaves exactly two.
        shown = dialogs.messages();
        // An item typed by hand fills it in: items are added to a stored statement, opened
        // from the overview.
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        w->pc_instrastat->setCurrentWidget(w->ts_search);
        // The button becomes usable only once the overview has a statement to open, so the test
        // waits up to five seconds for it.
        QIRO_WAIT_TRUE(w->btn_mod_rec->isEnabled(), 5000);
        QTest::mouseClick(w->btn_mod_rec, Qt::LeftButton);
        ASSERT_EQ(w->pc_instrastat->currentWidget(), w->ts_items);
        ASSERT_TRUE(w->btn_new_rec->isVisible());
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        // The new item has no filing_prefix, so the empty text finds its row.
        typeInto(w, QString(), "order_no");
        // Has to stop the body here, as the typing below would otherwise go to a null editor.
        ASSERT_NE(editor(w), nullptr);
        QTest::keyClicks(editor(w), QStringLiteral("12"));
        // Leaving the row takes the typed value.
        w->db_items->setCurrentIndex(w->db_items->model()->index(row(w, QStringLiteral("IT-2")), 2));
        orderOfManual = cell(w, QString(), "order_no");
    });
    EXPECT_EQ(vatOfArrival, QStringLiteral("DE812345678"));
    EXPECT_TRUE(editorForDispatchVat);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Nejprve zadejte hodnotu do sloupce Směr"),
                                  QString::fromUtf8("Nejprve zadejte hodnotu do sloupce Kód zboží ")}));
    EXPECT_EQ(orderOfInvoice, QStringLiteral("U-1"));
    // The x comes from the key that opened the editor, the 12 from the keys typed into it.
    EXPECT_EQ(orderOfManual, QStringLiteral("x12"));
}

TEST_F(IntrastatWindowTest, SavingStoresTheItemsAndTheSimplifiedFileIsRecorded)
{
    const QString file = folder.filePath(QStringLiteral("intra.csv"));
    QString states, exportLabel;
    int head = 0;
    open([&](Tintrastat_cz_frm *w) {
        newStatement(w);
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        // The id is read after the save and selects this statement's rows in the queries below,
        // whatever other statements the server holds.
        head = w->HeadId();
        states = cell(w, QStringLiteral("IT-1"), "editing") + cell(w, QStringLiteral("IT-2"), "editing");
        EXPECT_FALSE(w->btn_save->isEnabled());
        EXPECT_TRUE(w->btn_csv2->isEnabled());
        // Registered before the click, since the file dialog is modal. The name field is found by
        // the object name it has in Qt's own file dialog; a native dialog has no such child.
        OnModal<QFileDialog> save([&](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w->btn_csv2, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        exportLabel = w->l_export->text();
    });
    // Fatal, because the queries below would say nothing without a stored head.
    ASSERT_GT(head, 0);
    EXPECT_EQ(states, QStringLiteral("ss"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from intrastat_item where head_id = %1").arg(head)),
              QStringLiteral("2"));
    // The inner query sorts by goods code, so the joined text has a fixed order with 87032310
    // first. The weights are stored as text with the client's decimal separator, hence the
    // replacement in the expected value.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kn || '/' || ext_weight, '|') from (select * from "
                                         "intrastat_item where head_id = %1 order by kn)")
                              .arg(head)),
              QStringLiteral("87032310/1420.000|87089997/0.002").replace(u'.', TFormatSettings::Current().DecimalSeparator));
    // Opened without the text flag, so the \r\n line ends are compared as they were written.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString month = periodFrom.toString(QStringLiteral("MM")), year = periodFrom.toString(QStringLiteral("yyyy"));
    const QString tax = serverValue(QStringLiteral("select tax_number from site where site_id = %1").arg(dm->CurrentSiteId()));
    // Each placeholder stands twice and is filled in both places. The statement has both
    // directions, so two lines are expected, the dispatch before the arrival.
    EXPECT_EQ(QString::fromLatin1(written.readAll()),
              QStringLiteral("%1;%2;%3;D;;;;;;;;ZH;;;;;;;;;\r\n%1;%2;%3;A;;;;;;;;ZH;;;;;;;;;\r\n").arg(month, year, tax));
    // The path and the day are stored with the head, and the day has no time part.
    EXPECT_EQ(serverValue(QStringLiteral("select export_path || '@' || export_date from intrastat_head where head_id = %1")
                              .arg(head)),
              file + QStringLiteral("@") + qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(exportLabel.contains(file)) << exportLabel.toStdString();
}

TEST_F(IntrastatWindowTest, AStatementWhoseItemsAreAllRefusedLeavesNoHead)
{
    // Without goods codes the server stores no item.
    serverSql(QStringLiteral("update intrastat_invoice_line set kn = null where line_id in (937701, 937702)"));
    // The count before is kept for comparison, as the server may already hold other heads.
    const QString before = serverValue(QStringLiteral("select count(*) from intrastat_head"));
    // Both start with values the checks below reject, so the test also fails if the body did not
    // run.
    int head = -1;
    bool saveEnabled = true;
    open([&](Tintrastat_cz_frm *w) {
        newStatement(w);
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        head = w->HeadId();
        saveEnabled = w->btn_save->isEnabled();
    });
    // The window goes back to having no stored statement, and saving is switched off although
    // nothing was kept.
    EXPECT_EQ(head, 0);
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from intrastat_head")), before);
    // Looked up by invoice, as there is no head id to search by.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from intrastat_item where inv_id in (937701, 937702)")),
              QStringLiteral("0"));
}
