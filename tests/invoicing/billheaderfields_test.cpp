// The invoice header search's field list against the reference server: fields chosen in
// the window's own chooser ("Define"), the search run by mouse, and the list's captions and
// cells compared with what the server's books hold of the demo invoices: the plate and
// repair order of an invoice written from a repair order, the clerk, the partner's address
// with its county, the amounts in the home currency, the site of another site's list, the
// delivery fields only where invoices are delivered electronically.

#include "chooserfixture.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "invoicing/core/invoicesearchsql.h"
#include "invoicing/search/billheadersearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace choosertest;

namespace {

class BillHeaderFieldsTest : public ChooserSessionTest
{
protected:
    // The captions of the fields, each moved into the list in turn in the chooser that
    // "Define" opens, after every field it held went back.
    void choose(TBillheader_search_frm &w, const QStringList &captions)
    {
        bool found = true;
        OnModal<TZDualListForm> define([&](TZDualListForm *d) {
            QTest::mouseClick(d->ExclAllBtn, Qt::LeftButton);
            for (const QString &caption : captions) {
                const QList<QListWidgetItem *> items = d->SrcList->findItems(caption, Qt::MatchExactly);
                found = found && items.size() == 1;
                if (items.size() != 1)
                    continue;
                d->SrcList->clearSelection();
                d->SrcList->setCurrentItem(items.first());
                items.first()->setSelected(true);
                QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        ASSERT_TRUE(define.answered());
        ASSERT_TRUE(found) << captions.join(u'|').toStdString();
        QStringList listed;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            listed << w.ListBox1->item(i)->text();
        ASSERT_EQ(listed, captions);
    }

    // The search for one invoice number by mouse.
    void search(TBillheader_search_frm &w, const QString &number)
    {
        qiro::test::typeText(w.e_number_from, number);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
    }

    static QStringList captions(TBillheader_search_frm &w)
    {
        QStringList out;
        for (int i = 0; i < w.tv->ColumnCount(); ++i)
            out << w.tv->GetColumn(i)->Caption();
        return out;
    }

    static QStringList cells(TBillheader_search_frm &w, int row = 0)
    {
        QStringList out;
        for (int i = 0; i < w.tv->ColumnCount(); ++i)
            out << w.tv->CellText(row, i);
        return out;
    }

    // A number of the books as the list's amount column shows it.
    static QString amount(TBillheader_search_frm &w, int column, const QString &value)
    {
        return w.tv->GetColumn(column)->DisplayText(value.toDouble());
    }
};

} // namespace

// Each field chosen with others, the search over one demo invoice: the grid's captions and
// what the row shows, against the books.
TEST_F(BillHeaderFieldsTest, EachFieldShowsWhatTheBooksHoldOfTheInvoice)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *invoice;
        QStringList fields;   // the chooser's captions
        QStringList captions; // the grid's
        const char *books;    // one row: each column's value as the books hold it
        QList<int> amounts;   // columns shown as amounts
    } cases[] = {
        // Written from a repair order: the vehicle's plate and the order's number.
        {"MSZ-2026/014091",
         {QStringLiteral("Számla szám"), QStringLiteral("Rendszám"), QStringLiteral("Munkalapszám")},
         {QStringLiteral("Számla szám"), QStringLiteral("Rendszám"), QStringLiteral("Munkalapszám")},
         "select i.filing_prefix, c.lic_plate_num, w.wkf_prefix || '-' || w.wkf_year || '/' || "
         "substr('000000' || w.wkf_serial, -6) from invoice i, car c, workform w where c.car_id = i.car_id "
         "and "
         "w.wkf_id = i.wkf_id and i.filing_prefix = 'MSZ-2026/014091'",
         {}},
        // The clerk who wrote it; the partner's address with his county, his mobile.
        {"SZ-2026/037102",
         {QStringLiteral("Ügyintéző"), QStringLiteral("Partner címe"), QStringLiteral("Mobil"),
          QStringLiteral("Számla szám")},
         {QStringLiteral("Ügyintéző"), QStringLiteral("Partner címe"), QStringLiteral("Mobil"),
          QStringLiteral("Számla szám")},
         "select (select l.cus_link_name from cus_link l where l.cus_link_id = i.usr_id), c.cus_postcode || "
         "' ' || "
         "c.cus_city || ' ' || n.description || ' ' || c.cus_address, c.cus_mobil, i.filing_prefix from "
         "invoice i, "
         "customer c, params_name n where c.cus_id = i.cus_id and n.table_id = 'COUNTY' and n.lang_id = 1 "
         "and "
         "n.record_id = c.county_id and i.filing_prefix = 'SZ-2026/037102'",
         {}},
        // Unpaid: the home currency's amounts; the currency once, after the last currency field.
        {"KSZ-2024/000101",
         {QStringLiteral("Fizetendő (saját pénznem)"), QStringLiteral("Fizetett"),
          QStringLiteral("Hátralék (saját pénznem)"), QStringLiteral("Dev.nettó"),
          QStringLiteral("Fizetett (saját pénznem)"), QStringLiteral("Számla szám")},
         {QStringLiteral("Fizetendő"), QStringLiteral("Fizetett"), QStringLiteral("Hátralék"),
          QStringLiteral("Dev.nettó"), QStringLiteral("Dev."), QStringLiteral("Fizetett"),
          QStringLiteral("Számla szám")},
         "select i.to_pay * i.rate, nvl(i.paid_value, 0), i.inv_value + i.tax_value - nvl(i.paid_value, 0), "
         "i.curr_netto, (select n.memo from params_name n where n.table_id = 'CURRENCY' and n.lang_id = 1 "
         "and "
         "n.record_id = i.currency_id), 0, i.filing_prefix from invoice i where i.filing_prefix = "
         "'KSZ-2024/000101'",
         {0, 1, 2, 3, 5}},
        // A received invoice: the partner's tax numbers, what of its net value work items took
        // and what is left of it.
        {"SZB-2024/000007",
         {QStringLiteral("Adószám"), QStringLiteral("EU adószám"), QStringLiteral("Felhasznált összeg"),
          QStringLiteral("Nem felhasznált alv.összeg"), QStringLiteral("Változó szimbólum"),
          QStringLiteral("Bankszámla"), QStringLiteral("Cégjegyzéksz.")},
         {QStringLiteral("Adószám"), QStringLiteral("EU adószám"), QStringLiteral("Felhasznált összeg"),
          QStringLiteral("Nem felhasznált alv.összeg"), QStringLiteral("Változó szimbólum"),
          QStringLiteral("Bankszámla"), QStringLiteral("Cégjegyzéksz.")},
         "select c.cus_cessnum, c.cus_eu_cessnum, nvl((select sum(d.value) from external_divide d where "
         "d.inv_id = "
         "i.inv_id), 0), nvl(i.inv_value, 0) - nvl((select sum(d.value) from external_divide d where "
         "d.inv_id = "
         "i.inv_id), 0), i.variable_symbol, i.bank_account, c.ksh_ico from invoice i, customer c where "
         "c.cus_id = "
         "i.cus_id and i.filing_prefix = 'SZB-2024/000007'",
         {2, 3}},
        // A deposit offset on the invoice adds back to its net and VAT.
        {"VSZ-2024/000043",
         {QStringLiteral("Netto-besz.előleg"), QStringLiteral("Áfa érték - besz.előleg"),
          QStringLiteral("Beérkezés dátuma"), QStringLiteral("Felírás dátuma")},
         {QStringLiteral("Netto-besz.előleg"), QStringLiteral("Áfa érték - besz.előleg"),
          QStringLiteral("Beérkezés dátuma"), QStringLiteral("Felírás dátuma")},
         "select i.inv_value + sum(d.netto), i.tax_value + sum(d.tax_value), null, null from invoice i, "
         "inv_item d "
         "where d.inv_id = i.inv_id and d.temptype_id = 20 and i.filing_prefix = 'VSZ-2024/000043'",
         {0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoice);
        TBillheader_search_frm w;
        w.show();
        choose(w, c.fields);
        search(w, QString::fromLatin1(c.invoice));
        ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(w.tv->RowCount(), 1);
        EXPECT_EQ(captions(w), c.captions);
        const QStringList shown = cells(w);
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        const QJsonArray books = admin.query(QString::fromUtf8(c.books))
                                     .value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("rows"))
                                     .toArray()
                                     .at(0)
                                     .toArray();
        ASSERT_EQ(books.size(), c.captions.size());
        for (int i = 0; i < books.size(); ++i) {
            const QString value = books.at(i).toVariant().toString();
            if (books.at(i).isNull())
                continue;
            EXPECT_EQ(shown.value(i), c.amounts.contains(i) ? amount(w, i, value) : value)
                << c.captions.value(i).toStdString();
        }
    }
}

// The delivery fields are listed only where the server delivers invoices (the document
// exchange answers): there the kind and state by their names and the day the buyer took the
// invoice over; elsewhere a list of only them shows nothing and asks the server nothing.
TEST_F(BillHeaderFieldsTest, TheDeliveryFieldsNeedTheElectronicDelivery)
{
    const QStringList delivery{QStringLiteral("Számla kézbesítési mód"),
                               QStringLiteral("Számla kézbesítés státusz"),
                               QStringLiteral("Számla letöltés dátuma")};
    serverSql(QStringLiteral("update invoice set transmission_type = 'pdf_in_email' where filing_prefix = "
                             "'KSZ-2024/000101'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The buyer took the printed invoice over, as its print asks.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("inv_id"), 6801);
    session->Call(QStringLiteral("invoice_document.set_transmission_state"), {doc});
    {
        TBillheader_search_frm w;
        w.show();
        ASSERT_TRUE(w.b_send->isVisibleTo(&w));
        choose(w, delivery);
        search(w, QStringLiteral("KSZ-2024/000101"));
        ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(w.tv->RowCount(), 1);
        EXPECT_EQ(captions(w), delivery);
        EXPECT_EQ(
            cells(w),
            (QStringList{QStringLiteral("PDF számla e-mailben"), QStringLiteral("Kézbesítve"),
                         serverValue(QStringLiteral("select to_char(receive_date, 'yyyy.mm.dd hh24:mi') from "
                                                    "invoice where inv_id = 6801"))}));
        EXPECT_NE(cells(w).value(2), QString());
    }

    // Without the document exchange the button is hidden and the fields refused.
    serverSql(QStringLiteral("delete from installed_interface where name = 'Qexchange'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    EXPECT_FALSE(w.b_send->isVisibleTo(&w));
    choose(w, delivery);
    server.requests(true);
    const qsizetype before = dialogs.messages().size();
    search(w, QStringLiteral("KSZ-2024/000101"));
    EXPECT_EQ(dialogs.messages().mid(before),
              QStringList{GetLangText(1011267, QStringLiteral("Nincs megjelenítendő mező kiválasztva"))});
    EXPECT_FALSE(w.q_inv->Active());
    for (const Sent &r : server.requests())
        EXPECT_FALSE(QJsonDocument(r.params).toJson().contains("transmission")) << r.method.toStdString();
    // With another field they are left out of the list.
    choose(w, {QStringLiteral("Számla szám"), delivery.first()});
    search(w, QStringLiteral("KSZ-2024/000101"));
    ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(captions(w), QStringList{QStringLiteral("Számla szám")});
}

// The amount to pay in the home currency: the invoice's amount times its rate, or divided by
// it where the installation keeps its rates inverted, in the home currency's decimals.
TEST_F(BillHeaderFieldsTest, TheAmountToPayInTheHomeCurrencyFollowsTheRateDirection)
{
    serverSql(
        QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                       "select 99471, 100, 'inverse_rate', 'F', null, 'teszt' where not exists (select 1 from "
                       "system_params where code = 'inverse_rate')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString number = QStringLiteral("ESZ-2024/000004");
    const double toPay =
        serverValue(QStringLiteral("select to_pay from invoice where filing_prefix = 'ESZ-2024/000004'"))
            .toDouble();
    const double rate =
        serverValue(QStringLiteral("select rate from invoice where filing_prefix = 'ESZ-2024/000004'"))
            .toDouble();
    ASSERT_GT(rate, 1);
    const int decimals = dm->AmountDecimals();
    const struct
    {
        const char *flag;
        double expected;
    } cases[] = {{"null", Tdata_mod::RoundDecimals(decimals, toPay * rate)},
                 {"'Y'", Tdata_mod::RoundDecimals(decimals, toPay / rate)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flag);
        serverSql(
            QStringLiteral("update system_params set flag = %1 where code = 'inverse_rate'").arg(c.flag));
        dm->GetSysParamFlag(QStringLiteral("inverse_rate"), 0, 0, true);
        TBillheader_search_frm w;
        w.show();
        choose(w, {QStringLiteral("Számla szám"), QStringLiteral("Fizetendő (saját pénznem)")});
        search(w, number);
        ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(w.tv->RowCount(), 1);
        EXPECT_EQ(captions(w), (QStringList{QStringLiteral("Számla szám"), QStringLiteral("Fizetendő")}));
        EXPECT_EQ(cells(w).value(1), amount(w, 1, QString::number(c.expected, 'f', 6)));
        // The home currency's sum stands in the footer.
        EXPECT_EQ(w.tv->FooterText(1), amount(w, 1, QString::number(c.expected, 'f', 6)));
    }
}

// Another site's invoices too: the site's name comes first in the list, once.
TEST_F(BillHeaderFieldsTest, OtherSitesInvoicesNameTheirSiteFirst)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    choose(w, {QStringLiteral("Számla szám"), QStringLiteral("Partner")});
    w.chk_other_sites->setChecked(true);
    search(w, QStringLiteral("KSZ-2024/000101"));
    ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(captions(w), (QStringList{QStringLiteral("Telep"), QStringLiteral("Számla szám"),
                                        QStringLiteral("Partner")}));
    EXPECT_EQ(cells(w).value(0),
              serverValue(
                  QStringLiteral("select s.site_name from site s, invoice i where s.site_id = i.site_id and "
                                 "i.filing_prefix = 'KSZ-2024/000101'")));
    // Chosen by hand it keeps its place.
    choose(w, {QStringLiteral("Számla szám"), QStringLiteral("Telep")});
    search(w, QStringLiteral("KSZ-2024/000101"));
    EXPECT_EQ(captions(w), (QStringList{QStringLiteral("Számla szám"), QStringLiteral("Telep")}));
}

namespace {

// The widgets a layout places, also those of the layouts inside it.
void collectPlaced(QLayout *layout, QList<QWidget *> &out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            out << w;
        else if (QLayout *inner = item->layout())
            collectPlaced(inner, out);
    }
}

} // namespace

// Each criterion stands in a place of its own: none is drawn over another, where a click
// would reach the one on top only.
TEST_F(BillHeaderFieldsTest, NoCriterionIsDrawnOverAnother)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.resize(1366, 768);
    w.show();
    QWidget *panel = w.chk_other_sites->parentWidget();
    ASSERT_NE(panel->layout(), nullptr);
    panel->layout()->activate();
    QList<QWidget *> placed;
    collectPlaced(panel->layout(), placed);
    placed.removeIf([](QWidget *x) { return !x->isVisible(); });
    ASSERT_TRUE(placed.contains(w.chk_other_sites));
    ASSERT_TRUE(placed.contains(w.ListBox1));
    for (int a = 0; a < placed.size(); ++a)
        for (int b = a + 1; b < placed.size(); ++b) {
            const QRect ra(placed[a]->mapTo(panel, QPoint()), placed[a]->size());
            const QRect rb(placed[b]->mapTo(panel, QPoint()), placed[b]->size());
            EXPECT_FALSE(ra.intersects(rb)) << placed[a]->objectName().toStdString() << " over "
                                            << placed[b]->objectName().toStdString();
        }
}

// Every invoice of the books is some site's: listed with the other sites' invoices, each
// row names its site, and the seed's repair-order invoice stands in its own site's list.
TEST_F(BillHeaderFieldsTest, EveryInvoiceOfTheBooksNamesItsSite)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    choose(w, {QStringLiteral("Számla szám"), QStringLiteral("Telep")});
    w.chk_other_sites->setChecked(true);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(captions(w), (QStringList{QStringLiteral("Számla szám"), QStringLiteral("Telep")}));
    ASSERT_GT(w.tv->RowCount(), 0);
    QStringList withoutSite;
    for (int row = 0; row < w.tv->RowCount(); ++row)
        if (w.tv->CellText(row, 1).trimmed().isEmpty())
            withoutSite << w.tv->CellText(row, 0);
    EXPECT_EQ(withoutSite, QStringList());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where site_id is null")), QStringLiteral("0"));

    w.chk_other_sites->setChecked(false);
    search(w, QStringLiteral("MSZ-7301"));
    ASSERT_TRUE(w.q_inv->Active());
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(w.tv->CellText(0, 0), QStringLiteral("MSZ-7301"));
}

// The to-number takes the from-number as it is typed; entering it then by the mouse or by Tab
// and typing replaces what the copy put there instead of adding to it, and a to-number typed
// by hand is kept when the user comes back to it.
TEST_F(BillHeaderFieldsTest, TheToNumberTakesTheFromNumberAndTypingThereReplacesTheCopy)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (const bool byMouse : {true, false}) {
        TBillheader_search_frm w;
        w.resize(1366, 768);
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        QTest::mouseClick(w.e_number_from, Qt::LeftButton);
        QTest::keyClicks(w.e_number_from, QStringLiteral("SZ-2026/000001"));
        EXPECT_EQ(w.e_number_to->text(), QStringLiteral("SZ-2026/000001"));
        if (byMouse)
            QTest::mouseClick(w.e_number_to, Qt::LeftButton);
        else
            w.e_number_to->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w.e_number_to->hasFocus());
        QTest::keyClicks(w.e_number_to, QStringLiteral("SZ-2026/000009"));
        EXPECT_EQ(w.e_number_to->text(), QStringLiteral("SZ-2026/000009")) << byMouse;
        EXPECT_EQ(w.e_number_from->text(), QStringLiteral("SZ-2026/000001"));
        // Typed by hand, the to-number is the user's: a click places the cursor in it again.
        QTest::mouseClick(w.e_number_from, Qt::LeftButton);
        QTest::mouseClick(w.e_number_to, Qt::LeftButton);
        QTest::keyClick(w.e_number_to, Qt::Key_End);
        QTest::keyClicks(w.e_number_to, QStringLiteral("0"));
        EXPECT_EQ(w.e_number_to->text(), QStringLiteral("SZ-2026/0000090")) << byMouse;
    }
}
