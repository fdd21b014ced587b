// The partner history against the reference server: the header with the turnover of
// the chosen invoice kinds, the event list by kind and period, and a task row opened
// in the task calendar; the kind marker and the satisfaction text by table.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "crm/customerevents.h"
#include "crm/docketingform.h"
#include "crm/taskcalendar.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// The window tests share these two helpers: one reads the list back as plain kind numbers, the
// other drives the kind filter through the widget a person would use. The marker, satisfaction and
// opener tests further down call free functions without a window, so they use TEST instead of this
// fixture.
class CustomerEvents : public CrmServerSuite
{
protected:
    // Gives one entry per listed row, in list order and with duplicates kept. count(16) is
    // therefore the number of task rows, and comparing the result with QList<int>(n, kind) checks
    // two things at once: that there are n rows and that no other kind slipped in. An empty list
    // gives an empty result.
    static QList<int> kindsOf(const Tcustomer_events_frm &w)
    {
        QList<int> kinds;
        for (const QVariantMap &row : w.Events())
            kinds << row.value(QStringLiteral("TYPE")).toInt();
        return kinds;
    }
    // Sets every item, so it unticks what was on as well as ticking what is wanted; an empty list
    // therefore clears the filter. The kind number is read from the item's UserRole data, not from
    // its position or text. Callers read Events() right afterwards without a refresh call, so they
    // depend on the window following the ticks by itself.
    static void tickOnly(Tcustomer_events_frm &w, const QList<int> &kinds)
    {
        for (int i = 0; i < w.dbc_eventtype->count(); ++i) {
            QListWidgetItem *item = w.dbc_eventtype->item(i);
            item->setCheckState(kinds.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
        }
    }
};

} // namespace

TEST(CustomerEventsText, KindMarkerAndSatisfaction)
{
    // Each number stands between a space and a comma, the first and last included. A search for "
    // 1," in " 1, 15," thus finds the 1 and cannot hit the start of 15. With no kinds the marker
    // is an empty string, without a stray space or comma.
    EXPECT_EQ(CustomerEventTypeMarker({1, 15}), QStringLiteral(" 1, 15,"));
    EXPECT_EQ(CustomerEventTypeMarker({}), QString());
    // The expected text is put together from the same text ids and fallbacks through GetLangText,
    // so the comparison does not depend on the language loaded when the test runs.
    const QString head = GetLangText(1000976, QStringLiteral("Visszahívás dátuma")) + QStringLiteral(" 03.05.2026 -> ") +
                         GetLangText(1000969, QStringLiteral("Ügyfél elégedett")) + QStringLiteral(" : ");
    // The first character of the stored value selects the answer and the rest is the date:
    // "y03.05.2026" becomes the date in the head plus the Yes text, "n" gives the No answer text
    // and a blank gives No. A letter outside these three leaves the value as it is, and an empty
    // value stays empty without a head.
    struct Case
    {
        QString stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("y03.05.2026"), head + GetLangText(1007100, QStringLiteral("Yes"))},
        {QStringLiteral("n03.05.2026"), head + GetLangText(2205796, QStringLiteral("No answer"))},
        {QStringLiteral(" 03.05.2026"), head + GetLangText(1007101, QStringLiteral("No"))},
        {QStringLiteral("x03.05.2026"), QStringLiteral("x03.05.2026")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CustomerSatisfactionText(c.stored), c.shown) << c.stored.toStdString();
}

TEST(CustomerEventsView, EveryKindGoesThroughTheOpenerOfItsArea)
{
    // The defaults describe an outgoing document of the own site, because "B" is also the own site
    // passed to the opener below. VSITE_CODE is deliberately different from SITE_CODE, so the
    // expected arguments reveal which of the two columns an opener receives: the cash and demand
    // note cases expect "V".
    auto row = [](int type, const QVariant &id, const QString &site = QStringLiteral("B"), int inout = 2) {
        return QVariantMap{{QStringLiteral("TYPE"), type},
                           {QStringLiteral("ID"), id},
                           {QStringLiteral("SITE_CODE"), site},
                           {QStringLiteral("VSITE_CODE"), QStringLiteral("V")},
                           {QStringLiteral("GUID"), QStringLiteral("A1B2")},
                           {QStringLiteral("INOUT_TYPE"), inout}};
    };
    // The long argument list of the repair history, with the order's id at index 9 and a marker at
    // index 10. The marker is "I" for the row of site "K" as well as for the row of site "I", so
    // it is not a copy of the row's site code.
    const QVariantList oldOrder{0, QString(), QString(), QString(), QString(), 0, 0, 0, 0, 77, QStringLiteral("I"), true};
    // Some kinds appear twice because a second column decides. Kind 4 with site "K" differs from
    // the own "B", so its flag is true, while kind 1 with "B" gets false. Kind 13 opens a stock
    // move when INOUT_TYPE is 1 and a shipment when it is 2. Kind 14 opens the work form for the
    // own site and the repair history otherwise. Ids reach most openers as numbers, but kind 7
    // keeps its text, so "0015" does not lose its zeros.
    struct Case
    {
        QVariantMap row;
        const char *opener;
        QVariantList args;
        const char *area;
    } cases[] = {
        {row(1, QStringLiteral("12")), "ShowSellForm", {12, false}, "invoicing"},
        {row(4, QStringLiteral("12"), QStringLiteral("K")), "ShowSellForm", {12, true}, "invoicing"},
        {row(5, QStringLiteral("13")), "OpenSupplierInvoice", {13}, "finance"},
        {row(6, QStringLiteral("14")), "OpenTenderVoucher", {0, 0, false, QString(), 14}, "parts"},
        {row(7, QStringLiteral("0015")), "ShowNcarBidById", {QStringLiteral("0015")}, "vehicles"},
        {row(8, QStringLiteral("16")), "ShowBankItemEditor", {QStringLiteral("A1B2")}, "finance"},
        {row(9, QStringLiteral("17")),
         "ShowCashVoucher",
         {QStringLiteral("A1B2"), QStringLiteral("V")},
         "cash"},
        {row(10, QStringLiteral("18")), "ShowInternalVoucher", {18}, "invoicing"},
        {row(11, QStringLiteral("19")), "ShowInternalVoucher", {19}, "invoicing"},
        {row(12, QStringLiteral("20")), "OpenBuyerOrderVoucher", {20}, "parts"},
        {row(13, QStringLiteral("21"), QStringLiteral("B"), 1), "ViewMoveVoucher", {21}, "stock"},
        {row(13, QStringLiteral("22")), "OpenShipmentVoucher", {22}, "parts"},
        {row(14, QStringLiteral("23")), "OpenWorkform", {23}, "workshop"},
        {row(14, QStringLiteral("77"), QStringLiteral("K")), "ShowRepairHistory", oldOrder, "workshop"},
        {row(14, QStringLiteral("77"), QStringLiteral("I")), "ShowRepairHistory", oldOrder, "workshop"},
        {row(18, QStringLiteral("24")),
         "ShowSentDemandNotes",
         {0, QString(), QString(), QStringLiteral("V"), QString(), 24},
         "finance"},
    };
    for (const auto &c : cases) {
        // The second argument is the own site's code. The choice is made from the row and this
        // code alone, so the whole table can be checked without a login or a window.
        const TMenuCall call = CustomerEventOpener(c.row, QStringLiteral("B"));
        const std::string what = c.row.value(QStringLiteral("TYPE")).toString().toStdString();
        EXPECT_EQ(call.name, QLatin1String(c.opener)) << what;
        EXPECT_EQ(call.args, c.args) << what;
        EXPECT_EQ(call.area, QLatin1String(c.area)) << what;
    }
    // Tasks and filings open in this area's own windows; unknown kinds open nothing.
    for (int type : {15, 16, 17, 0, 19})
        EXPECT_TRUE(CustomerEventOpener(row(type, QStringLiteral("1")), QStringLiteral("B")).name.isEmpty()) << type;
}

