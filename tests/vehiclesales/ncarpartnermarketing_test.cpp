// The partner marketing list against the reference server offscreen: only the own
// site's sold new vehicles with a first installation date in the period are listed
// (statuses 3 and below, 90, 99 and 100 left out), with the postal address when the buyer
// has one, the session brand's dealer code whatever brand is chosen; a row opens its deal
// card; the text export writes TAB-separated rows (nothing when the dialog is cancelled).
// Counts only the orders it seeds (order numbers "T20P…").

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/parameters/ncarpartnermarketing.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using choosertest::OnModal;

namespace {

// Seeds twelve orders, of which two meet every condition of the list. Each of the other ten
// differs from a listed one in a single point (date, status, deletion, site or kind), so an extra
// row in a result names the condition that stopped working. The open-file hook and the deal card
// slot are replaced by recorders for the length of each test.
class PartnerMarketingList : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The brand the user works with, as chosen at login.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
        // Seeded dates follow the clock's year because the window offers the current year as its
        // default period; fixed dates would drop out of it a year later.
        m_year = qiro::ClockToday().year();
        // Only brand 1 gets this code. Order 20972 is of brand 2, so finding T20DLR on its row
        // shows that the code comes from the session brand and not from the order's.
        serverSql(QStringLiteral("update site_brand set dealercode = 'T20DLR' where site_id = 1 and brand_id = 1"));
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id, cus_tel, "
            "cus_mobil, main_email) values (20971, 'Kertész Ilona', '8000', 'Székesfehérvár', 'Palotai út 7.', 1, "
            "'+36 22 555 0171', '+36 20 555 0171', 'kertesz.ilona@example.hu'), (20972, 'Balogh Zoltán', '6720', "
            "'Szeged', 'Kárász utca 3.', 1, NULL, NULL, NULL)"));
        serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, valid_to) values "
                                 "(20971, 20971, 'Kertész Ilona', NULL), (20972, 20972, 'Balogh Zoltán', NULL)"));
        // The address type is looked up by its code, so no type id is fixed here. If no type had
        // the code 'post', the select would insert nothing without an error, and customer 20971
        // would have only the Székesfehérvár address.
        serverSql(QStringLiteral("insert into cus_address (cus_address_id, cus_id, cus_postcode, cus_city, cus_address, "
                                 "country_code_id, cus_address_type_id) select 20971, 20971, '1051', 'Budapest', "
                                 "'Pf. 171.', 1, cus_address_type_id from cus_address_type where "
                                 "cus_address_type_code = 'post'"));
        // An empty date becomes an unquoted NULL, any other is quoted. The deleted argument is
        // just a switch: any non-null pointer writes 'y', whatever its text. For example
        // car(20973, QString()) stores guid T20P20973, VIN T20PVIN20973 and NULL for both date and
        // deletion.
        const auto car = [&](int id, const QString &installed, const char *deleted = nullptr) {
            serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, cartype_desc, brand_id, "
                                     "first_install_date, deleted) values (%1, 'T20P%1', 'T20PVIN%1', 'Focus', 1, "
                                     "%2, %3)")
                          .arg(id)
                          .arg(installed.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(installed))
                          .arg(deleted ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        };
        // Joined to its car by the shared id: order 20971 carries car_guid T20P20971, while its
        // order number has a dash, T20P-20971. The arg() calls fill %1 to %6 in the order of the
        // SQL, which is not the order of the parameters, so a new column needs both kept in step.
        const auto order = [&](int id, int customer, int status, int brand, int site = 1,
                               const char *kind = "new") {
            serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                                     "own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status) "
                                     "values (%1, 'T20P%1', %1, 'T20P-%1', '%2', %3, %4, %5, %6)")
                          .arg(id)
                          .arg(QLatin1String(kind))
                          .arg(brand)
                          .arg(site)
                          .arg(customer)
                          .arg(status));
        };
        // The two listed cars sit on the edges of the period: midnight of its first day and 23:30
        // of its last. A filter that compared the end date as midnight would lose the second one.
        const QString first = QStringLiteral("%1-01-01 00:00:00").arg(m_year);
        const QString last = QStringLiteral("%1-12-31 23:30:00").arg(m_year);
        const QString before = QStringLiteral("%1-12-31 12:00:00").arg(m_year - 1);
        car(20971, first);
        order(20971, 20971, 5, 1); // listed, postal address
        car(20972, last);
        order(20972, 20972, 4, 2); // listed, own address, the other brand
        car(20973, QString());
        order(20973, 20971, 5, 1); // never put into service
        car(20974, before);
        order(20974, 20971, 5, 1); // before the period
        // Dates, site and brand are those of a listed order, so nothing but the status can keep
        // these out. Status 3 is the upper edge of the low range, as 4 on order 20972 is already
        // listed; 0 is its lower end.
        for (const auto &[id, status] : {std::pair{20975, 3}, std::pair{20976, 90}, std::pair{20977, 99},
                                         std::pair{20978, 100}, std::pair{20979, 0}}) {
            car(id, first);
            order(id, 20971, status, 1);
        }
        car(20980, first, "y");
        order(20980, 20971, 5, 1); // deleted car
        car(20981, first);
        order(20981, 20971, 5, 1, 2); // another site
        car(20982, first);
        // The site is spelled out only because the kind comes after it in the parameter list.
        order(20982, 20971, 5, 1, 1, "used");
        // The previous hooks are saved before they are overwritten. The new ones capture this
        // fixture, so they must not outlive it; TearDown puts the old ones back.
        m_previousOpen = GridOpenFileHook();
        GridOpenFileHook() = [this](const QString &file) { m_opened << file; };
        m_previousDealCard = TVehicleSalesServices::ShowNcarDealCardSlot();
        TVehicleSalesServices::ShowNcarDealCardSlot() = [this](const TNcarDealCardRequest &r) { m_cards << r; };
    }
    // GoogleTest calls this even when an ASSERT has left the test body early, so the recorders are
    // removed after a failed test too.
    void TearDown() override
    {
        GridOpenFileHook() = m_previousOpen;
        TVehicleSalesServices::ShowNcarDealCardSlot() = m_previousDealCard;
        ChooserSessionTest::TearDown();
    }

    // This case's rows by order number: field -> text.
    static QMap<QString, QMap<QString, QString>> listed(Tncar_marketing_sales_fmh_frm &w)
    {
        // Reads the dataset, not the grid, and keys the rows by order number. QMap keeps its keys
        // sorted, so comparing keys() does not depend on the order of the list. A closed query
        // also gives an empty map, so a test that expects no rows has to check Active() first.
        QMap<QString, QMap<QString, QString>> rows;
        TZRpcClientDBQuery *q = w.qry_report();
        if (!q->Active())
            return rows;
        for (int i = 0; i < q->RecordCount(); ++i) {
            // Orders already in the server's database are skipped here, which lets the tests
            // compare exact sets of keys.
            const QString order = q->ValueAt(i, q->FindField(QStringLiteral("OWN_ORDER_NUMBER"))).toString();
            if (!order.startsWith(QLatin1String("T20P")))
                continue;
            for (const char *f : {"CUSTOMERNAME", "CUSTOMERPOSTCODE", "CUSTOMERCITY", "CUSTOMERADDRESS",
                                  "CUSTOMERCOUNTRY", "CUSTOMERMOBILE", "DEALERFORDCODE", "CARCUSTOMERSTATUS",
                                  "CARVIN"})
                rows[order][QLatin1String(f)] = q->ValueAt(i, q->FindField(QLatin1String(f))).toString();
        }
        return rows;
    }

    int m_year = 0;
    // Paths passed to the open-file hook, in call order; stays empty when an export is cancelled.
    QStringList m_opened;
    // Requests that would have opened a deal card, kept for checking instead.
    QList<TNcarDealCardRequest> m_cards;
    std::function<void(const QString &)> m_previousOpen;
    TVehicleSalesServices::ShowNcarDealCardFn m_previousDealCard;
};

