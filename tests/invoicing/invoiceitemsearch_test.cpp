// The invoice item search: its query as a table of criteria, the invoice type list text,
// and the window against the reference server: browsing by invoice number, and the
// credit mode that lists only what is left to credit of an invoice's lines and hands the
// chosen item ids back.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "invoicing/core/invoiceitemsql.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "shell/savedsearch.h"
#include "invoicing/search/billlist.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace choosertest;
using namespace qiro::invoicing;
namespace inv = qiro::invoicing;

namespace {

QString ItemSql(const TInvoiceItemQuery &q)
{
    return q.lines.join(u'\n');
}

QVariant ItemParam(const TInvoiceItemQuery &q, const QString &name)
{
    for (const auto &p : q.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

class InvoiceItemSearchTest : public ChooserSessionTest
{
protected:
    // An issued invoice of prefix SZ for partner 2 with one part line; the line's id.
    int invoiceLine(int tempId, const QString &quantity, const QString &net)
    {
        serverSql(QStringLiteral("insert into move_temp_head (temp_id, user_id, customer, prefix, cre_date, "
                                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                                 "values (%1, 2, 2, 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                                 "trunc(sysdate) + 8, 1, 1, 2, 1, '1')")
                      .arg(tempId));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, tax_id, tax_rate, "
                                 "original_id, original_inv_id) values (%1, %1, 1, 1, 1, 'Féktárcsa első', %2, 12500, "
                                 "%3, 12500, %3, 1, 27, %4, %5)")
                      .arg(tempId)
                      .arg(quantity, net)
                      .arg(m_originalLine > 0 ? QString::number(m_originalLine) : QStringLiteral("null"),
                           m_originalInvoice > 0 ? QString::number(m_originalInvoice) : QStringLiteral("null")));
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        const QJsonObject reply = admin.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), tempId}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
        return serverValue(QStringLiteral("select max(invitem_id) from inv_item")).toInt();
    }
    int m_originalLine = 0, m_originalInvoice = 0;
};

} // namespace

