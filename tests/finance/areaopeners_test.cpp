// The finance windows as the other areas open them by their registered names, with the
// program's areas registered as at start: the sent payment reminders from the invoice
// search's "Felszólítás" for the invoice's partner and from the partner events' reminder
// row for that reminder alone, and the bank item from the partner events' bank row.
// Checked by what the windows show and what they asked the server.

#include "chooserfixture.h"
#include "controls/zgrid.h"
#include "crm/customerevents.h"
#include "finance/letters/sentreminders.h"
#include "finance/statements/bankitem.h"
#include "invoicing/search/billheadersearch.h"
#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

class AreaOpeners : public ChooserSessionTest
{
protected:
    // What the window showed: its number box, its partner box and its rows' texts.
    struct Shown
    {
        QString number, partner;
        QStringList rows;
    };

    static Shown read(Tertesit_frm *w)
    {
        Shown shown{w->Bizszam->text(), w->CE_partner->text(), {}};
        for (int r = 0; r < w->tvHeads->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w->tvHeads->ColumnCount(); ++c)
                cells << w->tvHeads->CellText(r, c);
            shown.rows << cells.join(u'|');
        }
        return shown;
    }

    // The partner events of one kind, the row of the document number focused; false when
    // the row is not listed.
    static bool focusEvent(Tcustomer_events_frm &w, int kind, const QString &number)
    {
        w.show();
        w.de_from->clear();
        for (int i = 0; i < w.dbc_eventtype->count(); ++i) {
            QListWidgetItem *item = w.dbc_eventtype->item(i);
            item->setCheckState(item->data(Qt::UserRole).toInt() == kind ? Qt::Checked : Qt::Unchecked);
        }
        for (int row = 0; row < w.Events().size(); ++row)
            if (w.Events().at(row).value(QStringLiteral("BIZSZAM")).toString() == number) {
                w.g_items->setCurrentCell(row, 0);
                return true;
            }
        return false;
    }

    // The reminder list statements that reached the server.
    QStringList reminderQueries()
    {
        QStringList out;
        for (const auto &request : takeSent()) {
            const QString text =
                QString::fromUtf8(QJsonDocument(request.params).toJson(QJsonDocument::Compact));
            if (text.contains(QStringLiteral("from ert_fej h")))
                out << text;
        }
        return out;
    }
};

TEST_F(AreaOpeners, TheInvoiceSearchsReminderButtonListsThePartnersSentReminders)
{
    RegisterProgramModules();
    const QString partner = dunakanyarId();
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                  "perform_date, currency_id, rate, inv_year, inv_serial, site_id, inv_value, tax_value, "
                  "curr_netto, curr_vat, to_pay, gross_value, inv_guid, order_no) values (97601, 1, 'KSZ', "
                  "%1, 'KSZ-2026/097601', '2026-12-01', '2026-12-01', 1, 1, 2026, 97601, 1, 1000, 0, 1000, "
                  "0, 1000, 1000, '{SDN-97601}', 'SDN-REMIND')")
                  .arg(partner));
    // The invoice is an item of the partner's reminder, not printed yet.
    serverSql(QStringLiteral("insert into ert_tet (id, ert_fej_id, bizszam, kintlevoseg, invoice_document_guid) "
                             "values (97601, 9301, 'KSZ-2026/097601', 1000, '{SDN-97601}')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_order_no, QStringLiteral("SDN-REMIND"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv->visualRect(w.tv->model()->index(0, 0)).center());
    takeSent();
    Shown shown;
    OnModal<Tertesit_frm> window([&](Tertesit_frm *s) {
        shown = read(s);
        QTest::mouseClick(s->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_demand_note, Qt::LeftButton);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown.number, QStringLiteral("KSZ-2026/097601"));
    EXPECT_TRUE(shown.partner.contains(QStringLiteral("Dunakanyar Flotta"))) << shown.partner.toStdString();
    // The partner's reminder of the demo, listed at once for that partner.
    ASSERT_EQ(shown.rows.size(), 1) << shown.rows.join(u'\n').toStdString();
    EXPECT_TRUE(shown.rows.first().contains(QStringLiteral("FF-2026/000017")))
        << shown.rows.first().toStdString();
    const QStringList queries = reminderQueries();
    ASSERT_EQ(queries.size(), 1);
    EXPECT_TRUE(queries.first().contains(QStringLiteral("h.cus_id = :pcus")))
        << queries.first().toStdString();
    EXPECT_FALSE(queries.first().contains(QStringLiteral("h.id = :pid"))) << queries.first().toStdString();
}

TEST_F(AreaOpeners, ThePartnerEventsReminderRowListsThatReminderAlone)
{
    RegisterProgramModules();
    // A second sent reminder of the partner, which the row's window must leave out.
    serverSql(
        QStringLiteral("insert into ert_fej (id, cus_id, bizszam, print, ugyint_id, felsz_tipus_id, site_id) "
                       "values (97602, %1, 'FF-2026/097602', '2026-11-25 09:00:00', 5, 1, 1)")
            .arg(dunakanyarId()));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tcustomer_events_frm w(dunakanyarId().toInt(), false);
    ASSERT_TRUE(focusEvent(w, 18, QStringLiteral("FF-2026/000017")));
    takeSent();
    Shown shown;
    OnModal<Tertesit_frm> window([&](Tertesit_frm *s) {
        shown = read(s);
        QTest::mouseClick(s->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.number.isEmpty()) << shown.number.toStdString();
    ASSERT_EQ(shown.rows.size(), 1) << shown.rows.join(u'\n').toStdString();
    EXPECT_TRUE(shown.rows.first().contains(QStringLiteral("FF-2026/000017")))
        << shown.rows.first().toStdString();
    const QStringList queries = reminderQueries();
    ASSERT_EQ(queries.size(), 1);
    EXPECT_TRUE(queries.first().contains(QStringLiteral("h.id = :pid"))) << queries.first().toStdString();
    EXPECT_TRUE(queries.first().contains(QStringLiteral("9301"))) << queries.first().toStdString();
}

TEST_F(AreaOpeners, ThePartnerEventsBankRowShowsTheBankItem)
{
    RegisterProgramModules();
    // The demo's bank row of the partner on a statement of the demo's bank account.
    serverSql(QStringLiteral(
        "update bank_document_item set bank_document_id = (select min(d.id) from bank_document d "
        "join bank_rogz b on b.bank_id = d.bank_account_id) where id = 9301"));
    const QString statement = serverValue(QStringLiteral("select d.document_number from bank_document d join "
                                                         "bank_document_item i on i.bank_document_id = d.id "
                                                         "where i.id = 9301"));
    ASSERT_NE(statement, QStringLiteral("<none>"));
    // Reading a booked bank item needs a bank right the demo's accountant lacks.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tcustomer_events_frm w(dunakanyarId().toInt(), false);
    ASSERT_TRUE(focusEvent(w, 8, QStringLiteral("BK-2026/000214")));
    QString document;
    OnModal<TbanktetForm> window([&](TbanktetForm *b) {
        document = b->panelDocument->text();
        b->reject();
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The booked item read from the server by the row's guid, with its statement.
    EXPECT_EQ(document, statement);
}

} // namespace
