// The terminal register over the reference server: the list with the computer's own
// terminal current and marked, deleted terminals on request and their restore with ".",
// the edit dialog's defaults and what its save sends, the one bank terminal, printers
// per document type and prefix, choosing, and the rights.

#include "registertestsupport.h"

#include "masterdata/registers/terminal.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/sessionrecords.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Works the terminal register and its edit dialog with simulated input and compares what they
// show, and what they save, with the terminal tables. openRegister hosts the actions on the list,
// and an OnModal handler nested in it hosts those in the edit dialog; each handler is set up
// before the input that opens its window. The recorded messages in dialogs accumulate over a test,
// so tests with several rounds count from a remembered size. Terminal 7, DEMO-PC, is the row
// edited in these tests, and terminal 8, PENZTAR-01, serves as the other one.
class TerminalTest : public RegisterTest
{
protected:
    // The computer the test runs on becomes a terminal (id 20) before the login.
    void addOwnTerminal()
    {
        // The values are used in the order computer, user, address, matching the columns. value()
        // gives an empty string where an entry is lacking, and the arg() call with three arguments
        // fills all places in one pass, so a percent sign in a name is not taken for a place.
        const QStringList me = qiro::masterdata::OwnTerminalIdentity();
        serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, user_name, ip_address) "
                                 "values (20, '%1', '%2', '%3')")
                      .arg(me.value(0), me.value(1), me.value(2)));
    }

    // Runs the action in the register and closes it if the action has not, since the modal call
    // would otherwise not return. The result tells whether the window opened at all; callers
    // assert it, because the locals their action fills would keep their initial values if it had
    // not.
    bool openRegister(const std::function<void(Tterminal_inst_frm *)> &action)
    {
        OnModal<Tterminal_inst_frm> user([&](Tterminal_inst_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        ShowTerminalRegister();
        return user.answered();
    }

    // The colour the grid paints the first cell of a row with.
    static QColor rowColor(Tterminal_inst_frm *w, int row)
    {
        // visualRect is in viewport coordinates, so the viewport is what gets grabbed. The pixel
        // lies 2 to the right of and 2 below the cell's corner, off its edge: for a cell at (0,
        // 20) it is (2, 22). The row has to be scrolled into view for this to hit it.
        const QRect cell = w->tv->visualRect(w->tv->model()->index(row, 0));
        return w->tv->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
    }
};

TEST_F(TerminalTest, ListsTerminalsWithTheOwnOneCurrentAndMarkedAndRestoresADeletedOne)
{
    addOwnTerminal();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString ownComputer = qiro::masterdata::OwnTerminalIdentity().value(0);
    QStringList computers, withDeleted, shownDeleted;
    QString currentComputer, modifyEnabledOnDeleted, restoreCaption;
    QColor own, other;
    ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
        computers = columnTexts(w, QStringLiteral("COMPUTER"));
        currentComputer = current(w, QStringLiteral("COMPUTER"));
        // The own row is also the current one, so the grid gives up the focus before the colours
        // are read.
        w->tv->clearFocus();
        const int ownRow = computers.indexOf(ownComputer);
        own = rowColor(w, ownRow);
        // Any row but the own one will do for comparison: row 1 if the own terminal is in row 0,
        // otherwise row 0. The computer's name decides where its row stands in the list.
        other = rowColor(w, ownRow == 0 ? 1 : 0);
        // Clicks near the left edge, where the box itself is. The default click position is the
        // middle of the widget, which may lie beyond the caption, where a check box does not
        // react.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(4, w->cbx_deleted_too->height() / 2));
        withDeleted = columnTexts(w, QStringLiteral("COMPUTER"));
        shownDeleted = columnTexts(w, QStringLiteral("DELETED"));
        w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("RAKTAR-OLD"));
        modifyEnabledOnDeleted = w->b_mod_rec->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        restoreCaption = w->b_del_rec->text();
        // The question that the key raises needs mrYes ready beforehand. The key acts on
        // RAKTAR-OLD, the row located above, whose deleted mark has to be null afterwards.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Period);
    }));
    QStringList expected{"DEMO-PC", "PENZTAR-01", ownComputer};
    // The computer's own name differs from machine to machine, so the expected list is sorted here
    // and not written out in order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(computers, expected);
    EXPECT_EQ(currentComputer, ownComputer);
    EXPECT_NE(own, other) << "the own terminal is marked";
    EXPECT_TRUE(withDeleted.contains(QStringLiteral("RAKTAR-OLD")));
    EXPECT_TRUE(shownDeleted.contains(QStringLiteral("y")));
    EXPECT_EQ(modifyEnabledOnDeleted, QStringLiteral("disabled"));
    EXPECT_EQ(restoreCaption, QStringLiteral("Visszaállít"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Restoring deleted record - are you sure?")});
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(deleted, '-') from terminal where terminal_id = 9")),
              QStringList{QStringLiteral("-")});
}