TEST_F(CustomerEvents, AnInvoiceOpensThroughTheRegistryOrSaysItIsNotAvailable)
{
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    // The history starts with a lower date, which could leave the partner without invoices of the
    // wanted kind. Clearing it makes the list independent of the day the test runs.
    w.de_from->clear();
    tickOnly(w, {2});
    ASSERT_FALSE(w.Events().isEmpty());
    // The view button works on the grid's current row. Row r of the grid is the entry r of
    // Events(), and the tests rely on this pairing whenever they select a row and compare what was
    // opened.
    w.g_items->setCurrentCell(0, 0);
    const QVariantMap first = w.Events().first();
    // The invoicing area is not part of this program: the registry says so.
    TModuleOpeners::Unregister(QStringLiteral("ShowSellForm"));
    // The recorded messages are emptied before each click, so that the comparison covers the
    // message of this click and nothing left from earlier steps.
    dialogs.texts.clear();
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{TModuleOpeners::NotAvailableText({QStringLiteral("invoicing")})});
    // Registered, the invoice opens there, told whether it is another site's.
    QVariantList opened;
    // The lambda keeps a reference to the local variable above, so the opener has to leave the
    // registry before this test returns. Otherwise a later test opening an invoice would write
    // into a variable that no longer exists.
    TModuleOpeners::Register(QStringLiteral("ShowSellForm"), [&opened](QWidget *, const QVariantList &args) {
        opened = args;
        return true;
    });
    dialogs.texts.clear();
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    TModuleOpeners::Unregister(QStringLiteral("ShowSellForm"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // The coalesce turns an invoice without a site into an empty code instead of a null. Such an
    // invoice then compares unequal to a non-empty own code, and the flag handed to the opener is
    // expected to be true, as for any other site's invoice.
    const QString site = serverRow(QStringLiteral("select coalesce(get_site_code(site_id), '') from invoice where inv_id = %1")
                                       .arg(first.value(QStringLiteral("ID")).toInt()))
                             .at(0)
                             .toString();
    EXPECT_EQ(first.value(QStringLiteral("SITE_CODE")).toString(), site);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toInt(), first.value(QStringLiteral("ID")).toInt());
    EXPECT_EQ(opened.at(1).toBool(), site != Tdata_mod::Instance()->OwnSiteData().code);
}

TEST_F(CustomerEvents, HeaderTurnoverFollowsTheInvoiceKinds)
{
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    EXPECT_EQ(w.l_name->text(), QStringLiteral("Dunakanyar Flotta Kft."));
    // The invoice type ids behind all six boxes together. Parts sales are id 1, which is why the
    // count is compared with type 1 alone once the other five boxes are off.
    const QString all = QStringLiteral("8, 9, 10, 1, 2, 7");
    auto count = [](const QString &types) {
        return serverRow(
                   QStringLiteral("select count(*) from invoice where cus_id = %1 and inv_type_id in (%2)")
                       .arg(dunakanyarId())
                       .arg(types))
            .at(0)
            .toInt();
    };
    // A label without a number also converts to 0, so the comparison that follows means something
    // only if the partner really has invoices. The assertion stops the test when the demo data has
    // none.
    ASSERT_GT(count(all), 0);
    EXPECT_EQ(w.l_db_full->text().toInt(), count(all));
    // Parts only.
    for (QCheckBox *box : {w.chk_newcar, w.chk_usedcar, w.chk_rental, w.chk_service, w.chk_other})
        box->click();
    EXPECT_EQ(w.l_db_full->text().toInt(), count(QStringLiteral("1")));
    // None: nothing counts.
    w.chk_parts->click();
    // Compared as text, not as a number: an empty label would convert to 0 too, and the window is
    // meant to show the digit.
    EXPECT_EQ(w.l_db_full->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.l_complaint->isVisible());
}

