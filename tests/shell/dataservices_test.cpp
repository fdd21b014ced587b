// Deposit settlement and reference invoices through the invoice chooser window, the
// pairing of repair orders with the diagnostic system (its job chooser and conflicts),
// repair orders from bookings, users holding a right, vehicle default taxes, the vehicle
// price-list maintenance under its lock and system brands: all against the reference
// server, windows driven by keys and mouse.

#include "globaldatafixture.h"
#include "languagefilescope.h"

#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/invoicechooser.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/xentryjobs.h"
#include "widgets/widgettestsupport.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

namespace {

using qiro::test::ModalAnswerer;
using shelltest::GlobalDataTest;

// The grid's texts of a column, row by row.
QStringList columnTexts(TZcxGridDBTableView *tv, int column)
{
    // The texts are those the cells display, not the raw field values, and the column is given by
    // its place in the view. An empty grid gives an empty list.
    QStringList texts;
    for (int row = 0; row < tv->RowCount(); ++row)
        texts << tv->CellText(row, column);
    return texts;
}

// Settles two deposits of one partner in one go, then tries the cases that must write nothing
// more: a deposit already used up, a cancelled window and a missing head.
TEST_F(GlobalDataTest, DepositInvoicesChosenBecomeSettlementItems)
{
    Tdata_mod &dm = start();
    QStringList shown;
    QString grossCaption;
    {
        // The captions as the program's language file gives them.
        choosertest::LanguageFileScope language(0);
        // The window is modal and holds up the call that opens it, so the keys and clicks have to
        // be arranged beforehand. They run while AddDepositSettlementItems waits.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<Tinvoice_choose_frm *>(modal);
            // Inside a lambda the assertion leaves just the lambda, not the test, so what follows
            // in the test still runs.
            ASSERT_NE(form, nullptr);
            // The rows are read before anything is typed, so that the list below shows the whole
            // offer and not what the search leaves of it.
            shown = columnTexts(form->tv, 0);
            if (TZcxGridDBColumn *gross = form->tv->ColumnByFieldName(QStringLiteral("GROSS_VALUE")))
                grossCaption = form->tv->model()->headerData(gross->Index(), Qt::Horizontal).toString();
            // Only the deposits: search by their number, select both, press OK.
            QTest::keyClicks(form->ed_number, QStringLiteral("ESZ"));
            // Return in the number field starts the search; typing alone is not relied on.
            QTest::keyClick(form->ed_number, Qt::Key_Return);
            // The focus goes to the grid first, since Ctrl+A in the number field would select its
            // text and not the rows.
            form->tv->setFocus();
            QTest::keyClick(form->tv, Qt::Key_A, Qt::ControlModifier);
            QTest::mouseClick(form->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(dm.AddDepositSettlementItems(nullptr, dunakanyarId(), 0, 1, 0));
        // Without this check a call that returned true without opening the window would leave the
        // handler's expectations untested.
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(grossCaption, QStringLiteral("Bruttó"));
    // The fleet partner's advances (deposit invoices), newest first: no ordinary invoice
    // such as VSZ-2024/000043.
    EXPECT_EQ(shown.join(u',').toStdString(),
              "KBE-2026/000031,VSZ-2024/000045,VSZ-2024/000044,ESZ-2024/000004,ESZ-2024/000003");
    const struct
    {
        int deposit;
        // The curr_ columns are in the invoice's currency and the other two are these multiplied
        // by the rate: 1000 and 270 at 390.5 give 390500 and 105435. At rate 1 both pairs are
        // equal.
        double currVat, currNetto, vat, value, rate;
    } expected[] = {
        // 127000 gross, 40000 + 10800 settled already: 16200 VAT and 60000 net left.
        {10, 16200, 60000, 16200, 60000, 1},
        // 1270 EUR untouched, at 390.5 forints.
        {11, 270, 1000, 105435, 390500, 390.5},
    };
    for (const auto &e : expected) {
        // The values are read back by position, so the order of the selected columns and the
        // indexes used below have to stay in step.
        const QJsonArray row = serverRow(
            QStringLiteral(
                "select curr_vat, curr_netto, tax_value, value, rate, temptype_id, tax_id, tax_rate "
                "from move_temp_item where temp_head_id = 1 and deposit_id = %1")
                .arg(e.deposit));
        // A missing row stops the test here. Otherwise each value past the end of the empty array
        // would read as 0 and bury the cause under a row of failures.
        ASSERT_FALSE(row.isEmpty()) << e.deposit;
        EXPECT_DOUBLE_EQ(row.at(0).toDouble(), e.currVat) << e.deposit;
        EXPECT_DOUBLE_EQ(row.at(1).toDouble(), e.currNetto) << e.deposit;
        EXPECT_DOUBLE_EQ(row.at(2).toDouble(), e.vat) << e.deposit;
        EXPECT_DOUBLE_EQ(row.at(3).toDouble(), e.value) << e.deposit;
        EXPECT_DOUBLE_EQ(row.at(4).toDouble(), e.rate) << e.deposit;
        // Lines of type 20 are the settlement lines; the count at the end of the test and the
        // queries of the next test pick them by this number.
        EXPECT_EQ(row.at(5).toInt(), 20);
        EXPECT_EQ(row.at(6).toInt(), 1);
        EXPECT_DOUBLE_EQ(row.at(7).toDouble(), 27.0);
    }
    // The settled item counts: a second settlement of deposit 10 finds nothing left to add.
    {
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<Tinvoice_choose_frm *>(modal);
            QTest::keyClicks(form->ed_number, QStringLiteral("ESZ-2024/000003"));
            QTest::keyClick(form->ed_number, Qt::Key_Return);
            QTest::keyClick(form->tv, Qt::Key_Return);
            QTest::mouseClick(form->b_ok, Qt::LeftButton);
        });
        // The result is true although nothing is added: confirming the window is enough for it. A
        // caller cannot take it as a sign that a line was written.
        EXPECT_TRUE(dm.AddDepositSettlementItems(nullptr, dunakanyarId(), 1, 1, 0));
    }
    // The sum is checked beside the count, as a second settlement could also have gone wrong by
    // raising the amount of the existing line.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*), sum(curr_vat) from move_temp_item "
                                       "where temp_head_id = 1 and deposit_id = 10")),
              (QJsonArray{1, 16200}));
    // Cancelled or without a head nothing is written.
    {
        ModalAnswerer answer([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        EXPECT_FALSE(dm.AddDepositSettlementItems(nullptr, dunakanyarId(), 0, 1, 0));
    }
    // No answerer waits here, so with head 0 the call has to return by itself, before any window
    // opens.
    EXPECT_FALSE(dm.AddDepositSettlementItems(nullptr, dunakanyarId(), 0, 0, 0));
    // This count is not limited to one head or deposit. It would also catch a line that a refused
    // call had written somewhere else.
    EXPECT_EQ(
        serverRow(QStringLiteral("select count(*) from move_temp_item where temptype_id = 20")).at(0).toInt(),
        2);
}

// Each case writes an advance invoice of its own straight into the tables, settles it through the
// chooser and compares the lines made, one for each tax rate.
TEST_F(GlobalDataTest, AnAdvanceIsSettledRateByRateWithWhatItStillHolds)
{
    Tdata_mod &dm = start();
    const struct
    {
        // In the third case one of two equal lines was deducted before, so 100002 less 50001
        // leaves 50001 net, and 27000 less 13500 leaves 13500 of VAT.
        const char *name;
        // The advance's lines, "net|VAT|tax id|rate"; a deduction a written invoice made,
        // "net|VAT|tax id" (stored negative there), or empty.
        QStringList lines;
        const char *deducted;
        // The settlement's lines, "tax id|net|VAT", by tax id.
        const char *settled;
    } cases[] = {
        // Two lines of 50 001 at 27 %: 13 500 of VAT each, 27 000 in all (the VAT of the
        // net, 27 000.54, would be one more).
        {"two lines at one rate", {"50001|13500|1|27", "50001|13500|1|27"}, "", "1|100002|27000"},
        {"two rates", {"50001|13500|1|27", "20000|1000|3|5"}, "", "1|50001|13500,3|20000|1000"},
        {"one line deducted before",
         {"50001|13500|1|27", "50001|13500|1|27"},
         "50001|13500|1",
         "1|50001|13500"},
    };
    // The deposit settlement's voucher of the demo data.
    const int head = 1;
    // The counter is raised before use, so the three advances are 9601, 9602 and 9603. As all
    // cases settle into the same head, the separate ids keep their lines apart.
    int advance = 9600;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++advance;
        // The number is padded to six digits, as in GKE-2026/009601, and its full text later
        // serves as the search that leaves this one invoice.
        const QString number = QStringLiteral("GKE-2026/%1").arg(advance, 6, 10, QLatin1Char('0'));
        double net = 0, vat = 0;
        // The invoice's totals are added up from its lines so that head and lines agree. The first
        // case gives 100002 net and 27000 VAT, 127002 gross.
        for (const QString &line : c.lines) {
            net += line.section(u'|', 0, 0).toDouble();
            vat += line.section(u'|', 1, 1).toDouble();
        }
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                      "perform_date, currency_id, rate, gross_value, curr_netto, curr_vat) values (%1, 5, "
                      "'GKE', %2, '%3', '2026-12-01 00:00:00', '2026-12-01 00:00:00', 1, 1, %4, %5, %6)")
                      .arg(advance)
                      .arg(dunakanyarId())
                      .arg(number)
                      .arg(net + vat)
                      .arg(net)
                      .arg(vat));
        int no = 0;
        for (const QString &line : c.lines) {
            const QStringList f = line.split(u'|');
            ++no;
            // The last arg call fills four places in one pass. Net and VAT each stand in two
            // columns, because at rate 1 the amounts in the invoice's currency are the same. The
            // item ids are ten times the advance plus the line number, such as 96011 and 96012.
            serverSql(QStringLiteral(
                          "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, quantity, netto, "
                          "tax_value, curr_netto, curr_vat, tax_id, tax_rate) values (%1, %2, 7, %3, 1, %4, "
                          "%5, %4, %5, %6, %7)")
                          .arg(advance * 10 + no)
                          .arg(advance)
                          .arg(no)
                          .arg(f[0], f[1], f[2], f[3]));
        }
        // An empty text means that no earlier deduction exists, and the step is skipped.
        if (*c.deducted) {
            const QStringList f = QString::fromUtf8(c.deducted).split(u'|');
            // The deduction is a line of another invoice, 12, and belongs to the advance through
            // original_inv_id alone. The minus signs are put in here, so the table above can keep
            // its amounts positive. Its id ends in 9 to stay clear of the advance's own lines.
            serverSql(QStringLiteral(
                          "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, quantity, netto, "
                          "tax_value, curr_netto, curr_vat, tax_id, tax_rate, original_inv_id) values (%1, "
                          "12, 20, 9, 1, -%2, -%3, -%2, -%3, %4, 27, %5)")
                          .arg(advance * 10 + 9)
                          .arg(f[0], f[1], f[2])
                          .arg(advance));
        }
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<Tinvoice_choose_frm *>(modal);
            ASSERT_NE(form, nullptr);
            // The full number is typed, so one row is left and no row has to be searched for in
            // the grid.
            QTest::keyClicks(form->ed_number, number);
            QTest::keyClick(form->ed_number, Qt::Key_Return);
            QTest::keyClick(form->tv, Qt::Key_Return);
            QTest::mouseClick(form->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(dm.AddDepositSettlementItems(nullptr, dunakanyarId(), 1, head, 0));
        QStringList settled;
        // The rates are asked for one by one in rising order, which gives the joined text a fixed
        // order. A rate without a line adds nothing, so a line at a wrong rate shows up as a
        // difference in the text.
        for (int taxId : {1, 3}) {
            const QJsonArray row =
                serverRow(QStringLiteral("select tax_id, curr_netto, curr_vat from move_temp_item "
                                         "where temp_head_id = %1 and deposit_id = %2 and "
                                         "temptype_id = 20 and tax_id = %3")
                              .arg(head)
                              .arg(advance)
                              .arg(taxId));
            if (!row.isEmpty())
                settled << QStringLiteral("%1|%2|%3")
                               .arg(row.at(0).toInt())
                               .arg(row.at(1).toDouble(), 0, 'f', 0)
                               .arg(row.at(2).toDouble(), 0, 'f', 0);
        }
        // The two-rate case ends as "1|50001|13500,3|20000|1000": the rates are not merged, and
        // each keeps the VAT of its own line.
        EXPECT_EQ(settled.join(u',').toStdString(), c.settled);
    }
}