// Reads the fields first and edits afterwards, so the values compared below are those the dialog
// opened with. Only the memo, Sunday and the use of the pad are changed; the other saved columns
// have to match what the dialog showed.
TEST_F(TerminalTest, TheDialogShowsTheDefaultsAndSavesWhatItShows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString computer, weekendsShown, firstDay, start, end;
    int timescale = 0, dimX = 0;
    bool signGroupEnabled = true;
    ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
        w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("DEMO-PC"));
        OnModal<Tterminal_inst_insupd_frm> edit([&](Tterminal_inst_insupd_frm *d) {
            computer = d->e_computer->text();
            weekendsShown = d->Weekends();
            firstDay = QString::number(d->cb_firstdayofweek->currentIndex());
            start = d->te_starttime->time().toString(QStringLiteral("HH:mm"));
            end = d->te_endtime->time().toString(QStringLiteral("HH:mm"));
            timescale = d->se_timescale->value();
            dimX = d->se_dim_x->value();
            signGroupEnabled = d->gb_sign_settings->isEnabled();
            d->m_memo->setFocus();
            // Ctrl+End puts the cursor behind the existing text, so the typed characters are
            // appended: Recepció becomes Recepció 2.
            QTest::keyClick(d->m_memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(d->m_memo, QStringLiteral(" 2"));
            // A field on a hidden page cannot take the focus, so its page is brought to the front
            // first. parentWidget() has to be the page itself: setCurrentWidget does not switch
            // for a widget that is not a page of the tab widget, such as a group box between the
            // two.
            d->pc_main->setCurrentWidget(d->cb_day[0]->parentWidget());
            d->cb_day[6]->setFocus();
            QTest::keyClick(d->cb_day[6], Qt::Key_Space); // Sunday becomes a working day
            d->pc_main->setCurrentWidget(d->cbDIGIT_SIGN_TOOL_USAGE_ENABLED->parentWidget());
            d->cbDIGIT_SIGN_TOOL_USAGE_ENABLED->setFocus();
            QTest::keyClick(d->cbDIGIT_SIGN_TOOL_USAGE_ENABLED, Qt::Key_Space);
            qiro::test::click(d->btn_Ok);
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(edit.answered());
    }));
    EXPECT_EQ(computer, QStringLiteral("DEMO-PC"));
    EXPECT_EQ(weekendsShown, QStringLiteral("YYYYYYN"));
    EXPECT_EQ(firstDay, QStringLiteral("1"));
    EXPECT_EQ(start, QStringLiteral("08:00"));
    EXPECT_EQ(end, QStringLiteral("17:00"));
    EXPECT_EQ(timescale, 30);
    EXPECT_EQ(dimX, 300);
    EXPECT_FALSE(signGroupEnabled) << "the pad is not in use";
    // The days are one letter each with Sunday last, so ticking cb_day[6] turns YYYYYYN into
    // YYYYYYY. The two colours and the width 300 were not edited and are saved all the same, while
    // the untouched bank terminal stays null.
    EXPECT_EQ(serverValues(QStringLiteral("select terminal_memo || '|' || calendar_weekends || '|' || "
                                          "worktime_all_color || '|' || inworkcolor || '|' || "
                                          "digit_sign_tool_usage_enabled || '|' || digit_sign_tool_dim_x || '|' || "
                                          "nvl(bank_terminal_installed, '-') from terminal where terminal_id = 7")),
              QStringList{QStringLiteral("Recepció 2|YYYYYYY|13820390|11468718|y|300|-")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(TerminalTest, AServiceTypeIsChosenFromTheServiceTypeRegisterAndLinkedToTheTerminal)
{
    const QString type = serverValue(QStringLiteral("select max(service_type_id) from zcfm_service_type where "
                                                    "deleted is null"));
    ASSERT_FALSE(type.isEmpty());
    // Runs before the test, so that a link already there cannot pass for the new one, and again at
    // the end.
    const auto unlink = [this, &type] {
        serverSql(QStringLiteral("delete from terminal_zcfm_service where terminal_id = 7 and service_type_id = %1")
                      .arg(type));
    };
    unlink();
    // The guard also runs when an assertion leaves the test early. It is declared after type,
    // which the lambda holds by reference, and is therefore destroyed before it.
    const auto cleanup = qScopeGuard(unlink);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<int> asked;
    // Stands in for the service type register: it notes the id it is called with, fills in a
    // description and returns the type read above. The expected list with a single 0 shows one
    // call with no type chosen beforehand.
    TSlotOverride chooser(TNeighbourServices::ChooseZcfmServiceTypeSlot(), [&](int id, QString &description) {
        asked << id;
        description = QStringLiteral("Szerviz");
        return type.toInt();
    });
    ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
        w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("DEMO-PC"));
        OnModal<Tterminal_inst_insupd_frm> edit([&](Tterminal_inst_insupd_frm *d) {
            d->pc_main->setCurrentWidget(d->ts_zcfm);
            qiro::test::click(d->b_zcfm_new);
            // Leaves without Ok on purpose: the link is expected in the table all the same, so
            // adding a service type does not depend on saving the dialog.
            d->reject();
        });
        qiro::test::click(w->b_mod_rec);
        ASSERT_TRUE(edit.answered());
    }));
    EXPECT_EQ(asked, QList<int>{0});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from terminal_zcfm_service where terminal_id = 7 and "
                                         "service_type_id = %1")
                              .arg(type)),
              QStringLiteral("1"));
}