TEST_F(CustomerEvents, TheListHoldsTheChosenKindsOfThePeriodAndOpensATask)
{
    // The calendar needs the right "tasks", which the demo user does not hold.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'tasks')"));
    // The right is a row on the server and would outlast the test. The destructor removes it on
    // every way out, including the return of a failed ASSERT. Being declared before the window, it
    // also runs after the window is gone.
    struct Revoke
    {
        ~Revoke() { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'tasks'")); }
    } revoke;
    login();
    Tcustomer_events_frm w(dunakanyarId(), true);
    w.show();
    EXPECT_FALSE(w.b_partner->isEnabled()) << "opened from the partner card";
    // The last 365 days: the tasks of the demo and the invoices of the year (SZ-2026/00412
    // among them), not those of 2024.
    const auto invoices = [](const QList<int> &k) { return k.count(2) + k.count(5); };
    QList<int> kinds = kindsOf(w);
    EXPECT_TRUE(kinds.contains(16));
    const qsizetype ofTheYear = invoices(kinds);
    // Without a lower date the invoices of 2024 come too: a parts sale (kind 2) and an
    // incoming one (5).
    w.de_from->clear();
    kinds = kindsOf(w);
    EXPECT_TRUE(kinds.contains(2));
    EXPECT_TRUE(kinds.contains(5));
    EXPECT_GT(invoices(kinds), ofTheYear);
    // Taken while the period has no lower limit, so it can be compared with all undeleted tasks
    // linked to the partner, whatever their date. The same number is used again once the filter is
    // down to tasks.
    const int taskRows = static_cast<int>(kinds.count(16));
    EXPECT_EQ(
        taskRows,
        serverRow(QStringLiteral("select count(*) from task where link_customer = %1 and deleted is null")
                      .arg(dunakanyarId()))
            .at(0)
            .toInt());
    // Tasks only.
    tickOnly(w, {16});
    EXPECT_EQ(kindsOf(w), QList<int>(taskRows, 16));
    EXPECT_FALSE(w.chk_all_events->isChecked());
    const QString direction = w.Events().isEmpty() ? QString() : w.Events().first().value(QStringLiteral("INOUT_TYPE_NAME")).toString();
    EXPECT_TRUE(direction.isEmpty()) << "tasks have no direction";
    // The first task row opens in the calendar on that task.
    const int taskId = w.Events().first().value(QStringLiteral("ID")).toInt();
    w.g_items->setCurrentCell(0, 0);
    // Starts at a value no task has, so a calendar that never opened cannot be mistaken for one
    // standing on the right task.
    int shown = -1;
    // The handler has to be in place before the click: the click does not return while the modal
    // calendar is open, and it is the handler that closes it with reject(). Afterwards answered()
    // tells whether a calendar appeared at all.
    OnModalWindow<TfrmCalendar> calendar([&](TfrmCalendar *c) {
        shown = c->CurrentTaskId();
        c->reject();
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_TRUE(calendar.answered());
    EXPECT_EQ(shown, taskId);
    // Nothing chosen: an empty list and nothing to view.
    tickOnly(w, {});
    EXPECT_TRUE(w.Events().isEmpty());
    EXPECT_FALSE(w.b_view->isEnabled());
    // Everything again.
    w.chk_all_events->click();
    EXPECT_FALSE(w.Events().isEmpty());
}

TEST_F(CustomerEvents, FilingsOfThePartnerOpenReadOnlyInTheDocumentRegister)
{
    login(); // kissa may view the document register
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    w.de_from->clear();
    tickOnly(w, {15});
    QStringList subjects;
    for (const QVariantMap &row : w.Events())
        subjects << row.value(QStringLiteral("SUBJECT")).toString();
    // The order of the two filings is not part of what is tested, so both sides are compared
    // sorted.
    subjects.sort();
    EXPECT_EQ(subjects, (QStringList{"Ajánlat a flotta bővítésére", "Flotta keretszerződés 2026"}))
        << "the partner's live filings";
    w.g_items->setCurrentCell(0, 0);
    // Read from the unsorted list, because row 0 of the grid is the first event and not the first
    // subject in the alphabet.
    const QString subject = w.Events().first().value(QStringLiteral("SUBJECT")).toString();
    QString shown;
    bool readOnly = false;
    OnModalWindow<Tdocketing_frm> register_([&](Tdocketing_frm *d) {
        shown = d->m_subject->toPlainText();
        // Read-only needs both conditions: the data panel is disabled, and so is the button that
        // would switch it to editing.
        readOnly = !d->pnl_data->isEnabled() && !d->b_modify_data->isEnabled();
        d->reject();
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_TRUE(register_.answered());
    EXPECT_EQ(shown, subject);
    EXPECT_TRUE(readOnly);
}

TEST_F(CustomerEvents, RepairOrdersOfThePartnersVehiclesWithTheirValueAndCallBack)
{
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    w.de_from->clear();
    tickOnly(w, {14});
    // The orders of the vehicles the partner owns or pays for, and those of the previous
    // system that name it.
    const int orders =
        serverRow(QStringLiteral("select count(*) from workform w, car c where c.car_id = w.car_id "
                                 "and (c.owner = %1 or c.payer = %1)")
                      .arg(dunakanyarId()))
            .at(0)
            .toInt();
    const int oldOrders =
        serverRow(QStringLiteral("select count(*) from old_workform where owner = %1 or payer = %1")
                      .arg(dunakanyarId()))
            .at(0)
            .toInt();
    ASSERT_GT(orders, 0);
    ASSERT_GT(oldOrders, 0);
    ASSERT_EQ(kindsOf(w), QList<int>(orders + oldOrders, 14));
    // The position depends on the list's sorting, so the row is looked up by its id. If it is
    // missing, r ends equal to the size, and the assertion stops the test before at(r) would go
    // out of range.
    int r = 0;
    while (r < w.Events().size() && w.Events().at(r).value(QStringLiteral("ID")).toInt() != 2)
        ++r;
    ASSERT_LT(r, w.Events().size()) << "the fleet's Kuga";
    const QVariantMap row = w.Events().at(r);
    EXPECT_EQ(row.value(QStringLiteral("BIZSZAM")).toString(), QStringLiteral("MSZ-2025/000027"));
    EXPECT_EQ(row.value(QStringLiteral("STATUS")).toString(), QStringLiteral("Nyitott"));
    EXPECT_EQ(row.value(QStringLiteral("SUBJECT")).toString(), QStringLiteral("Kuplung csúszik, garanciális javítás."));
    EXPECT_EQ(row.value(QStringLiteral("INOUT_TYPE_NAME")).toString(), GetLangText(1000598, QStringLiteral("Kimenő")));
    // Its lines of the jobs not reversed, net and with their VAT.
    const QJsonArray value = serverRow(
        QStringLiteral("select sum(i.quantity * i.price * (1 - i.discount / 100.0)), "
                       "sum(i.quantity * i.price * (1 - i.discount / 100.0) * (1 + i.tax_rate / 100.0)) "
                       "from job j, work_item i where i.job_id = j.job_id and j.wkf_id = 2 and "
                       "coalesce(j.job_status, 0) <> 10"));
    ASSERT_GT(value.at(0).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("NETTO")).toDouble(), value.at(0).toDouble());
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("BRUTTO")).toDouble(), value.at(1).toDouble());
    EXPECT_EQ(row.value(QStringLiteral("SATISFACTION")).toString(), CustomerSatisfactionText(QStringLiteral("y10.02.2025")));
    // The line above builds its expectation with the function that formats the text, so this one
    // also checks independently that the answer shown is Yes.
    EXPECT_TRUE(row.value(QStringLiteral("SATISFACTION")).toString().endsWith(GetLangText(1007100, QStringLiteral("Yes"))));
    // An order of no site of ours is shown in the repair history; one of the own site
    // opens in the repair order window.
    QVariantList opened;
    QString openedBy;
    // Both possible openers are replaced by the same recorder, and the captured name tells which
    // one was called. A wrong choice thus shows up as the other name and not as a message box.
    for (const char *name : {"OpenWorkform", "ShowRepairHistory"})
        TModuleOpeners::Register(QLatin1String(name), [&opened, &openedBy, name](QWidget *, const QVariantList &args) {
            opened = args;
            openedBy = QLatin1String(name);
            return true;
        });
    w.g_items->setCurrentCell(r, 0);
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_EQ(openedBy, QStringLiteral("ShowRepairHistory"));
    // value() is used here instead of at(): it gives an empty QVariant when the list is too short,
    // so a wrong argument list fails the comparison and does not break off the program.
    EXPECT_EQ(opened.value(9).toInt(), 2);
    EXPECT_EQ(opened.value(10).toString(), QStringLiteral("I"));
    // The order had no site until now. Giving it the own one must change the opener for the very
    // same row. The object below sets it back to null, the state the first half of this test
    // depends on.
    serverSql(QStringLiteral("update workform set site_id = %1 where wkf_id = 2").arg(Tdata_mod::Instance()->OwnSiteData().id));
    struct Restore
    {
        ~Restore() { serverSql(QStringLiteral("update workform set site_id = null where wkf_id = 2")); }
    } restore;
    // The change was made behind the window's back, so the events have to be read again. The
    // current row is then set anew, and r is reused on the understanding that the site does not
    // alter the sorting.
    w.RefreshEventList();
    w.g_items->setCurrentCell(r, 0);
    EXPECT_EQ(w.Events().at(r).value(QStringLiteral("SITE_CODE")).toString(), Tdata_mod::Instance()->OwnSiteData().code);
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    // Both recorders refer to local variables, so both are taken out of the registry as soon as
    // the last click is done.
    for (const char *name : {"OpenWorkform", "ShowRepairHistory"})
        TModuleOpeners::Unregister(QLatin1String(name));
    EXPECT_EQ(openedBy, QStringLiteral("OpenWorkform"));
    EXPECT_EQ(opened, QVariantList{2});
    // Outside the period the order is not listed.
    w.de_from->SetDate(qiro::ToDateTime(QDate(2025, 2, 4)));
    for (const QVariantMap &e : w.Events())
        EXPECT_NE(e.value(QStringLiteral("ID")).toInt(), 2);
}

TEST_F(CustomerEvents, CashDocumentsInAndOutWithTheirSignOpenThroughTheCashArea)
{
    // Money paid back to the fleet at the desk.
    serverSql(
        QStringLiteral(
            "insert into cash_document (cash_doc_id, cus_id, doc_type, doc_date, amount, document_number, "
            "record_create_user_id, record_create_site_code) values (9101, %1, 'T', "
            "'2024-03-11 10:20:00', 45000, 'PK-2024/000012', 2, '002')")
            .arg(dunakanyarId()));
    struct Remove
    {
        ~Remove() { serverSql(QStringLiteral("delete from cash_document where cash_doc_id = 9101")); }
    } remove;
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    w.de_from->clear();
    tickOnly(w, {9});
    const int documents =
        serverRow(QStringLiteral("select count(*) from cash_document where cus_id = %1").arg(dunakanyarId()))
            .at(0)
            .toInt();
    // The count includes the document inserted above, so this also proves that money paid out is
    // listed beside money paid in.
    ASSERT_EQ(kindsOf(w), QList<int>(documents, 9));
    int r = 0;
    while (r < w.Events().size() && w.Events().at(r).value(QStringLiteral("ID")).toInt() != 9101)
        ++r;
    ASSERT_LT(r, w.Events().size());
    const QVariantMap out = w.Events().at(r);
    EXPECT_EQ(out.value(QStringLiteral("BIZSZAM")).toString(), QStringLiteral("PK-2024/000012"));
    EXPECT_DOUBLE_EQ(out.value(QStringLiteral("NETTO")).toDouble(), -45000.0);
    EXPECT_DOUBLE_EQ(out.value(QStringLiteral("BRUTTO")).toDouble(), -45000.0);
    EXPECT_EQ(out.value(QStringLiteral("INOUT_TYPE_NAME")).toString(), GetLangText(1000598, QStringLiteral("Kimenő")));
    // The counterpart to the row just checked: the partner's other cash documents keep their
    // positive amount and count as incoming. A sign turned for all rows alike would fail here.
    for (const QVariantMap &row : w.Events())
        if (row.value(QStringLiteral("ID")).toInt() != 9101) {
            EXPECT_GT(row.value(QStringLiteral("NETTO")).toDouble(), 0.0) << "money paid in";
            EXPECT_EQ(row.value(QStringLiteral("INOUT_TYPE_NAME")).toString(), GetLangText(1000597, QStringLiteral("Bejövő")));
        }
    // The cash area is not part of this program: the registry says so; registered, the
    // document opens there with its guid and its site.
    w.g_items->setCurrentCell(r, 0);
    TModuleOpeners::Unregister(QStringLiteral("ShowCashVoucher"));
    dialogs.texts.clear();
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{TModuleOpeners::NotAvailableText({QStringLiteral("cash")})});
    QVariantList opened;
    TModuleOpeners::Register(QStringLiteral("ShowCashVoucher"), [&opened](QWidget *, const QVariantList &args) {
        opened = args;
        return true;
    });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    TModuleOpeners::Unregister(QStringLiteral("ShowCashVoucher"));
    // The inserted row names no guid of its own, and the opener receives its cash_doc_id as text,
    // "9101". The second argument is the site code stored when the record was created, "002".
    EXPECT_EQ(opened, (QVariantList{QStringLiteral("9101"), QStringLiteral("002")}));
}

TEST_F(CustomerEvents, EveryKindOfDocumentIsListedWithItsDateNumberAmountAndOpener)
{
    login();
    // The bids' dates follow the server's clock; the rest of the demo's documents are fixed.
    const QDateTime bidDate = QDateTime::fromString(
        serverRow(QStringLiteral("select to_char(create_date, 'yyyy-mm-dd hh24:mi:ss') from ncar_bid where bid_id = 1"))
            .at(0)
            .toString(),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Without this check, a bid with no creation date would give an invalid date, and the
    // comparison below could pass with two invalid values.
    ASSERT_TRUE(bidDate.isValid());
    const QString ownSite = serverRow(QStringLiteral("select self_sitecode()")).at(0).toString();
    const QString kissAnna = QStringLiteral("Kiss Anna");
    // An invalid QVariant stands for "no amount". It is told apart from a real zero by isNull(),
    // since both convert to 0.0.
    const QVariant none;
    const QVariantList oldOrder{0, QString(), QString(), QString(), QString(), 0, 0, 0, 0, 9301, QStringLiteral("I"), true};
    const int fleet = dunakanyarId();
    // One entry for each document: whose it is, how its row must look and what its opener must
    // receive. The quotation shows the rounding by line: 4 × 21,000 less 10 % is 75,600, and 8 ×
    // 2,100.40 is 16,803.20, rounded to 16,803, together 92,403. With 27 % tax the lines become
    // 96,012 and 21,340, together 117,352.
    struct Case
    {
        int partner;
        int kind;
        QString number;
        QDateTime date;
        QVariant netto, brutto;
        int inout;
        QString worker;
        const char *opener;
        QVariantList args;
    } cases[] = {
        // A parts quotation: 4 × 21,000 less 10 % and 8 × 2,100.40, each line rounded.
        {fleet,
         6,
         QStringLiteral("AA-2026/000041"),
         QDateTime(QDate(2026, 9, 14), QTime(10, 15)),
         92403.0,
         117352.0,
         2,
         kissAnna,
         "OpenTenderVoucher",
         {0, 0, false, QString(), 9301}},
        {101,
         7,
         QStringLiteral("AJ-2025-0011"),
         bidDate,
         7472441.0,
         9490000.0,
         2,
         kissAnna,
         "ShowNcarBidById",
         {QStringLiteral("1")}},
        // The transfer paid in counts positive, the refund paid out negative.
        {fleet,
         8,
         QStringLiteral("BK-2026/000214"),
         QDateTime(QDate(2026, 10, 15), QTime(0, 0)),
         117352.0,
         117352.0,
         1,
         QStringLiteral("Varga Zsófia"),
         "ShowBankItemEditor",
         {QStringLiteral("4F1C2B7A9D0E4C55A1B2C3D4E5F60301")}},
        {fleet,
         8,
         QStringLiteral("BK-2026/000239"),
         QDateTime(QDate(2026, 11, 2), QTime(0, 0)),
         -12700.0,
         -12700.0,
         2,
         QStringLiteral("Varga Zsófia"),
         "ShowBankItemEditor",
         {QStringLiteral("4F1C2B7A9D0E4C55A1B2C3D4E5F60302")}},
        {fleet,
         10,
         QStringLiteral("BA-2026/000012"),
         QDateTime(QDate(2026, 10, 20), QTime(0, 0)),
         22000.0,
         22000.0,
         2,
         kissAnna,
         "ShowInternalVoucher",
         {9301}},
        {fleet,
         11,
         QStringLiteral("BM-2026/000009"),
         QDateTime(QDate(2026, 11, 5), QTime(0, 0)),
         61500.0,
         61500.0,
         2,
         QStringLiteral("Nagy Béla"),
         "ShowInternalVoucher",
         {9302}},
        {fleet,
         12,
         QStringLiteral("VR-2026/000031"),
         QDateTime(QDate(2026, 9, 21), QTime(8, 40)),
         92403.0,
         117352.0,
         2,
         kissAnna,
         "OpenBuyerOrderVoucher",
         {9301}},
        // The stock voucher at purchase price without the reversed line; the delivery note.
        {fleet,
         13,
         QStringLiteral("KB-2026/000118"),
         QDateTime(QDate(2026, 10, 2), QTime(13, 5)),
         73200.0,
         92964.0,
         1,
         QStringLiteral("Horváth László"),
         "ViewMoveVoucher",
         {9301}},
        {fleet,
         13,
         QStringLiteral("SZL-2026/000077"),
         QDateTime(QDate(2026, 10, 3), QTime(9, 30)),
         92403.0,
         117352.0,
         2,
         kissAnna,
         "OpenShipmentVoucher",
         {9301}},
        // An order of the previous system: no value, no worker, the repair history.
        {fleet, 14, QStringLiteral("R-15/0288"), QDateTime(QDate(2015, 4, 22), QTime(0, 0)), none, none, 2,
         QString(), "ShowRepairHistory", oldOrder},
        {fleet,
         18,
         QStringLiteral("FF-2026/000017"),
         QDateTime(QDate(2026, 11, 20), QTime(9, 0)),
         54610.0,
         54610.0,
         2,
         QStringLiteral("Varga Zsófia"),
         "ShowSentDemandNotes",
         {0, QString(), QString(), ownSite, QString(), 9301}},
    };
    for (const Case &c : cases) {
        const std::string what = c.number.toStdString();
        // Each case gets a window of its own, since the partner is fixed when the window is
        // created and one of the cases belongs to partner 101.
        Tcustomer_events_frm w(c.partner, false);
        w.show();
        w.de_from->clear();
        tickOnly(w, {c.kind});
        int r = 0;
        // The lookup goes by document number because the id would not be clear enough: 9301 is the
        // id of a quotation, an order, a delivery note and several others.
        while (r < w.Events().size() && w.Events().at(r).value(QStringLiteral("BIZSZAM")).toString() != c.number)
            ++r;
        ASSERT_LT(r, w.Events().size()) << what;
        const QVariantMap row = w.Events().at(r);
        EXPECT_EQ(row.value(QStringLiteral("TYPE")).toInt(), c.kind) << what;
        EXPECT_EQ(row.value(QStringLiteral("DATUM")).toDateTime(), c.date) << what;
        // Checked separately from the amount below, where a missing value would convert to 0.0 and
        // look the same as a document worth nothing.
        EXPECT_EQ(row.value(QStringLiteral("NETTO")).isNull(), c.netto.isNull()) << what;
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("NETTO")).toDouble(), c.netto.toDouble()) << what;
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("BRUTTO")).toDouble(), c.brutto.toDouble()) << what;
        EXPECT_EQ(row.value(QStringLiteral("INOUT_TYPE")).toInt(), c.inout) << what;
        EXPECT_EQ(row.value(QStringLiteral("USERNAME")).toString(), c.worker) << what;
        // The list shows the row as its own kind.
        EXPECT_EQ(w.g_items->item(r, 1)->text(), w.dbc_eventtype->item(c.kind - 1)->text()) << what;
        EXPECT_EQ(w.g_items->item(r, 2)->text(), c.number) << what;
        // "View" hands the row to its area's opener.
        QVariantList opened;
        const QString opener = QLatin1String(c.opener);
        // The recorder is registered for one case and removed right after the click, because the
        // list it writes to lives for this pass of the loop. If the view button chose another
        // opener, the list would stay empty and differ from the expected arguments, none of which
        // are empty.
        TModuleOpeners::Register(opener, [&opened](QWidget *, const QVariantList &args) {
            opened = args;
            return true;
        });
        w.g_items->setCurrentCell(r, 0);
        QTest::mouseClick(w.b_view, Qt::LeftButton);
        TModuleOpeners::Unregister(opener);
        EXPECT_EQ(opened, c.args) << what;
    }
}