TEST_F(GlobalDataTest, TheInvoiceChooserOpensOnlyForThoseWhoMaySeeInvoices)
{
    start();
    const QString rights = UserRights();
    const bool super = IsSuperUser();
    // Rights and the super-user flag are shared by the whole process. The guard puts them back
    // however the test ends, also when an assertion leaves it early.
    const auto restore = qScopeGuard([&] {
        SetUserRights(rights);
        SetIsSuperUser(super);
    });
    // Both are taken away, so that neither the flag nor a remaining right could open the window.
    SetIsSuperUser(false);
    SetUserRights(QString());
    bool opened = false;
    // This handler is not expected to run. Should the window open after all, it notes that and
    // closes it with Escape, so that the test fails instead of waiting for a user.
    ModalAnswerer answer([&](QWidget *modal) {
        opened = qobject_cast<Tinvoice_choose_frm *>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    }, 1000);
    TInvoiceSearchRequest request;
    request.partnerId = dunakanyarId();
    request.invoiceTypes = {8, 1};
    // The result is the same false that a cancelled window would give, so the message is what
    // tells the user that the right is missing.
    EXPECT_FALSE(ShowInvoiceChooser(request));
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(request.chosen.isEmpty());
}

// The chosen invoice is taken over if it fits the credit item. The cases show the three outcomes
// for the edit: filled, left as it was, and emptied.
TEST_F(GlobalDataTest, ReferenceInvoiceOfACreditItem)
{
    Tdata_mod &dm = start();
    const struct
    {
        const char *name;
        const char *chosenNumber; // the row picked in the window; empty: cancel
        int articleId;
        const char *articleText, *orderNumber;
        const char *message; // a part of the message shown, empty for none
        const char *editText;
        // The invoice's id, which the edit keeps beside the number it shows; 0 stands for no
        // invoice.
        int value;
    } cases[] = {
        {"an invoice with the order", "VSZ-2024/000044", 0, "", "RB-2024-017", "", "VSZ-2024/000044", 13},
        {"an invoice with the article", "VSZ-2024/000044", 1, "Féktárcsa első", "", "", "VSZ-2024/000044",
         13},
        {"an order the invoice lacks", "VSZ-2024/000044", 0, "", "RB-2024-999", "RB-2024-999 Rendelésszám",
         "VSZ-2024/0000", 0},
        {"a reversal", "VSZ-2024/000045", 0, "", "", "sztornó", "VSZ-2024/0000", 0},
        {"cancelled", "", 0, "", "", "", "", 0},
    };
    for (const auto &c : cases) {
        TZComboEdit edit;
        // The text typed so far has two parts to play: it narrows the list in the window, and
        // after a refused choice it must still be there.
        edit.setText(QStringLiteral("VSZ-2024/0000"));
        dialogs.texts.clear();
        QStringList shown;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<Tinvoice_choose_frm *>(modal);
            shown = columnTexts(form->tv, 0);
            // An empty number in the table stands for the cancelling user. The handler leaves
            // early here, as there is no row to look for.
            if (!*c.chosenNumber) {
                QTest::mouseClick(form->b_cancel, Qt::LeftButton);
                return;
            }
            // The row is found by its number in the texts just read, so the case does not depend
            // on the order of the list.
            form->tv->SetFocusedRowIndex(int(shown.indexOf(QString::fromLatin1(c.chosenNumber))));
            QTest::mouseClick(form->b_ok, Qt::LeftButton);
        });
        // Article and order number are the conditions the invoice has to meet. An article id of 0
        // or an empty order number sets no condition: the "cancelled" and "a reversal" cases pass
        // neither.
        dm.ChooseReferenceInvoice(dunakanyarId(), 0, c.articleId, QString::fromUtf8(c.articleText),
                                  QString::fromLatin1(c.orderNumber), &edit, 0);
        EXPECT_TRUE(answer.answered()) << c.name;
        // Types 8, 5 and 13 whose number begins with the edit's text.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("VSZ-2024/000045"), QStringLiteral("VSZ-2024/000044")}))
            << c.name;
        // A refused invoice leaves the typed "VSZ-2024/0000" in place, so the user can go on from
        // it, whereas cancelling empties the edit. The id is 0 in both cases.
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.editText)) << c.name;
        EXPECT_EQ(edit.CustomValue().toInt(), c.value) << c.name;
        if (*c.message) {
            ASSERT_EQ(dialogs.texts.size(), 1) << c.name;
            EXPECT_TRUE(dialogs.texts.first().contains(QString::fromUtf8(c.message)))
                << dialogs.texts.first().toStdString();
        } else {
            EXPECT_TRUE(dialogs.texts.isEmpty()) << c.name;
        }
    }
}