TEST_F(TerminalTest, OnlyOneBankTerminalUnlessTheSystemAllowsSeveral)
{
    // The order of the rounds matters. The parameter inserted in the second round is not taken out
    // again, so the round that expects a refusal has to come first; it also leaves terminal 7
    // without a bank terminal for the next one.
    for (bool several : {false, true}) {
        SCOPED_TRACE(several ? "several allowed" : "one allowed");
        if (several)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) "
                                     "values (9901, 100, 'bank_interface_not_only_one', 'F', 'y')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dialogs.setDefaultAnswer(mrOk);
        // The messages of the first round are still in the list during the second, so each round
        // looks only at what was added after this point.
        const int before = dialogs.messages().size();
        bool stillTicked = true, stayedOpen = false;
        ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
            w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("DEMO-PC"));
            OnModal<Tterminal_inst_insupd_frm> edit([&](Tterminal_inst_insupd_frm *d) {
                d->m_memo->setPlainText(QStringLiteral("Pénztár mellett"));
                d->cb_bank_terminal->setFocus();
                QTest::keyClick(d->cb_bank_terminal, Qt::Key_Space);
                qiro::test::click(d->btn_Ok);
                // In the refused case the dialog has unticked the box itself, which is why the
                // second Ok goes through without another message and saves the memo with no bank
                // terminal. When several are allowed, the first Ok closes the dialog and the
                // second is skipped.
                stillTicked = d->cb_bank_terminal->isChecked();
                // Refused: the other edits are still there and the next Ok saves them.
                stayedOpen = d->isVisible();
                if (stayedOpen)
                    qiro::test::click(d->btn_Ok);
            });
            qiro::test::click(w->b_mod_rec);
        }));
        const QStringList shown = dialogs.messages().mid(before);
        if (several) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_EQ(serverValues(QStringLiteral("select bank_terminal_installed from terminal where terminal_id = 7")),
                      QStringList{QStringLiteral("y")});
        } else {
            // The message names the terminal that already has the bank terminal, and the text is
            // compared exactly, with both spaces before the name.
            EXPECT_EQ(shown, QStringList{QStringLiteral("Már van ilyan  PENZTAR-01")});
            EXPECT_FALSE(stillTicked);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(serverValues(QStringLiteral("select terminal_memo from terminal where terminal_id = 7")),
                      QStringList{QStringLiteral("Pénztár mellett")});
            EXPECT_EQ(serverValues(QStringLiteral("select nvl(bank_terminal_installed, '-') from terminal "
                                                  "where terminal_id = 7")),
                      QStringList{QStringLiteral("-")});
        }
    }
}