TEST_F(CustomerEvents, OldRepairOrdersAndRemindersShowTheirStatusSubjectAndType)
{
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    w.de_from->clear();
    tickOnly(w, {14, 18});
    // Indexed by document number, so the checks do not depend on sorting. A number that is not
    // listed yields an empty map, and the expected status or type text then fails to match.
    QHash<QString, QVariantMap> byNumber;
    for (const QVariantMap &row : w.Events())
        byNumber.insert(row.value(QStringLiteral("BIZSZAM")).toString(), row);
    const QVariantMap old = byNumber.value(QStringLiteral("R-15/0288"));
    EXPECT_EQ(old.value(QStringLiteral("STATUS")).toString(), QStringLiteral("Régi rendszerből átvett"));
    EXPECT_EQ(old.value(QStringLiteral("SUBJECT")).toString(), QStringLiteral("Kuplung csere"));
    EXPECT_EQ(old.value(QStringLiteral("SITE_CODE")).toString(), QStringLiteral("I"));
    EXPECT_TRUE(old.value(QStringLiteral("SATISFACTION")).toString().isEmpty());
    const QVariantMap reminder = byNumber.value(QStringLiteral("FF-2026/000017"));
    EXPECT_EQ(reminder.value(QStringLiteral("TYPE_1")).toString(), QStringLiteral("Első fizetési felszólítás"));
    // Another partner's documents are not listed; nor are this partner's outside the period.
    EXPECT_FALSE(byNumber.contains(QStringLiteral("R-16/0412")));
    // The old order is dated 22 April 2015 and falls before this lower limit. The upper limit set
    // below is one day before the reminder of 20 November 2026, so each end of the period is
    // tested with a document just outside or well outside it.
    w.de_from->SetDate(qiro::ToDateTime(QDate(2016, 1, 1)));
    for (const QVariantMap &row : w.Events())
        EXPECT_NE(row.value(QStringLiteral("BIZSZAM")).toString(), QStringLiteral("R-15/0288"));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 11, 19)));
    for (const QVariantMap &row : w.Events())
        EXPECT_NE(row.value(QStringLiteral("BIZSZAM")).toString(), QStringLiteral("FF-2026/000017"));
}