// Runs the same pairing with three answers in the job chooser and checks the window's content, the
// pairing stored and the calls that went out.
TEST_F(GlobalDataTest, RepairOrderPairedWithAChosenDiagnosticJob)
{
    // Pairing a work order with the diagnosis system changes the work order.
    const auto granted = grantKissaForTheCase(QStringLiteral("workform_edit"));
    configureXentry();
    Tdata_mod &dm = start();
    const struct
    {
        const char *name;
        // The chooser has three outcomes and not two: besides OK and cancel it can ask for a new
        // work order, which also counts as a success.
        int answer; // of the job chooser
        bool result;
        const char *pairedJob; // the job paired with repair order 2 afterwards
    } cases[] = {{"cancelled", mrCancel, false, ""},
                 {"the second job", mrOk, true, "J-1002"},
                 {"a new work order", Txentry_job_choose_frm::mrNewWorkOrder, true, "J-2004"}};
    // The jobs are of the vehicle of repair order 2, as the repair orders have it.
    serverSql(QStringLiteral("update xentry_job set vin_number = (select c.vin_number from workform w join car c on "
                             "c.car_id = w.car_id where w.wkf_id = 2) where job_id in ('J-1001', 'J-1002')"));
    for (const auto &c : cases) {
        // The pairing of the previous case is undone first. Otherwise the cancelled case's empty
        // result, or the job of the next one, could be left over from before.
        serverSql(QStringLiteral("update xentry_job set wkf_id = null where wkf_id = 2"));
        QStringList shown;
        QString title, topic;
        int descriptionId = 0;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<Txentry_job_choose_frm *>(modal);
            ASSERT_NE(form, nullptr);
            // Everything to be checked is read while the window is open, since the form cannot be
            // relied on after the call returns.
            title = form->windowTitle();
            topic = form->Topic();
            descriptionId = form->tv->GetColumn(2)->Language()->LanguageID();
            // The ids of all rows come first and the descriptions after them, which is the order
            // of the expected list below.
            shown = columnTexts(form->tv, 0) + columnTexts(form->tv, 2);
            if (c.answer == mrOk) {
                // The first row has the focus when the window opens, so one step down reaches
                // J-1002.
                QTest::keyClick(form->tv, Qt::Key_Down);
                QTest::mouseClick(form->b_ok, Qt::LeftButton);
            } else if (c.answer == mrCancel) {
                QTest::mouseClick(form->b_cancel, Qt::LeftButton);
            } else {
                // Escape is not a cancel in this window: it stands for the new work order, and the
                // pairing goes on with J-2004. Giving up takes the cancel button.
                QTest::keyClick(form, Qt::Key_Escape);
            }
        });
        // Reading with true also empties the server's record, so the requests looked at below are
        // those of this case.
        server.requests(true);
        QVariant reply;
        EXPECT_EQ(dm.SyncWorkOrderWithXentry(reply, 2, QString(), QString(), QString(),
                                             QStringLiteral("MNO-987"), 0, false),
                  c.result)
            << c.name;
        EXPECT_EQ(title, QStringLiteral("XENTRY munkalapok"));
        EXPECT_EQ(topic, QStringLiteral("html/prefchose.html"));
        EXPECT_EQ(descriptionId, 1003326) << "the jobs column's caption is a text of the language";
        EXPECT_EQ(shown, (QStringList{QStringLiteral("J-1001"), QStringLiteral("J-1002"),
                                      QStringLiteral("Fékbetét csere hátul"),
                                      QStringLiteral("Diagnosztika: motorhiba-jelzés")}));
        const QJsonArray paired =
            serverRow(QStringLiteral("select job_id from xentry_job where wkf_id = 2 order by job_id"));
        // After cancelling there is no paired row, and the empty text then matches the empty job
        // in the table.
        EXPECT_EQ(paired.isEmpty() ? QString() : paired.at(0).toString(), QString::fromLatin1(c.pairedJob))
            << c.name;
        QStringList methods;
        for (const auto &r : server.requests(true))
            if (r.method.startsWith(QLatin1String("MercedesXentryDmsInterface.")))
                methods << r.method.section(u'.', 1);
        // Cancelling costs the one call that fetched the jobs. The work order is sent for a chosen
        // job and for a new one alike.
        EXPECT_EQ(methods, c.result ? (QStringList{QStringLiteral("get_xentry_jobs"),
                                                   QStringLiteral("send_work_order")})
                                    : QStringList{QStringLiteral("get_xentry_jobs")})
            << c.name;
    }
}