TEST(InvoiceItemSql, CriteriaBecomeNamedParametersAndTheCreditModeKeepsWhatIsLeft)
{
    const struct
    {
        const char *name;
        std::function<void(TInvoiceItemCriteria &)> set;
        const char *text;
        const char *param;
        QVariant value;
    } cases[] = {
        {"one invoice number finds every number starting with it",
         [](auto &c) { c.invNumberFrom = c.invNumberTo = QStringLiteral("SZ-2026/0001"); },
         "i.filing_prefix <= :inv_number_to", "inv_number_to", QStringLiteral("SZ-2026/0001z")},
        {"article name by part", [](auto &c) { c.articleName = QStringLiteral("tárcsa"); c.articleNameByPart = true; },
         "upper(decode(m.temptype_id, 8, m.memo, m.art_name)) like :art_name", "art_name", QStringLiteral("%TÁRCSA%")},
        {"article name from its start", [](auto &c) { c.articleName = QStringLiteral("fék' --"); },
         "like :art_name", "art_name", QStringLiteral("FÉK' --%")},
        {"a chosen article wins over the typed number", [](auto &c) { c.articleId = 5; c.articleNumber = QStringLiteral("X"); },
         "m.art_id = :art_id", "art_id", 5},
        {"outgoing only", [](auto &c) { c.incoming = false; }, "t.in_out = :in_out", "in_out", 2},
        {"customer", [](auto &c) { c.customerId = 2; c.payTypes = {1}; }, "i.cus_id = :cus_id", "cus_id", 2},
        {"pay types without a customer", [](auto &c) { c.payTypes = {1, 4}; }, "i.paytype_id in (:paytype0, :paytype1)",
         "paytype1", 4},
        {"invoice types", [](auto &c) { c.invoiceTypes = {1, 9}; }, "i.inv_type_id in (:inv_type0, :inv_type1)",
         "inv_type0", 1},
        {"caller's currency", [](auto &c) { c.currencyId = 2; }, "i.currency_id = :currency_id", "currency_id", 2},
        {"credit mode with quantity and net",
         [](auto &c) { c.creditMode = true; },
         "having (sum(m.quantity) > 0 and sum(m.quantity - nvl(m.storno_quantity, 0)) > 0 or sum(m.quantity) = 0 "
         "and sum(m.netto - nvl(m.storno_value, 0)) > 0)",
         "", QVariant()},
        {"credit mode with quantity only",
         [](auto &c) { c.creditMode = true; c.values = ivQuantity; },
         "having (sum(m.quantity) > 0 and sum(m.quantity - nvl(m.storno_quantity, 0)) > 0 or sum(m.quantity) = 0)",
         "", QVariant()},
        {"memo lines only by items", [](auto &c) { c.byItems = false; }, "m.temptype_id <> 8", "", QVariant()},
    };
    for (const auto &c : cases) {
        TInvoiceItemCriteria criteria;
        criteria.fields = DefaultInvoiceItemFields();
        c.set(criteria);
        const TInvoiceItemQuery q = BuildInvoiceItemSql(criteria, 1);
        ASSERT_TRUE(q.errorText.isEmpty()) << c.name;
        EXPECT_TRUE(ItemSql(q).contains(QString::fromUtf8(c.text))) << c.name << "\n" << ItemSql(q).toStdString();
        if (*c.param)
            EXPECT_EQ(ItemParam(q, QString::fromLatin1(c.param)), c.value) << c.name;
        for (const auto &p : q.params)
            if (p.second.typeId() == QMetaType::QString)
                EXPECT_FALSE(ItemSql(q).contains(p.second.toString())) << c.name;
    }
    // A customer makes the pay types no criterion; pro-formas are never read.
    TInvoiceItemCriteria customer;
    customer.fields = DefaultInvoiceItemFields();
    customer.customerId = 2;
    customer.payTypes = {1};
    EXPECT_FALSE(ItemSql(BuildInvoiceItemSql(customer, 1)).contains(QStringLiteral("paytype")));
    EXPECT_TRUE(ItemSql(BuildInvoiceItemSql(customer, 1)).contains(QStringLiteral("i.proforma is null")));
    // By items the hidden item id is a column; the invoice number brings the invoice id.
    customer.byItems = true;
    QStringList hidden;
    for (const TInvoiceItemColumn &col : BuildInvoiceItemSql(customer, 1).columns)
        if (col.hidden)
            hidden << col.field;
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("INV_ID"), QStringLiteral("INV_TYPE_ID"), QStringLiteral("INVITEM_ID"),
                                   QStringLiteral("BOOK_ID")}));
    // The partner's name brings the partner's id.
    customer.fields = {8};
    hidden.clear();
    for (const TInvoiceItemColumn &col : BuildInvoiceItemSql(customer, 1).columns)
        if (col.hidden)
            hidden << col.field;
    EXPECT_TRUE(hidden.contains(QStringLiteral("CUS_ID")));
    // Nothing to show or no direction: no query.
    TInvoiceItemCriteria none;
    none.fields = {};
    none.values = 0;
    EXPECT_FALSE(BuildInvoiceItemSql(none, 1).errorText.isEmpty());
    none = TInvoiceItemCriteria();
    none.outgoing = none.incoming = false;
    EXPECT_FALSE(BuildInvoiceItemSql(none, 1).errorText.isEmpty());
}