// The criteria of the history kept as a set of window 141: the kinds, the period's
// preset, the invoice boxes; the defaults come back with "Alap.felt.betöltés", and a set
// marked as the default for all users fills a history opened afterwards and is what
// "Alap.felt.betöltés" comes back to from then on.
TEST_F(CustomerEvents, CriteriaSetsKeepKindsPeriodAndInvoiceBoxes)
{
    // Everything this test stores belongs to window 141 and is deleted on the way out, even after
    // a failed ASSERT. The default entries refer to the sets by their id, so they go before the
    // sets.
    struct Clean
    {
        ~Clean()
        {
            serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 141"));
            serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 141"));
        }
    } clean;
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    // Preset 9 is the built-in starting point: a lower date and an open end. It is the state the
    // window has to return to later, as long as no set has been marked as default.
    EXPECT_EQ(w.DatePreset(), 9);
    EXPECT_TRUE(w.de_from->HasDateText());
    EXPECT_FALSE(w.de_to->HasDateText());
    // Last year by the period button, cash and repair orders only, no parts invoices.
    OnModalWindow<TfrmDateInterval> period([](TfrmDateInterval *d) {
        QTest::qWait(600); // past the double-click time of the preset shown
        d->btnLastYear->click();
        d->btnOK->click();
    });
    QTest::mouseClick(w.b_dates, Qt::LeftButton);
    ASSERT_TRUE(period.answered());
    EXPECT_EQ(w.DatePreset(), 8);
    // The year is taken from the program's own clock, the one the period window works with, and
    // not from QDate::currentDate(). Preset 8 starts on 1 January of the year before.
    const QDate today = qiro::ToQDate(qiro::ToDateTime(qiro::ClockNow()));
    EXPECT_EQ(qiro::ToQDate(w.de_from->Date()), QDate(today.year() - 1, 1, 1));
    tickOnly(w, {9, 14});
    w.chk_parts->click();
    // Kept as displayed, with the parts box off. After loading the set the label must show this
    // text again, which proves that the turnover is recalculated and not just the boxes restored.
    const QString partsTurnover = w.l_db_full->text();
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Pénztár és munkalapok"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_crit_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());

    // No default set exists at this point, so the button brings back the built-in values. This
    // also moves the window away from the saved state. Without it, a load that did nothing would
    // go unnoticed.
    QTest::mouseClick(w.b_crit_default, Qt::LeftButton);
    EXPECT_EQ(w.DatePreset(), 9);
    EXPECT_TRUE(w.chk_parts->isChecked());
    EXPECT_TRUE(w.chk_all_events->isChecked());
    for (int i = 0; i < w.dbc_eventtype->count(); ++i)
        EXPECT_EQ(w.dbc_eventtype->item(i)->checkState(), Qt::Checked) << i;

    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        // Row 0 is expected to be the set saved a moment ago. The chooser opens with the click
        // below, so this handler has to be created first.
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_crit_load, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    // Takes the window as a parameter because the same state must be reached in three ways: by
    // loading the set, by opening a second window with a default set, and by the default button in
    // that second window. The ticked kinds are collected in the order of the filter, hence 9
    // before 14.
    const auto checkLoaded = [&](Tcustomer_events_frm &x) {
        EXPECT_EQ(x.DatePreset(), 8);
        EXPECT_EQ(qiro::ToQDate(x.de_from->Date()), QDate(today.year() - 1, 1, 1));
        EXPECT_FALSE(x.chk_parts->isChecked());
        EXPECT_TRUE(x.chk_service->isChecked());
        EXPECT_EQ(x.l_db_full->text(), partsTurnover);
        QList<int> ticked;
        for (int i = 0; i < x.dbc_eventtype->count(); ++i)
            if (x.dbc_eventtype->item(i)->checkState() == Qt::Checked)
                ticked << x.dbc_eventtype->item(i)->data(Qt::UserRole).toInt();
        EXPECT_EQ(ticked, (QList<int>{9, 14}));
        for (const QVariantMap &row : x.Events())
            EXPECT_TRUE(QList<int>({9, 14}).contains(row.value(QStringLiteral("TYPE")).toInt()));
    };
    checkLoaded(w);

    // Marks the set as default directly in the table, with −1 in place of a user so that it
    // applies to everybody. The condition on ssc_field_id picks the set's row without a field, so
    // that its rows for single criteria do not become defaults too.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_guid, ssc_form_id, ssc_user) select ssc_id, 141, -1 "
                             "from saved_search_crit where ssc_form_id = 141 and ssc_field_id is null"));
    // Checked before show() is called: the default set must already be applied when the
    // constructor is done.
    Tcustomer_events_frm other(dunakanyarId(), false);
    checkLoaded(other);
    // With a default set, "Alap.felt.betöltés" comes back to that set, not to the built-in
    // defaults.
    other.show();
    // The loaded set has this box off, so the click turns it on, and the assertion below confirms
    // that. Together with the other kind ticked, it makes the window differ from the set before
    // the default button is pressed.
    other.chk_parts->click();
    tickOnly(other, {16});
    ASSERT_TRUE(other.chk_parts->isChecked());
    QTest::mouseClick(other.b_crit_default, Qt::LeftButton);
    checkLoaded(other);
}