// The same repair order is synchronised twice. The first call reports the change and leaves the
// conflicts open, the second asks about each of them and then pairs.
TEST_F(GlobalDataTest, DiagnosticConflictsAreSettledByTheUser)
{
    const auto granted = grantKissaForTheCase(QStringLiteral("workform_edit"));
    configureXentry();
    Tdata_mod &dm = start();
    QVariant reply;
    // A closed repair order changed on the other side is only reported.
    EXPECT_FALSE(dm.SyncWorkOrderWithXentry(reply, 1, QString(), QStringLiteral("J-0999"), QString(),
                                            QString(), 0, true));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("A lezárt munkalapot a XENTRY-ben módosították, ezért visszanyitottuk"));
    // Both conflicts are still open, so telling the user about a change does not settle it.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from xentry_conflict where resolved is null"))
                  .at(0)
                  .toInt(),
              2);

    // The item change is accepted, the job change is not; then the pairing goes through.
    dialogs.texts.clear();
    // The answers are used in the order of the questions: yes goes to the item, no to the job. The
    // texts checked below pin that order.
    dialogs.answers = {mrYes, mrNo};
    server.requests(true);
    // A declined change does not stop the synchronisation: once both questions are answered, the
    // call succeeds.
    EXPECT_TRUE(dm.SyncWorkOrderWithXentry(reply, 1, QStringLiteral("R"), QStringLiteral("J-0999"), QString(),
                                           QString(), 0, false));
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.at(0).startsWith(QStringLiteral("A Olajcsere, szűrőcsere munka 2. tételét")));
    EXPECT_TRUE(dialogs.texts.at(1).startsWith(QStringLiteral("A Olajcsere, szűrőcsere munkát")));
    EXPECT_EQ(
        serverRow(QStringLiteral("select resolved, accepted from xentry_conflict where conflict_id = 1")),
        (QJsonArray{QStringLiteral("Y"), QStringLiteral("Y")}));
    // The declined conflict is marked as resolved as well, so it is not asked about again as an
    // open one. The difference is that accepted stays null.
    EXPECT_EQ(
        serverRow(QStringLiteral("select resolved, accepted from xentry_conflict where conflict_id = 2")),
        (QJsonArray{QStringLiteral("Y"), QJsonValue()}));
    // The calls are picked by a part of their method's name, so the list holds what was reported
    // to the other side about either kind of conflict.
    QList<QJsonObject> resolves;
    for (const auto &r : server.requests(true))
        if (r.method.contains(QLatin1String("resolve_")))
            resolves << r.params.at(0).toObject();
    ASSERT_EQ(resolves.size(), 2);
    // The item goes back with its entity tag beside its id, quotation marks included, while the
    // job is named by its id alone.
    EXPECT_EQ(resolves.at(0), (QJsonObject{{QStringLiteral("item_id"), 501},
                                           {QStringLiteral("etag"), QStringLiteral("W/\"7\"")}}));
    EXPECT_EQ(resolves.at(1), (QJsonObject{{QStringLiteral("job_id"), QStringLiteral("J-0999")}}));
}