TEST_F(TerminalTest, PrintersPerDocumentTypeAndPrefix)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList prefixesOffered, assigned;
    ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
        w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("DEMO-PC"));
        OnModal<Tterminal_inst_insupd_frm> edit([&](Tterminal_inst_insupd_frm *d) {
            d->pc_main->setCurrentWidget(d->grid_biztipus->parentWidget());
            // Számla: the prefixes of its group, the one assignment without a prefix.
            d->tv_biztipus->setFocus();
            // Moves down with the key until the focused row is the wanted type. r only counts the
            // key presses, so the loop ends after RowCount() of them even if the type is not in
            // the list.
            for (int r = 0; r < d->tv_biztipus->RowCount() &&
                            d->tv_biztipus->CellText(d->tv_biztipus->FocusedRowIndex(), 0) != QLatin1String("Számla");
                 ++r)
                pressKey(d->tv_biztipus, Qt::Key_Down);
            qiro::test::click(d->b_printer_new);
            for (int i = 0; i < d->cb_prefix->count(); ++i)
                prefixesOffered << d->cb_prefix->itemText(i);
            // No prefix again: refused, the assignment exists.
            d->cb_printer->setCurrentIndex(d->cb_printer->findText(QStringLiteral("Recepcio_HP_LaserJet")));
            // Index 0 is the empty entry, so this asks for a second printer without a prefix.
            // After the refusal the printer is still chosen and the entry still open: changing the
            // prefix to SZ and pressing Ok again is enough.
            d->cb_prefix->setCurrentIndex(0);
            qiro::test::click(d->b_printer_ok);
            d->cb_prefix->setCurrentIndex(d->cb_prefix->findText(QStringLiteral("SZ")));
            qiro::test::click(d->b_printer_ok);
            for (int r = 0; r < d->tv_printer->RowCount(); ++r)
                assigned << d->tv_printer->CellText(r, 0) + QLatin1Char('=') + d->tv_printer->CellText(r, 1);
            // The dialog is left without saving, yet two rows are expected in terminal_printer: an
            // assignment is written by its own Ok button and not by the dialog's.
            d->reject();
        });
        // The handler has run to its end when this click returns, so the lists it filled can be
        // compared after the register closes.
        qiro::test::click(w->b_mod_rec);
    }));
    // The prefixes of the invoice type's group; the one assignment has no prefix.
    EXPECT_EQ(prefixesOffered, QStringList{QString()} + serverValues(QStringLiteral(
                                                            "select prefix_value from prefix p, prefix_group g "
                                                            "where g.bizt_id = 3 and p.prefix_group_id = "
                                                            "g.prefix_group_id order by prefix_value")));
    EXPECT_TRUE(prefixesOffered.contains(QStringLiteral("SZ")));
    EXPECT_EQ(dialogs.messages().size(), 1) << "a second printer without a prefix";
    EXPECT_EQ(assigned, (QStringList{"=Szamla_Epson_FX", "SZ=Recepcio_HP_LaserJet"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from terminal_printer where terminal_id = 7")),
              QStringList{QStringLiteral("2")});
}

TEST_F(TerminalTest, ChoosingByEnterAndNothingWithoutTheRights)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tterminal_inst_frm> chooser([](Tterminal_inst_frm *w) {
        w->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("PENZTAR-01"));
        pressKey(w->tv, Qt::Key_Return);
    });
    // The three outcomes differ: Enter gives the id of the chosen row, 8; leaving the list gives
    // back the id passed in, 7; a user without the rights gets 0. A caller therefore cannot tell a
    // cancelled choice from choosing the same terminal again.
    EXPECT_EQ(ChooseTerminal(7), 8);
    OnModal<Tterminal_inst_frm> cancel([](Tterminal_inst_frm *w) { w->reject(); });
    EXPECT_EQ(ChooseTerminal(7), 7);

    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int before = dialogs.messages().size();
    EXPECT_EQ(ChooseTerminal(7), 0);
    ShowTerminalRegister();
    // Two calls with two messages each make four. No window opens for this user, so neither call
    // needs a handler to close one.
    EXPECT_EQ(dialogs.messages().size() - before, 4) << "both rights named, twice";
}

} // namespace