TEST(InvoiceItemSql, InvoiceTypeListTexts)
{
    const struct
    {
        const char *text;
        QList<int> types;
    } cases[] = {
        {"(3, 4, 21)", {3, 4, 21}},
        {" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )", {3, 4, 21, 6, 12, 14, 15, 86, 87}},
        {"3;4", {3, 4}},
        {"nincs szám", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseInvoiceTypeList(QString::fromLatin1(c.text)), c.types) << c.text;
}

TEST_F(InvoiceItemSearchTest, TheCreditModeListsWhatIsLeftAndHandsBackTheChosenItems)
{
    const int line = invoiceLine(950, QStringLiteral("3"), QStringLiteral("37500"));
    ASSERT_GT(line, 0);
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    m_originalLine = line;
    m_originalInvoice = serverValue(QStringLiteral("select inv_id from inv_item where invitem_id = %1").arg(line)).toInt();
    // A credit note took back one of the three.
    invoiceLine(951, QStringLiteral("-1"), QStringLiteral("-12500"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from inv_item where invitem_id = %1").arg(line)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_value from inv_item where invitem_id = %1").arg(line)),
              QStringLiteral("12500"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));

    TInvoiceItemSearchArgs args;
    args.customerId = 2;
    args.invoiceTypeId = 1;
    args.valueColumns = ivQuantity | ivNetto;
    args.chooseItems = true;
    args.multiSelect = true;
    args.searchAtOnce = true;
    args.creditMode = true;
    args.documentNumber = number;
    args.fields = {16, 3, 17, 10, 18, 11};
    bool shown = false;
    OnModal<Tbill_list_frm> search([&](Tbill_list_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        shown = true;
        EXPECT_FALSE(w->chk_incoming->isChecked());
        EXPECT_FALSE(w->chk_outgoing->isEnabled());
        EXPECT_TRUE(w->e_invnumber_from->text() == number);
        QTRY_VERIFY_WITH_TIMEOUT(w->PageControl1->currentWidget() == w->ts_result, 5000);
        ASSERT_TRUE(w->q_sum->Active());
        ASSERT_EQ(w->dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        // Two left of three, at what is left of the net value.
        const int quantity = w->dbgrid3->ColumnByFieldName(QStringLiteral("QUANTITY"))->Index();
        const int net = w->dbgrid3->ColumnByFieldName(QStringLiteral("NETTO"))->Index();
        EXPECT_EQ(w->dbgrid3->CellValue(0, quantity).toDouble(), 2.0);
        EXPECT_EQ(w->dbgrid3->CellValue(0, net).toDouble(), 25000.0);
        EXPECT_TRUE(w->Okbtn->isVisible());
        ASSERT_TRUE(w->Okbtn->isEnabled());
        QTest::mouseClick(w->Okbtn, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowInvoiceItemSearch(args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    EXPECT_EQ(args.chosenItems, QStringList{QString::number(line)});

    // Once the rest is credited the line is no longer offered.
    invoiceLine(952, QStringLiteral("-2"), QStringLiteral("-25000"));
    OnModal<Tbill_list_frm> again([&](Tbill_list_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        QTRY_VERIFY_WITH_TIMEOUT(w->PageControl1->currentWidget() == w->ts_result, 5000);
        EXPECT_EQ(w->dbgrid3->RowCount(), 0);
        EXPECT_FALSE(w->Okbtn->isEnabled());
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    args.chosenItems.clear();
    EXPECT_FALSE(ShowInvoiceItemSearch(args));
    EXPECT_TRUE(args.chosenItems.isEmpty());
}

TEST_F(InvoiceItemSearchTest, BrowsingGroupsByTheChosenFieldsAndSumsTheValues)
{
    const int line = invoiceLine(960, QStringLiteral("2"), QStringLiteral("25000"));
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    qiro::test::typeText(w.e_invnumber_from, number);
    EXPECT_EQ(w.e_invnumber_to->text(), number);
    w.chk_vat->setChecked(true);
    takeSent();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.dbgrid3->RowCount(), 1);
    const int vat = w.dbgrid3->ColumnByFieldName(QStringLiteral("TAX_VALUE"))->Index();
    EXPECT_EQ(w.dbgrid3->CellValue(0, vat).toDouble(), 6750.0);
    EXPECT_EQ(w.dbgrid3->CellText(0, w.dbgrid3->ColumnByFieldName(QStringLiteral("INVOICE_NUMBER"))->Index()), number);
    // Browsing: no OK, the invoice can be viewed; the typed number went as a parameter.
    EXPECT_FALSE(w.Okbtn->isVisible());
    EXPECT_TRUE(w.b_wiew->isEnabled());
    bool asParameter = false;
    for (const Sent &s : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral(":inv_number_from")))
            asParameter = !body.contains(QStringLiteral("'%1'").arg(number));
    }
    EXPECT_TRUE(asParameter);
    // Back to the criteria; a criteria change closes the result.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_searchcrit);
    qiro::test::typeText(w.e_artname, QStringLiteral("x"));
    EXPECT_FALSE(w.q_sum->Active());
}

TEST_F(InvoiceItemSearchTest, ASavedSetBringsBackItsCriteriaFieldsAndTheDatesOfItsPresetOnTheDayOfLoading)
{
    invoiceLine(970, QStringLiteral("2"), QStringLiteral("25000"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ToQDate(TodayDate());
    Tbill_list_frm w;
    w.show();
    // The previous 30 days by default.
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), today);
    qiro::test::typeText(w.e_artname, QStringLiteral("Fék"));
    w.chk_incoming->click();
    w.chk_vat->click();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.dbgrid3->RowCount(), 1);
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Fékek kimenő számlákon"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_id || '=' || ssc_field_value, ' ') from "
                                         "(select ssc_field_id, ssc_field_value from saved_search_crit where "
                                         "ssc_form_id = 102 and ssc_field_id in (30, 180, 190, 221, 340, 1000) and "
                                         "ssc_id <> '%1' order by ssc_sorszam)")
                              .arg(QString::fromLatin1(kDiscountStatementCriteria))),
              QStringLiteral("30=Fék 180=N 190=Y 221=5 340=Y 1000=16 1000=17 1000=18"));

    // Back to the defaults, other fields, and ten days later the set is loaded.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.e_artname->text().isEmpty());
    EXPECT_TRUE(w.chk_incoming->isChecked());
    EXPECT_FALSE(w.chk_vat->isChecked());
    w.fields = {16};
    const QDate later = today.addDays(10);
    const qiro::DateClock previous = qiro::SetDateClock([later] { return QDateTime(later, QTime(9, 0)); });
    const auto restoreClock = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        // The user's set beside the delivered discount statement.
        int row = -1;
        for (int r = 0; r < d->tv->RowCount(); ++r)
            for (int c = 0; c < d->tv->ColumnCount(); ++c)
                if (d->tv->CellText(r, c) == QStringLiteral("Fékek kimenő számlákon"))
                    row = r;
        ASSERT_GE(row, 0);
        const QRect cell = d->tv->visualRect(d->tv->GridModel()->index(row, 0));
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_load_crit, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.e_artname->text(), QStringLiteral("Fék"));
    EXPECT_FALSE(w.chk_incoming->isChecked());
    EXPECT_TRUE(w.chk_outgoing->isChecked());
    EXPECT_TRUE(w.chk_vat->isChecked());
    EXPECT_EQ(w.fields, (QList<int>{16, 17, 18}));
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), later);
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), later.addDays(-30));
    // The set's name heads the description of a print.
    EXPECT_TRUE(w.CriteriaDescription().startsWith(QStringLiteral("Fékek kimenő számlákon; ")))
        << w.CriteriaDescription().toStdString();
    EXPECT_TRUE(w.CriteriaDescription().contains(QStringLiteral("Part.name: Fék; "))) << w.CriteriaDescription().toStdString();

    // A typed date is no preset: it comes back as typed.
    w.de_perform_from->setFocus();
    inv::SetOptionalDate(w.de_perform_from, QDate(2026, 1, 5));
    EXPECT_EQ(w.perform_preset, -1);
}