// The synchronisation calls the diagnostic system as every window does: not before its
// connection parameters are set, and a reply that carries the system's error object is a
// failure the user reads.
TEST_F(GlobalDataTest, DiagnosticSynchronisationWaitsForItsConnectionParameters)
{
    const auto granted = grantKissaForTheCase(QStringLiteral("workform_edit"));
    // No configureXentry comes before this start, and that is the whole difference from the
    // conflict test: the call below has the same arguments as the one that succeeds there.
    Tdata_mod &dm = start();
    QVariant reply;
    EXPECT_FALSE(dm.SyncWorkOrderWithXentry(reply, 1, QStringLiteral("R"), QStringLiteral("J-0999"), QString(),
                                            QString(), 0, false));
    const QString unset = dialogs.texts.join(u'|');
    EXPECT_TRUE(unset.contains(QStringLiteral("XENTRY felhasználó"))) << unset.toStdString();
    // A false result alone could also come from a failed call. The record of requests shows that
    // none was sent to the diagnostic system.
    for (const auto &r : server.requests(true))
        EXPECT_FALSE(r.method.startsWith(QLatin1String("MercedesXentryDmsInterface."))) << r.method.toStdString();
}

TEST_F(GlobalDataTest, DiagnosticSynchronisationShowsTheSystemsErrorObject)
{
    const auto granted = grantKissaForTheCase(QStringLiteral("workform_edit"));
    configureXentry();
    Tdata_mod &configured = start();
    QVariant reply;
    // The job J-0000 is what sets this call apart from the successful one, and the reply to it
    // carries the error object.
    EXPECT_FALSE(configured.SyncWorkOrderWithXentry(reply, 1, QStringLiteral("R"), QStringLiteral("J-0000"),
                                                    QString(), QString(), 0, false));
    // The messages are joined before the search, so it does not matter whether the error and the
    // advice stand in one message or in two.
    const QString shown = dialogs.texts.join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("WO-404: Work order not found"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Párosítsa újra a munkalapot."))) << shown.toStdString();
}

TEST_F(GlobalDataTest, RepairOrdersFromBookingsWithThePrefixStatus)
{
    Tdata_mod &dm = start();
    QList<int> opened;
    bool openResult = false;
    QList<int> prefixAsks;
    QString prefixAnswer;
    // The hooks take the place of the windows: one notes which repair order was to be opened, the
    // other answers the question for the prefix. Both refer to locals of this test.
    TNeighbourServices::OpenWorkOrderHook() = [&](QWidget *, int id) {
        opened << id;
        return openResult;
    };
    TNeighbourServices::RepairOrderPrefixChooserHook() = [&](int workType, bool) {
        prefixAsks << workType;
        return prefixAnswer;
    };
    // No prefix chosen: nothing reaches the server.
    server.requests(true);
    EXPECT_EQ(dm.GetPrefixWorkDefaults(3, 1, QString(), true, QString(), false, false), 0);
    // The work type of the call, 3, is passed on to the prefix chooser, which was asked once.
    EXPECT_EQ(prefixAsks, QList<int>{3});
    EXPECT_TRUE(methodsSinceLastLook().filter(QStringLiteral("read_inv_book")).isEmpty());

    // "MU" opens repair orders in status 1 (sent as 2); one that did not open is not kept.
    prefixAnswer = QStringLiteral("MU");
    // The result is 0 because the opening hook returned false. The repair order itself exists by
    // then: its id reached the hook, and its row is read from the table below.
    EXPECT_EQ(dm.GetPrefixWorkDefaults(3, 1, QStringLiteral("K-77"), true, QString(), false, false), 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(
        serverRow(
            QStringLiteral("select wkf_prefix, wkstat_id from workform where wkf_id = %1").arg(opened.first())),
        (QJsonArray{QStringLiteral("MU"), 2}));
    // A booking makes one repair order: the next ones are of other bookings.
    openResult = true;
    // The prefix is given as an argument this time, so the chooser stays out of it. The count of
    // questions remains 2, from the two calls above that passed none.
    const int id = dm.GetPrefixWorkDefaults(3, 101, QString(), true, QStringLiteral("MU"), false, false);
    EXPECT_EQ(id, opened.last());
    EXPECT_EQ(prefixAsks.size(), 2);
    // Without opening, the new repair order's id.
    const int notOpened =
        dm.GetPrefixWorkDefaults(3, 102, QString(), false, QStringLiteral("MU"), false, false);
    // A repair order that is not opened still returns its id, so here 0 would mean that none was
    // made.
    EXPECT_GT(notOpened, id);
    EXPECT_EQ(serverRow(QStringLiteral("select max(wkf_id) from workform")).at(0).toInt(), notOpened);
    // The repair orders are one table's: the older worksheet takes none of them.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from worksheet where wkf_id >= %1").arg(opened.first()))
                  .at(0)
                  .toInt(),
              0);
    // Three repair orders were made but two opened: the last call asked for none to be shown.
    EXPECT_EQ(opened.size(), 2);
    // The hooks are static and would outlive the locals they refer to, so they are emptied before
    // the test ends.
    TNeighbourServices::OpenWorkOrderHook() = {};
    TNeighbourServices::RepairOrderPrefixChooserHook() = {};
}

TEST_F(GlobalDataTest, UsersHoldingARight)
{
    Tdata_mod &dm = start();
    // Kiss Anna is a quick user; the administrator stands for the worker Rendszergazda.
    EXPECT_EQ(dm.GetUsersWithRight(QStringLiteral("PART_INF"), QStringLiteral("- ")),
              (QStringList{QStringLiteral("- Administrator"), QStringLiteral("- Kiss Anna(kissa)"),
                           QStringLiteral("- Nagy Béla")}));
    // The right is given in small letters here and in capitals above, and both find their holders.
    // With an empty prefix the names come without the leading dash.
    EXPECT_EQ(dm.GetUsersWithRight(QStringLiteral("customer_view"), QString()),
              (QStringList{QStringLiteral("Administrator"), QStringLiteral("Kiss Anna(kissa)"),
                           QStringLiteral("Nagy Béla")}));
    // A prohibition, a disabled user and a support login of the maker leave the list.
    serverSql(QStringLiteral(
        "insert into zsm_user_function_d (sm_user_id, sm_function_id) values (3, 'part_inf')"));
    // The prohibition added for user 3 takes Nagy Béla off the list, although what granted the
    // right before is untouched.
    EXPECT_EQ(dm.GetUsersWithRight(QStringLiteral("part_inf"), QString()),
              (QStringList{QStringLiteral("Administrator"), QStringLiteral("Kiss Anna(kissa)")}));
    serverSql(QStringLiteral("update users set username = 'anna@zentho.hu' where user_id = 2"));
    EXPECT_EQ(dm.GetUsersWithRight(QStringLiteral("part_inf"), QString()), QStringList{QStringLiteral("Administrator")});
    // The text is built so that, pasted into a query as it stands, its condition would hold for
    // every row. The empty result shows that it is compared as a plain name.
    const QString quote = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(dm.GetUsersWithRight(quote, QString()).isEmpty());
}

// Covers two things that share the vehicle's tax defaults: their reading for a vehicle class, and
// the price-list window, which has to hold a lock for as long as it is open and no longer.
TEST_F(GlobalDataTest, VehicleDefaultTaxesAndThePriceListUnderItsLock)
{
    Tdata_mod &dm = start();
    TVhcDefaultTaxDetails details;
    dm.GetVehicleDefaultTaxes(1, details);
    EXPECT_EQ(details.taxId, 1);
    EXPECT_EQ(details.regTaxId, 42);
    EXPECT_DOUBLE_EQ(details.taxRate, 27.0);
    EXPECT_EQ(details.vehicleClassName, QStringLiteral("Kishaszonjármű"));
    EXPECT_EQ(details.kshNumber, QStringLiteral("8708"));
    // The last call of the procedure is the one made just above, whatever the start-up may have
    // called before.
    const QJsonObject sent = procedureCalls(QStringLiteral("VHC_DEFAULT_TAX_DETAILS")).last();
    EXPECT_EQ(sent.value(QStringLiteral("pAGAZAT_ID")).toInt(), 4);
    EXPECT_EQ(sent.value(QStringLiteral("pVEHICLE_CLASS_ID")).toInt(), 1);

    // Without a brand the user is sent to choose one.
    dm.SetCurrentBrand(0, QString());
    // The lock and the window are left aside when no brand is chosen; the message is the one
    // visible effect.
    dm.OpenVehiclePriceListMaintenance();
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Kérem előbb válasszon márkát a főablakban!")});

    dm.SetCurrentBrand(1, QStringLiteral("FORD"));
    QVariantList pluginArgs;
    QJsonArray lockWhileOpen;
    bool fail = false;
    // The registered function stands in for the window. It runs while the price list counts as
    // open, which makes it the one place where the lock can be seen.
    TModuleOpeners::Register(
        QStringLiteral("ShowVehiclePriceListPlugin"), [&](QWidget *, const QVariantList &args) {
            pluginArgs = args;
            lockWhileOpen = serverRow(QStringLiteral("select table_name, record_id from lock_table"));
            if (fail)
                throw std::runtime_error("plug-in failed");
            return true;
        });
    dm.OpenVehiclePriceListMaintenance();
    EXPECT_EQ(pluginArgs, (QVariantList{dm.LocalityVersion(), true}));
    // The table's name is compared in capitals, so the letter case in which it was stored does not
    // matter.
    EXPECT_EQ(lockWhileOpen.at(0).toString().toUpper(), QStringLiteral("NCAR_BASIC_TYPE"));
    // The locked record is 1, the same number as the brand set above.
    EXPECT_EQ(lockWhileOpen.at(1).toVariant().toString(), QStringLiteral("1"));
    EXPECT_EQ(dm.VehicleDefaultVatId(0), 1);
    // Class 0 has a default of its own, 41, different from the 42 of class 1, which is also what
    // the details gave above.
    EXPECT_EQ(dm.VehicleDefaultRegTaxId(0), 41);
    EXPECT_EQ(dm.VehicleDefaultRegTaxId(1), 42);
    EXPECT_TRUE(serverRow(QStringLiteral("select 1 from lock_table")).isEmpty());
    // An error of the window still releases the lock.
    fail = true;
    // The error is not swallowed: the caller still gets the window's own exception, after the lock
    // has been released.
    EXPECT_THROW(dm.OpenVehiclePriceListMaintenance(), std::runtime_error);
    EXPECT_TRUE(serverRow(QStringLiteral("select 1 from lock_table")).isEmpty());
    // The registered function refers to locals of this test, so it is removed before they go.
    TModuleOpeners::Unregister(QStringLiteral("ShowVehiclePriceListPlugin"));
}

TEST_F(GlobalDataTest, SystemBrandFromTheMenu)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Messages of the login are dropped, so that the list at the end holds those of the menu
    // command alone.
    dialogs.texts.clear();
    const struct
    {
        // Just the last row makes a brand. An empty name that is confirmed and a full name that is
        // cancelled must both end without a brand and without a message.
        const char *typed;
        bool accept;
    } cases[] = {{"", true}, {"Suzuki", false}, {"Suzuki", true}};
    for (const auto &c : cases) {
        ModalAnswerer answer([&](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(input, nullptr);
            if (auto *edit = input->findChild<QLineEdit *>())
                QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(input, c.accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        dm.CreateSystemBrand();
        EXPECT_TRUE(answer.answered());
    }
    // One message for three rounds: the two that did nothing stayed silent.
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A Suzuki rendszermárka beállítva.")});
    // The name was typed as "Suzuki" but is stored in capitals. The count of 1 also shows that the
    // cancelled round left no row.
    EXPECT_EQ(
        serverRow(QStringLiteral("select count(*) from ncar_brand where brand = 'SUZUKI'")).at(0).toInt(), 1);
}

TEST_F(GlobalDataTest, ModuleQueriesRunOnTheServer)
{
    Tdata_mod &dm = start();
    TZRpcClientDBQuery *warranty = dm.q_verify_warranty_prepare();
    // The parameter has to be set before Open, which is what sends the query.
    warranty->ParamByName(QStringLiteral("pjob_id"))->value = 1;
    warranty->Open();
    // The fields below are read from the current row, so the test stops here unless there is
    // exactly one.
    ASSERT_EQ(warranty->RecordCount(), 1);
    // The job's repair order: its mileage and its warranty request number.
    const QJsonArray order = serverRow(QStringLiteral("select w.km_no, coalesce(w.guar_request, '') from job j join "
                                                      "workform w on w.wkf_id = j.wkf_id where j.job_id = 1"));
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(warranty->FieldByName(QStringLiteral("km_no"))->AsInteger(), order.at(0).toInt());
    // The field use_ows carries the request number of the repair order and not a yes or no. The
    // expected query turns a null into an empty text, because AsString gives an empty text for it
    // too.
    EXPECT_EQ(warranty->FieldByName(QStringLiteral("use_ows"))->AsString(), order.at(1).toString());
    warranty->Close();
    // For these two it is enough that the server accepts the query with its parameter. No rows are
    // expected or checked, and the query's name is printed if it fails.
    for (TZRpcClientDBQuery *layout : {dm.list_form(), dm.QryCimkek()}) {
        layout->ParamByName(QStringLiteral("pid"))->value = 1;
        EXPECT_NO_THROW(layout->Open()) << layout->Name.toStdString();
        layout->Close();
    }
}

} // namespace