namespace {

// Saving the computer's own terminal gives the session the terminal's new card-reader
// settings and sets the serial port up again with them; another terminal's save leaves
// the session's as they were.
TEST_F(TerminalTest, SavingTheOwnTerminalSetsTheSessionsCardReaderPortUpAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    // The whole test rests on this: if the session belonged to another terminal, saving DEMO-PC
    // would be a save of someone else's settings and the checks below would mean nothing.
    ASSERT_EQ(dm->TerminalRecord().terminal_id, 7); // the session's computer, DEMO-PC
    // Both saves differ only in the computer and the port name, so the port name tells whose
    // settings the session holds. The assertions inside return from their lambda only; the
    // comparisons after the call still run.
    const auto save = [&](const QString &computer, const QString &port) {
        ASSERT_TRUE(openRegister([&](Tterminal_inst_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("COMPUTER"), computer));
            OnModal<Tterminal_inst_insupd_frm> edit([&](Tterminal_inst_insupd_frm *d) {
                d->cb_pcomm_port->setEditText(port);
                d->e_baudrate->setText(QStringLiteral("9600"));
                d->e_rf_id_total_length->setText(QStringLiteral("8"));
                d->e_rf_id_data_position->setText(QStringLiteral("3"));
                d->e_rf_id_length->setText(QStringLiteral("4"));
                qiro::test::click(d->btn_Ok);
            });
            pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
            ASSERT_TRUE(edit.answered());
        }));
    };
    save(QStringLiteral("DEMO-PC"), QStringLiteral("/dev/ttyQiroReader"));
    EXPECT_EQ(dm->TerminalRecord().rfid_pcomm_port, QStringLiteral("/dev/ttyQiroReader"));
    EXPECT_EQ(dm->TerminalRecord().rfid_total_length, 8);
    EXPECT_EQ(dm->ComPortName(), QStringLiteral("/dev/ttyQiroReader"));
    // The expected value goes through the same conversion as the typed 9600, because the port
    // keeps its speed in the form BaudRateOf gives.
    EXPECT_EQ(dm->ComPortBaudRate(), Tdata_mod::BaudRateOf(9600));
    // The different port name is what makes this check work: had the session taken over the other
    // terminal's settings, ComPortName() would no longer give the reader saved first.
    save(QStringLiteral("PENZTAR-01"), QStringLiteral("/dev/ttyQiroOther"));
    EXPECT_EQ(dm->ComPortName(), QStringLiteral("/dev/ttyQiroReader"));
}

} // namespace
