// The sent payment reminders window as the other areas open it by its registered name,
// with the program's areas registered as at start: the invoice search's "Felszólítás" for
// the invoice's partner, and the payment reminder row of the partner events for that
// reminder alone. Checked by what the window lists and what it asked the server.

#include "chooserfixture.h"
#include "controls/zgrid.h"
#include "crm/customerevents.h"
#include "finance/letters/sentreminders.h"
#include "invoicing/search/billheadersearch.h"
#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

// Both tests follow one path: seed and log in, find the record in the opening area, drop the
// requests sent so far, press the button, read the modal window while it is up, then check the
// statement it sent.
class SentDemandNotesOpeners : public ChooserSessionTest
{
protected:
    // What the window showed: its number box, its partner box and its rows' texts.
    struct Shown
    {
        QString number, partner;
        QStringList rows;
    };

    // Copies the texts into plain strings, because the window is closed inside the same handler
    // and the checks run after that.
    static Shown read(Tertesit_frm *w)
    {
        Shown shown{w->Bizszam->text(), w->CE_partner->text(), {}};
        // Each row becomes one string with its cells joined by "|", so a check can look for a
        // number without knowing its column.
        for (int r = 0; r < w->tvHeads->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w->tvHeads->ColumnCount(); ++c)
                cells << w->tvHeads->CellText(r, c);
            shown.rows << cells.join(u'|');
        }
        return shown;
    }

    // The reminder list statements that reached the server.
    QStringList reminderQueries()
    {
        // The whole parameter set of a request is turned into JSON text, so the statement and its
        // bound values can be searched in one string. The requests are taken from the record here,
        // so call this once after a button press and keep the result.
        QStringList out;
        for (const auto &request : takeSent()) {
            const QString text =
                QString::fromUtf8(QJsonDocument(request.params).toJson(QJsonDocument::Compact));
            // The match includes the alias h and the exact spacing. A list statement written
            // differently would not be counted, and the size checks in the tests would fail.
            if (text.contains(QStringLiteral("from ert_fej h")))
                out << text;
        }
        return out;
    }
};

TEST_F(SentDemandNotesOpeners, TheInvoiceSearchsReminderButtonListsThePartnersSentReminders)
{
    RegisterProgramModules();
    const QString partner = dunakanyarId();
    // The order number is what the search below filters on, and the filing number is the text
    // later expected in the number box.
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                  "perform_date, currency_id, rate, inv_year, inv_serial, site_id, inv_value, tax_value, "
                  "curr_netto, curr_vat, to_pay, gross_value, inv_guid, order_no) values (97601, 1, 'KSZ', "
                  "%1, 'KSZ-2026/097601', '2026-12-01', '2026-12-01', 1, 1, 2026, 97601, 1, 1000, 0, 1000, "
                  "0, 1000, 1000, '{SDN-97601}', 'SDN-REMIND')")
                  .arg(partner));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_order_no, QStringLiteral("SDN-REMIND"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // Exactly one hit is needed, since the click goes to row 0 and the button works from that
    // invoice.
    ASSERT_EQ(w.tv->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
    // Item views take mouse events on their viewport, and visualRect() gives viewport coordinates,
    // so the click has to go there.
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv->visualRect(w.tv->model()->index(0, 0)).center());
    // Drops the requests of login and search, leaving those caused by the button.
    takeSent();
    Shown shown;
    // The handler must be in place before the click, because it is what reads and closes the modal
    // window.
    OnModal<Tertesit_frm> window([&](Tertesit_frm *s) {
        shown = read(s);
        QTest::mouseClick(s->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_demand_note, Qt::LeftButton);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The box carries the invoice's number, yet the row found below has a reminder number, so the
    // box text did not narrow the list.
    EXPECT_EQ(shown.number, QStringLiteral("KSZ-2026/097601"));
    EXPECT_TRUE(shown.partner.contains(QStringLiteral("Dunakanyar Flotta"))) << shown.partner.toStdString();
    // The partner's reminder of the demo, listed at once for that partner.
    ASSERT_EQ(shown.rows.size(), 1) << shown.rows.join(u'\n').toStdString();
    EXPECT_TRUE(shown.rows.first().contains(QStringLiteral("FF-2026/000017")))
        << shown.rows.first().toStdString();
    const QStringList queries = reminderQueries();
    // One statement means the window listed once, already filtered, and not first with everything.
    ASSERT_EQ(queries.size(), 1);
    EXPECT_TRUE(queries.first().contains(QStringLiteral("h.cus_id = :pcus")))
        << queries.first().toStdString();
    EXPECT_FALSE(queries.first().contains(QStringLiteral("h.id = :pid"))) << queries.first().toStdString();
}

TEST_F(SentDemandNotesOpeners, ThePartnerEventsReminderRowListsThatReminderAlone)
{
    RegisterProgramModules();
    // A second sent reminder of the partner, which the row's window must leave out.
    serverSql(
        QStringLiteral("insert into ert_fej (id, cus_id, bizszam, print, ugyint_id, felsz_tipus_id, site_id) "
                       "values (97602, %1, 'FF-2026/097602', '2026-11-25 09:00:00', 5, 1, 1)")
            .arg(dunakanyarId()));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tcustomer_events_frm w(dunakanyarId().toInt(), false);
    w.show();
    // The from-date is emptied so that finding the reminder does not depend on the period the
    // window starts with.
    w.de_from->clear();
    for (int i = 0; i < w.dbc_eventtype->count(); ++i) {
        QListWidgetItem *item = w.dbc_eventtype->item(i);
        // The type is matched by its stored value, not by caption or position, and every other
        // type is unticked.
        item->setCheckState(item->data(Qt::UserRole).toInt() == 18 ? Qt::Checked : Qt::Unchecked);
    }
    int row = 0;
    while (row < w.Events().size() &&
           w.Events().at(row).value(QStringLiteral("BIZSZAM")).toString() != QStringLiteral("FF-2026/000017"))
        ++row;
    // If the reminder is missing, the scan ends with row equal to the size, and this stops the
    // test before a wrong row is selected.
    ASSERT_LT(row, w.Events().size());
    // The index in Events() is used as the grid row, so both must keep the same order.
    w.g_items->setCurrentCell(row, 0);
    takeSent();
    Shown shown;
    OnModal<Tertesit_frm> window([&](Tertesit_frm *s) {
        shown = read(s);
        QTest::mouseClick(s->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The reminder is picked by its id, so no number is filled in.
    EXPECT_TRUE(shown.number.isEmpty()) << shown.number.toStdString();
    // The partner has at least two reminders here, so a filter by partner alone would list more
    // than one row.
    ASSERT_EQ(shown.rows.size(), 1) << shown.rows.join(u'\n').toStdString();
    EXPECT_TRUE(shown.rows.first().contains(QStringLiteral("FF-2026/000017")))
        << shown.rows.first().toStdString();
    const QStringList queries = reminderQueries();
    ASSERT_EQ(queries.size(), 1);
    EXPECT_TRUE(queries.first().contains(QStringLiteral("h.id = :pid"))) << queries.first().toStdString();
    // The bound id is visible because the parameters are part of the searched text.
    EXPECT_TRUE(queries.first().contains(QStringLiteral("9301"))) << queries.first().toStdString();
}

} // namespace