TEST_F(PartnerMarketingList, OpensFromItsMenuRowWithThisYearAndTheSessionBrand)
{
    // The opener is called by name below, so the module has to be registered before that.
    RegisterVhcParameters();
    QDate from, to;
    QVariant brand;
    bool exposed = false;
    // Set up before the call, since the window is modal and the handler is what closes it. The
    // values are copied to locals because they are checked after the window has been cancelled.
    OnModal<Tncar_marketing_sales_fmh_frm> window([&](Tncar_marketing_sales_fmh_frm *w) {
        exposed = QTest::qWaitForWindowExposed(w);
        from = qiro::ToQDate(w->deDateFrom->Date());
        to = qiro::ToQDate(w->deDateTo->Date());
        brand = w->dbc_brand->KeyValue();
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_marketing_sales_fmh"), {},
                                     QStringLiteral("vehicles")));
    // Stops here if the handler never ran; otherwise the null dates below would look like wrong
    // defaults.
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(exposed);
    EXPECT_EQ(from, QDate(m_year, 1, 1));
    EXPECT_EQ(to, QDate(m_year, 12, 31));
    EXPECT_EQ(brand.toInt(), dm->CurrentBrandId());
}

TEST_F(PartnerMarketingList, ListsTheSoldVehiclesPutIntoServiceInThePeriodWithThePostalAddress)
{
    Tncar_marketing_sales_fmh_frm w;
    // The list is sorted by the day of putting into service, as the grid marks it.
    EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("CARFIRSTINSTALLDATE"))->SortOrder(),
              qiro::grid::SortOrder::Ascending);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The window starts with the session brand, 1. Clearing it lets order 20972 of brand 2 into
    // the list.
    w.dbc_brand->SetKeyValue(QVariant());
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    ASSERT_TRUE(w.qry_report()->Active()) << dialogs.messages().join(u'|').toStdString();
    auto rows = listed(w);
    EXPECT_EQ(rows.keys(), (QStringList{QStringLiteral("T20P-20971"), QStringLiteral("T20P-20972")}));
    const auto postal = rows.value(QStringLiteral("T20P-20971"));
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERNAME")), QStringLiteral("Kertész Ilona"));
    // 1051 is from the postal address; the customer's own record has 8000.
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERPOSTCODE")), QStringLiteral("1051"));
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERCITY")), QStringLiteral("Budapest"));
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERADDRESS")), QStringLiteral("Pf. 171."));
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERCOUNTRY")), QStringLiteral("Magyarország"));
    // Name and mobile number still come from the customer record, as the postal address row has
    // neither.
    EXPECT_EQ(postal.value(QStringLiteral("CUSTOMERMOBILE")), QStringLiteral("+36 20 555 0171"));
    EXPECT_EQ(postal.value(QStringLiteral("CARCUSTOMERSTATUS")), QStringLiteral("Átadott"));
    const auto own = rows.value(QStringLiteral("T20P-20972"));
    EXPECT_EQ(own.value(QStringLiteral("CUSTOMERCITY")), QStringLiteral("Szeged"));
    EXPECT_EQ(own.value(QStringLiteral("CUSTOMERADDRESS")), QStringLiteral("Kárász utca 3."));
    EXPECT_EQ(own.value(QStringLiteral("DEALERFORDCODE")), QStringLiteral("T20DLR"));

    // Another brand narrows the orders, the dealer code stays the session brand's.
    w.dbc_brand->SetKeyValue(2);
    EXPECT_FALSE(w.qry_report()->Active()) << "a criterion change closes the list";
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    rows = listed(w);
    EXPECT_EQ(rows.keys(), QStringList{QStringLiteral("T20P-20972")});
    EXPECT_EQ(rows.value(QStringLiteral("T20P-20972")).value(QStringLiteral("DEALERFORDCODE")),
              QStringLiteral("T20DLR"));

    // A period that starts the next day leaves out the first day's car.
    w.dbc_brand->SetKeyValue(QVariant());
    // Car 20971 is dated midnight of 1 January and drops out; car 20972, on 31 December, stays.
    w.deDateFrom->SetDate(qiro::ToDateTime(QDate(m_year, 1, 2)));
    EXPECT_FALSE(w.qry_report()->Active());
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    EXPECT_EQ(listed(w).keys(), QStringList{QStringLiteral("T20P-20972")});

    // A row opens its deal card with its customer status; the list stays as it was.
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    TZRpcClientDBQuery *q = w.qry_report();
    int row = -1;
    // The grid may show the records in another order than the dataset holds them, so RowPosition()
    // translates the grid row before the value is read. The row found is a grid row, as the model
    // index below needs.
    for (int i = 0; i < w.tv->RowCount(); ++i)
        if (q->ValueAt(w.tv->RowPosition(i), q->FindField(QStringLiteral("OWN_ORDER_NUMBER"))).toString() ==
            QStringLiteral("T20P-20972"))
            row = i;
    ASSERT_GE(row, 0);
    // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // grid itself.
    const QRect cell = w.tv->visualRect(w.tv->model()->index(row, 0));
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.tv->viewport(), Qt::LeftButton, {}, cell.center());
    // One request for the click and the double click together: selecting the row must not open a
    // card of its own.
    ASSERT_EQ(m_cards.size(), 1);
    EXPECT_EQ(m_cards.first().ownOrderNumber, QStringLiteral("T20P-20972"));
    // The status seeded for order 20972.
    EXPECT_EQ(m_cards.first().dealState, 4);
    // On the deal's financial page.
    EXPECT_EQ(m_cards.first().page, 2);
    EXPECT_EQ(m_cards.first().kind, QStringLiteral("new"));
    EXPECT_TRUE(q->Active());
}