TEST_F(InvoiceItemSearchTest, TheResultViewsItsInvoiceLinksItsPartnerToATypeAndChangesAnItemsBookingTitle)
{
    const int line = invoiceLine(980, QStringLiteral("1"), QStringLiteral("12500"));
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    qiro::test::typeText(w.e_invnumber_from, number);
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton);
    w.fields = {16, 8, 18};
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();

    // The partner found joins a partner type.
    serverSql(QStringLiteral("delete from custype_link where cus_id = 2 and custype_id = 3"));
    ASSERT_TRUE(w.btn_cus_group_link->isEnabled());
    const QRect cell = w.dbgrid3->visualRect(w.dbgrid3->GridModel()->index(0, 0));
    QTest::mouseClick(w.dbgrid3->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(w.dbgrid3->SelectedRows().size(), 1);
    OnModal<Tcustype_chose_frm> type([&](Tcustype_chose_frm *d) {
        d->cb_custype->setCurrentIndex(d->cb_custype->findData(3));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_cus_group_link, Qt::LeftButton);
    ASSERT_TRUE(type.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_id = 2 and custype_id = 3 and "
                                         "deleted is null")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("partnercsoport hozzárendelése")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.dbgrid3->SelectedRows().isEmpty());

    // The item's booking title changes; the search runs again on the same item.
    const QString book = QStringLiteral("3"); // MUNKA, an invoice booking title
    OnModal<Tinv_booking_code_frm> chooser([&](Tinv_booking_code_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), book.toInt()));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    w.m_mod_book->trigger();
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select book_id from inv_item where invitem_id = %1").arg(line)), book);
    EXPECT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), line);
    // The same title again writes nothing and does not search again.
    takeSent();
    OnModal<Tinv_booking_code_frm> same([&](Tinv_booking_code_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), book.toInt()));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    w.m_mod_book->trigger();
    ASSERT_TRUE(same.answered());
    for (const Sent &s : takeSent())
        EXPECT_FALSE(QJsonDocument(s.params).toJson().contains("update inv_item")) << QJsonDocument(s.params).toJson().toStdString();

    // A sales invoice opens read-only; an unknown type is named in the message.
    bool viewed = false;
    OnModal<Tsell_frm> view([&](Tsell_frm *s) {
        viewed = true;
        s->reject();
    });
    QTest::mouseClick(w.b_wiew, Qt::LeftButton);
    EXPECT_TRUE(viewed);
    serverSql(QStringLiteral("update invoice set inv_type_id = 99 where inv_id = (select inv_id from inv_item where "
                             "invitem_id = %1)")
                  .arg(line));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    QTest::mouseClick(w.b_wiew, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("bad invtype 99")))
        << dialogs.messages().join(u'|').toStdString();
}