// The Delete key in the kinds takes them all off; "Listáz" hands the list to the grid's
// print and export.
TEST_F(CustomerEvents, DeleteEmptiesTheKindsAndListazPrintsTheList)
{
    QList<TGridExportPrintArgs> calls;
    // The handler is shared by the whole program and setting it returns the one before, which is
    // kept to be put back. The replacement only records its arguments, so no print window opens.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&calls](const TGridExportPrintArgs &args) { calls << args; });
    // Declared after the list of calls and therefore destroyed before it: the recording handler is
    // gone by the time the list it refers to disappears.
    struct Restore
    {
        GridExportPrintHandler previous;
        ~Restore() { SetGridExportPrintHandler(previous); }
    } restore{previous};
    login();
    Tcustomer_events_frm w(dunakanyarId(), false);
    w.show();
    w.de_from->clear();
    ASSERT_FALSE(w.Events().isEmpty());
    ASSERT_TRUE(w.b_list->isEnabled());
    QTest::mouseClick(w.b_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().control, w.g_items);
    EXPECT_EQ(calls.first().title, w.windowTitle());
    w.dbc_eventtype->setFocus();
    // The key is sent to the kind list and unticks every kind. The list then has to empty itself
    // at once: no events, no grid rows, nothing to view and nothing to print.
    QTest::keyClick(w.dbc_eventtype, Qt::Key_Delete);
    EXPECT_TRUE(w.Events().isEmpty());
    EXPECT_EQ(w.g_items->rowCount(), 0);
    EXPECT_FALSE(w.b_view->isEnabled());
    EXPECT_FALSE(w.b_list->isEnabled());
    EXPECT_FALSE(w.chk_all_events->isChecked());
    // "Összes esemény" brings every kind back.
    w.chk_all_events->click();
    EXPECT_FALSE(w.Events().isEmpty());
}