TEST_F(PartnerMarketingList, WithoutADealerRecordOfTheSessionBrandTheListIsEmpty)
{
    // The orders stay in place, so an empty result can only come from the missing dealer record.
    serverSql(QStringLiteral("delete from site_brand where site_id = 1 and brand_id = 1"));
    Tncar_marketing_sales_fmh_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.dbc_brand->SetKeyValue(QVariant());
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    // Tells an open list without rows from a query that failed or never ran, for both of which
    // listed() is empty as well.
    ASSERT_TRUE(w.qry_report()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(listed(w).isEmpty());
}

TEST_F(PartnerMarketingList, TheTextExportWritesTabSeparatedRowsAndACancelledDialogWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tncar_marketing_sales_fmh_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    // The brand is left at its default, so only order 20971 is listed and there is a row to
    // export.
    ASSERT_EQ(listed(w).size(), 1);

    const QString cancelled = dir.filePath(QStringLiteral("nem.txt"));
    {
        // The name is filled in before the dialog is rejected, so the path to check for is known.
        // The field is found by the object name it has in Qt's own file dialog; a native dialog
        // would have no such child and the ASSERT would stop the handler. The braces end this
        // handler before the next export sets up its own.
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(cancelled);
            d->reject();
        });
        QTest::mouseClick(w.btn_txt, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(m_opened.isEmpty());

    const QString file = dir.filePath(QStringLiteral("partner.txt"));
    {
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            // Return in the name field accepts the dialog.
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w.btn_txt, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_EQ(m_opened, QStringList{file}) << "the written file is opened";
    // Accepts both line endings, so no carriage return is left on the last cell of a row.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().split(u'\t').contains(QStringLiteral("Dealer kód Ford"))) << lines.first().toStdString();
    QStringList ours;
    // Picks the row by its VIN, which no other seeded car shares.
    for (const QString &line : lines)
        if (line.contains(QLatin1String("T20PVIN20971")))
            ours << line;
    ASSERT_EQ(ours.size(), 1) << text.toStdString();
    const QStringList cells = ours.first().split(u'\t');
    // split() keeps empty parts, so fields without a value count too: 20 cells mean 19 tabs, even
    // where a column is blank.
    EXPECT_EQ(cells.size(), 20) << ours.first().toStdString();
    EXPECT_EQ(cells.first(), QStringLiteral("Kertész Ilona"));
    EXPECT_TRUE(cells.contains(QStringLiteral("T20DLR")));
}

} // namespace