// The invoices keep to the installation's invoice types: an incoming invoice of a type
// the installation does not know is not listed until the type is set up.
TEST_F(CustomerEvents, InvoicesKeepToTheInstallationsInvoiceTypes)
{
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, perform_date, "
                  "inv_value, tax_value) values (9311, 6, 'BSZ', %1, 'BSZ-2026/000311', "
                  "'2026-06-01 00:00:00', 1000, 270)")
                  .arg(dunakanyarId()));
    // The invoice refers to the type, so it is deleted first. The type is inserted later in the
    // test; deleting it when the test ended before that point simply affects no row.
    struct Remove
    {
        ~Remove()
        {
            serverSql(QStringLiteral("delete from invoice where inv_id = 9311"));
            serverSql(QStringLiteral("delete from inv_type where inv_type_id = 6"));
        }
    } remove;
    login();
    // Called once before and once after the type is set up. The invoice types are kept in a
    // lookup, which has to be dropped before the window is created, or the second call would still
    // work with the old types. A new window for each call makes sure that the list is read afresh.
    const auto numbers = [this] {
        if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
            lookups->InvalidateLookupDS(QStringLiteral("get_inv_type"));
        Tcustomer_events_frm w(dunakanyarId(), false);
        w.de_from->clear();
        tickOnly(w, {5});
        QStringList listed;
        for (const QVariantMap &row : w.Events())
            listed << row.value(QStringLiteral("BIZSZAM")).toString();
        return listed;
    };
    const QStringList before = numbers();
    EXPECT_FALSE(before.isEmpty()) << "the partner's other incoming invoices";
    EXPECT_FALSE(before.contains(QStringLiteral("BSZ-2026/000311")));
    serverSql(QStringLiteral("insert into inv_type (inv_type_id, in_out, description) values (6, 1, 'Bejövő előlegszámla')"));
    EXPECT_TRUE(numbers().contains(QStringLiteral("BSZ-2026/000311")));
}

// Today's birthday and name day stand out. Without a stored name day the forename's name
// day counts in the partner's own country, in the installation's when it has none.
TEST_F(CustomerEvents, TodaysBirthdayAndNameDayStandOut)
{
    const QDate today = qiro::ClockToday();
    // Forty days ahead can never be the same day and month as today, so a case that uses this date
    // must leave its label hidden.
    const QDate other = today.addDays(40);
    // The test overwrites these six fields of an existing partner, so their values are read first
    // and written back at the end. The order of the columns matters: the update below puts the
    // values back by position.
    const QJsonArray kept = serverRow(QStringLiteral("select forename, country_code_id, birthday_month, "
                                                     "birthday_day, nameday_month, nameday_day from customer "
                                                     "where cus_id = 101"));
    ASSERT_EQ(kept.size(), 6);
    // János (forename 1) has his Hungarian name day today.
    serverSql(QStringLiteral("insert into days_of_year values (9901, %1, %2)").arg(today.month()).arg(today.day()));
    serverSql(QStringLiteral("insert into nameday values (9901, 1, 1, 9901, null)"));
    const auto restore = qScopeGuard([&kept] {
        QStringList values;
        // Turns each JSON value back into an SQL literal: null stays null, text is quoted with its
        // apostrophes doubled, and numbers are written as integers.
        for (const QJsonValue &v : kept)
            values << (v.isNull() ? QStringLiteral("null")
                       : v.isString() ? QStringLiteral("'") + v.toString().replace(u'\'', QStringLiteral("''")) + QStringLiteral("'")
                                      : QString::number(v.toInt()));
        serverSql(QStringLiteral("update customer set forename = %1, country_code_id = %2, birthday_month = %3, "
                                 "birthday_day = %4, nameday_month = %5, nameday_day = %6 where cus_id = 101")
                      .arg(values.at(0), values.at(1), values.at(2), values.at(3), values.at(4), values.at(5)));
        serverSql(QStringLiteral("delete from nameday where nameday_id = 9901"));
        serverSql(QStringLiteral("delete from days_of_year where days_of_year_id = 9901"));
    });
    // Two cases differ from their neighbours in one point each. "jános" in lower case must be
    // found as well as "János", and without a country the installation's own is used. With country
    // 2 the same forename must not match, because the name day was entered for country 1.
    const struct
    {
        const char *what;
        const char *forename;
        int country; // 0: none
        QDate birthday, nameday;
        bool birthdayShown, namedayShown;
    } cases[] = {
        {"birthday today", "", 1, today, other, true, false},
        {"stored name day today", "", 1, other, today, false, true},
        {"forename's name day in Hungary", "János", 1, other, QDate(), false, true},
        {"no country: the installation's", "jános", 0, other, QDate(), false, true},
        {"an Austrian János has no Hungarian name day", "János", 2, other, QDate(), false, false},
        {"a forename without name days", "Zénó", 1, other, QDate(), false, false},
    };
    login();
    for (const auto &c : cases) {
        // An invalid QDate gives 0 for month and day, and the cases use 0 for a missing country.
        // Both are stored as null, which is how "no name day stored" and "no country" are
        // expressed.
        const auto orNull = [](int value) { return value > 0 ? QString::number(value) : QStringLiteral("null"); };
        serverSql(QStringLiteral("update customer set forename = '%1', country_code_id = %2, birthday_month = %3, "
                                 "birthday_day = %4, nameday_month = %5, nameday_day = %6 where cus_id = 101")
                      .arg(QString::fromUtf8(c.forename), orNull(c.country), orNull(c.birthday.month()),
                           orNull(c.birthday.day()), orNull(c.nameday.isValid() ? c.nameday.month() : 0),
                           orNull(c.nameday.isValid() ? c.nameday.day() : 0)));
        Tcustomer_events_frm w(101, false);
        // The window is never shown here, and isVisible() is false for every child of an unshown
        // window. isHidden() tells whether the label itself was hidden, so it gives the answer
        // without opening the window.
        EXPECT_EQ(!w.l_birthday->isHidden(), c.birthdayShown) << c.what;
        EXPECT_EQ(!w.l_nameday->isHidden(), c.namedayShown) << c.what;
    }
}

// The header names the partner's title, groups with their category and customer
// managers with their group by their display names.
TEST_F(CustomerEvents, TheHeaderNamesTitleGroupsAndManagers)
{
    serverSql(QStringLiteral("update customer set cus_title_id = 1 where cus_id = 101"));
    struct Restore
    {
        ~Restore() { serverSql(QStringLiteral("update customer set cus_title_id = null where cus_id = 101")); }
    } restore;
    login();
    Tcustomer_events_frm w(101, false);
    EXPECT_EQ(w.l_title->text(), QStringLiteral("Dr."));
    EXPECT_EQ(w.l_name->text(), QStringLiteral("Kovács Péter"));
    // Joins the two columns of each row into one text such as "Magánszemély|Rendszer", so that one
    // comparison checks that the name and its group stand in the same row.
    const auto rows = [](QTableWidget *g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 0)->text() + QLatin1Char('|') + g->item(r, 1)->text();
        return out;
    };
    // The groups must match exactly, while the managers below need only contain the expected row
    // and may list others.
    EXPECT_EQ(rows(w.g_types), QStringList{QStringLiteral("Magánszemély|Rendszer")});
    EXPECT_TRUE(rows(w.g_managers).contains(QStringLiteral("Ügyintézők|Kiss Anna"))) << rows(w.g_managers).join(u';').toStdString();
}

// "Partner_karton" opens the customer window on the partner through the partner chooser;
// opened from the partner card, the button is off.
TEST_F(CustomerEvents, PartnerKartonOpensTheCustomerWindowOnThePartner)
{
    // A reference to the shared hook, so that assigning to it changes what the window calls. The
    // next line takes a copy, since auto drops the reference, and that copy is what the destructor
    // puts back.
    auto &hook = TNeighbourServices::CustomerChooserHook();
    const auto previous = hook;
    struct Restore
    {
        std::function<int(QWidget *, int, QString &, int)> &hook;
        std::function<int(QWidget *, int, QString &, int)> previous;
        ~Restore() { hook = previous; }
    } restore{hook, previous};
    QList<int> asked;
    // Stands in for the customer window: it notes the id it was asked for and returns the same id,
    // as if the person had closed the window without choosing another partner.
    hook = [&asked](QWidget *, int currentId, QString &, int) {
        asked << currentId;
        return currentId;
    };
    login();
    Tcustomer_events_frm w(101, false);
    w.show();
    ASSERT_TRUE(w.b_partner->isEnabled());
    QTest::mouseClick(w.b_partner, Qt::LeftButton);
    EXPECT_EQ(asked, QList<int>{101});
    Tcustomer_events_frm fromCard(101, true);
    fromCard.show();
    EXPECT_FALSE(fromCard.b_partner->isEnabled());
    // A disabled button does not react to the click, so the list must still hold the single
    // request of the first window.
    QTest::mouseClick(fromCard.b_partner, Qt::LeftButton);
    EXPECT_EQ(asked, QList<int>{101});
}

// The list's columns as the person left them come back when the history opens again:
// kept on the server under the list's own name for the logged-in user.
TEST_F(CustomerEvents, TheListKeepsItsColumnsAsThePersonLeftThem)
{
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'CUSTOMER_EVENTS'")); });
    login();
    {
        // The first window lives in its own block, so it is closed and destroyed before the server
        // is asked and before the second window reads the saved columns.
        Tcustomer_events_frm w(dunakanyarId(), false);
        w.show();
        QHeaderView *header = w.g_items->horizontalHeader();
        header->resizeSection(5, 321); // "Tárgy" widened
        header->setSectionHidden(8, true); // "Megbízó" taken off
        // moveSection() works with positions on the screen, whereas columns are otherwise
        // addressed by their logical number. The current position of column 2 is therefore looked
        // up first. The check at the end reads it the other way round: position 0 must hold
        // logical column 2.
        header->moveSection(header->visualIndex(2), 0); // the number first
        w.close();
    }
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from saved_form_datas where form_name = 'CUSTOMER_EVENTS'"))
                  .at(0)
                  .toVariant()
                  .toInt(),
              13);
    Tcustomer_events_frm again(dunakanyarId(), false);
    again.show();
    const QHeaderView *header = again.g_items->horizontalHeader();
    EXPECT_EQ(header->sectionSize(5), 321);
    EXPECT_TRUE(header->isSectionHidden(8));
    EXPECT_EQ(header->logicalIndex(0), 2);
    EXPECT_FALSE(header->isSectionHidden(5));
}
