// The receipt item dialog against the reference server offscreen, opened the way the
// receipt windows open it: a changed unit converts the quantity and the price (units
// that do not convert keep the line as it was); quick mode puts the line only into the
// caller's rows, appending or changing the current one; a scanned part number given with
// append, and an automatic quantity on an existing line, are confirmed at opening
// without the dialog on screen; the scanner's suffix typed after a part number confirms
// a line of one; a supplier's price-list part without an article card proposes the
// list's sell price and margin and gets its card when the line is written.

#include "base/langtext.h"
#include "base/numbertext.h"
#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/margins.h"
#include "parts/receipt/receitem.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

using choosertest::OnModal;

namespace {

constexpr int kSupplier = 44401, kOil = 44401, kHead = 44401, kLine = 44411, kMargin = 44401, kStock = 1;

class ReceiptItemModesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'T444 Kenőanyag Nagyker Kft.', '7622', 'Pécs', 'Siklósi út 12.')")
                      .arg(kSupplier));
        // Oil kept in litres, bought in millilitres too; its pieces do not convert.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id, "
                                 "list_price, purchase_unit_id, purchase_mp, package_unit_id) values (%1, "
                                 "'T444-OLAJ', 'Motorolaj 5W30 T444', 1, 2, 1, 6000, 3, 1000, 1)")
                      .arg(kOil));
        serverSql(QStringLiteral("insert into art_unit_conv values (%1, 2, 3, 1000), (%1, 3, 2, 0.001)").arg(kOil));
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, currency_id, rate, pexport, supply_voucher) values "
                                 "(%1, 1, 'BSZ', %2, 1, '2026-12-18 00:00:00', '2026-12-18 00:00:00', "
                                 "'2026-12-18 00:00:00', 1, 1, '1', 'T444-SZ-1')")
                      .arg(kHead)
                      .arg(kSupplier));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // A new line of the seeded voucher, received into the main store.
    TReceiptItemEdit request()
    {
        TReceiptItemEdit r;
        r.headId = kHead;
        r.itemNo = 1;
        r.destinationKind = 1;
        r.supplierId = kSupplier;
        r.partnerName = QStringLiteral("T444 Kenőanyag Nagyker Kft.");
        r.storeId = kStock;
        r.currencyId = 1;
        r.currencyName = QStringLiteral("HUF");
        r.rate = 1;
        r.vatDate = r.itemDate = QDate(2026, 12, 18);
        r.siteId = 1;
        r.invoiceMode = true;
        return r;
    }

    // The seeded voucher's line of two litres at 6000.
    void seedLine()
    {
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, to_type, to_id, locator1, unit_id) values (%1, %2, 1, 1, %3, "
                                 "'Motorolaj 5W30 T444', 2, 6000, 12000, 6000, 12000, 3240, 1, 27, 3240, 1, %4, "
                                 "'T444-P1', 2)")
                      .arg(kLine)
                      .arg(kHead)
                      .arg(kOil)
                      .arg(kStock));
    }

    TReceiptItemEdit existingLine()
    {
        TReceiptItemEdit r = request();
        r.tempId = kLine;
        r.partId = kOil;
        r.unitId = 2;
        r.quantity = 2;
        r.price = 6000;
        r.net = 12000;
        r.taxId = 1;
        r.taxRate = 27;
        r.vatValue = 3240;
        r.locator = QStringLiteral("T444-P1");
        r.partText = QStringLiteral("T444-OLAJ Motorolaj 5W30 T444");
        return r;
    }

    QString lines(const QString &columns)
    {
        return serverValue(QStringLiteral("select nvl(group_concat(%1, ','), '-') from (select * from "
                                          "move_temp_item where temp_head_id = %2 order by temp_id)")
                               .arg(columns)
                               .arg(kHead));
    }

    void setParam(const QString &code, const QString &column, const QString &value)
    {
        serverSql(QStringLiteral("insert into system_params (param_id, code, params_type) select (select "
                                 "max(param_id) from system_params) + 1, '%1', 'F' where not exists (select 1 from "
                                 "system_params where code = '%1')")
                      .arg(code));
        serverSql(QStringLiteral("update system_params set %1 = %2 where code = '%3'").arg(column, value, code));
        dm->GetSysParamFlag(code, 0, 0, true);
        dm->GetSysParamInt(code, 0, 0, true);
    }

    static void type(TZCustomNumEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, text);
        QMetaObject::invokeMethod(edit, "editingFinished");
    }

    static void lookUp(Trece_item_frm *d, const QString &number)
    {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, number);
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
    }

    // An oil filter on the supplier's price list, with its sell price and margin, that has
    // no article card yet.
    void seedFilter()
    {
        serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values (%1, 'T444', "
                                 "'T444 haszonkulcs', 20)")
                      .arg(kMargin));
        serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, "
                                 "recomended_price, margin_id, tax_id, art_unit, currency_id, artgroup_id) values (44402, "
                                 "%1, 'T444-SZURO', 'Olajszűrő T444', 2000, 3500, %2, 1, 1, 1, 1)")
                      .arg(kSupplier)
                      .arg(kMargin));
        // The supplier's price list the part search reads.
        serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price, art_name, unit_id) values "
                                 "(%1, 'T444-SZURO', 1, 2000, 'Olajszűrő T444', 1)")
                      .arg(kSupplier));
    }

    std::string said() { return dialogs.messages().join(u'|').toStdString(); }
};

TEST_F(ReceiptItemModesTest, AChangedUnitConvertsTheQuantityAndPriceAndAnUnconvertibleOneIsTakenBack)
{
    QString beforeChange, inMillilitres, afterRefusal;
    int unitAfterRefusal = 0;
    bool closed = false;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        lookUp(d, QStringLiteral("T444-OLAJ"));
        type(d->ne_q, QStringLiteral("2"));
        type(d->ne_price, QStringLiteral("6000"));
        const auto shown = [d] { return d->ne_q->text() + u'@' + d->ne_price->text() + u'=' + d->ne_value->text(); };
        beforeChange = QString::number(d->dbc_unit->KeyValue().toInt()) + u':' + shown();
        d->dbc_unit->SetKeyValue(3);
        inMillilitres = shown();
        dialogs.clear();
        d->dbc_unit->SetKeyValue(1);
        unitAfterRefusal = d->dbc_unit->KeyValue().toInt();
        afterRefusal = shown();
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        closed = !d->isVisible();
    });
    TReceiptItemEdit r = request();
    const bool ok = TPartsServices::EditReceiptItem(r);
    ASSERT_TRUE(item.answered()) << said();
    EXPECT_EQ(beforeChange, QStringLiteral("2:2@6000=12000"));
    EXPECT_EQ(inMillilitres, QStringLiteral("2000@6=12000")) << "a litre is 1000 ml: the value stays";
    EXPECT_EQ(unitAfterRefusal, 3) << "pieces do not convert from millilitres";
    EXPECT_EQ(afterRefusal, inMillilitres);
    EXPECT_TRUE(closed) << said();
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines(QStringLiteral("art_id || '|' || unit_id || '|' || quantity || '|' || curr_price || '|' || value")),
              QStringLiteral("%1|3|2000|6|12000").arg(kOil));
}

// Quick mode: the caller's rows only, appended or the current one changed; the server
// keeps what it had.
TEST_F(ReceiptItemModesTest, QuickModePutsTheLineOnlyIntoTheCallersRows)
{
    const struct
    {
        const char *name;
        bool append;
        int tempId;
        int rowsAfter;
        const char *flag;
    } cases[] = {
        {"append", true, 0, 2, ""},
        {"change the current new row", false, 0, 1, ""},
        {"change the current existing row", false, kLine, 1, "*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TZMemTable rows;
        for (const auto &[name, type] : {std::pair{"TEMP_ID", ftInteger}, {"ART_NUMBER", ftString},
                                         {"DESCRIPTION", ftString}, {"QUANTITY", ftFloat}, {"PRICE", ftFloat},
                                         {"VALUE", ftFloat}, {"TAX_VALUE", ftFloat}, {"FLAG", ftString}}) {
            rows.FieldDefs().Add(QString::fromLatin1(name), type);
            rows.AddField(QString::fromLatin1(name), type, type == ftString ? 60 : 0);
        }
        rows.Open();
        rows.AppendRecord({QVariant(), QStringLiteral("T444-ELSO"), QStringLiteral("Első sor"), 1.0, 10.0, 10.0,
                           2.7, QString()});
        const QString serverBefore = lines(QStringLiteral("temp_id || '|' || quantity"));
        bool quantityFocused = false;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            quantityFocused = d->focusWidget() == d->ne_q;
            type(d->ne_q, QStringLiteral("3"));
            type(d->ne_price, QStringLiteral("1500"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        TReceiptItemEdit r = request();
        r.quickMode = true;
        r.append = c.append;
        r.tempId = c.tempId;
        r.items = &rows;
        r.taxId = 1;
        r.taxRate = 27;
        r.partText = QStringLiteral("T444 GYORS 7");
        EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(quantityFocused) << "a quick line with its text starts at the quantity";
        EXPECT_EQ(rows.RecordCount(), c.rowsAfter);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ART_NUMBER"))->AsString(), QStringLiteral("T444 GYORS 7"))
            << "the whole text is the part number";
        EXPECT_EQ(rows.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QString());
        EXPECT_EQ(rows.FieldByName(QStringLiteral("QUANTITY"))->AsFloat(), 3);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("VALUE"))->AsFloat(), 4500);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TAX_VALUE"))->AsFloat(), 1215);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("FLAG"))->AsString(), QString::fromLatin1(c.flag));
        EXPECT_EQ(lines(QStringLiteral("temp_id || '|' || quantity")), serverBefore) << "nothing is written";
    }
}

// At opening: a scanned part of a supplier's list (no card, so no quantity yet) gets a
// quantity of one and is confirmed, and an automatic quantity confirms an existing line,
// both without the dialog on screen; a scanned article takes its quantity of one and
// waits on the quantity.
TEST_F(ReceiptItemModesTest, AScannedPartWithAppendAndAnAutomaticQuantityAreConfirmedAtOpening)
{
    seedFilter();
    {
        OnModal<Trece_item_frm> shown([](Trece_item_frm *d) { d->reject(); }, 3000);
        TReceiptItemEdit r = request();
        r.append = true;
        r.partText = QStringLiteral("T444-SZURO");
        EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
        EXPECT_FALSE(shown.answered()) << said();
        EXPECT_GT(r.tempId, 0);
        const QString card = serverValue(QStringLiteral("select art_id from article where art_number = 'T444-SZURO'"));
        ASSERT_FALSE(card.isEmpty()) << said();
        EXPECT_EQ(lines(QStringLiteral("art_id || '|' || quantity || '|' || curr_price || '|' || to_id")),
                  QStringLiteral("%1|1|2000|%2").arg(card).arg(kStock));
    }
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(kHead));
    {
        QString state;
        OnModal<Trece_item_frm> shown([&](Trece_item_frm *d) {
            state = d->ce_part->text() + u'|' + d->ne_q->text() + u'|' + (d->focusWidget() ? d->focusWidget()->objectName() : QString());
            d->reject();
        });
        TReceiptItemEdit r = request();
        r.append = true;
        r.partText = QStringLiteral("T444-OLAJ");
        EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(shown.answered());
        EXPECT_EQ(state, QStringLiteral("T444-OLAJ Motorolaj 5W30 T444|1|ne_q"));
        EXPECT_EQ(lines(QStringLiteral("temp_id")), QStringLiteral("-"));
    }
    seedLine();
    {
        OnModal<Trece_item_frm> shown([](Trece_item_frm *d) { d->reject(); }, 3000);
        TReceiptItemEdit r = existingLine();
        r.autoQuantity = 5;
        EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
        EXPECT_FALSE(shown.answered()) << said();
        EXPECT_EQ(r.tempId, kLine);
        EXPECT_EQ(lines(QStringLiteral("temp_id || '|' || quantity || '|' || value")),
                  QStringLiteral("%1|5|30000").arg(kLine));
    }
}

// The suffix ends the part number in the part edit: the part is looked up with a
// quantity of one and the quantity waits; Return there confirms the line. A suffix that
// is Return itself does the same.
TEST_F(ReceiptItemModesTest, TheScannersSuffixLooksThePartUpAndReturnConfirmsIt)
{
    for (const auto &[suffix, key] : {std::pair{36, "$"}, std::pair{13, "\r"}}) {
        SCOPED_TRACE(suffix);
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(kHead));
        setParam(QStringLiteral("barcode_suffix"), QStringLiteral("num_value"), QString::number(suffix));
        QString afterSuffix;
        bool closed = false;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T444-OLAJ"));
            if (suffix == 13)
                QTest::keyClick(d->ce_part, Qt::Key_Return);
            else
                qiro::test::typeText(d->ce_part, QString::fromLatin1(key));
            afterSuffix = QString::number(d->isVisible()) + u'|' + d->ne_q->text() + u'|' +
                          (d->focusWidget() ? d->focusWidget()->objectName() : QString());
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            closed = !d->isVisible();
            if (!closed)
                d->reject();
        });
        TReceiptItemEdit r = request();
        EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(item.answered());
        EXPECT_EQ(afterSuffix, QStringLiteral("1|1|ne_q"));
        EXPECT_TRUE(closed) << said();
        EXPECT_EQ(lines(QStringLiteral("art_id || '|' || quantity || '|' || description")),
                  QStringLiteral("%1|1|Motorolaj 5W30 T444").arg(kOil));
    }
}

TEST_F(ReceiptItemModesTest, ASuppliersListPartProposesItsSellPriceAndMarginAndGetsItsCard)
{
    seedFilter();
    setParam(QStringLiteral("sellpricemod_at_receive"), QStringLiteral("flag"), QStringLiteral("'y'"));
    QString proposed, margin;
    bool boxShown = false, closed = false;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        lookUp(d, QStringLiteral("T444-SZURO"));
        boxShown = d->gb_sellprice->isVisible();
        proposed = d->ce_sellprice->text() + u'/' + d->ce_sellprice_br->text();
        margin = d->cdb_margin->currentData().toString();
        type(d->ne_q, QStringLiteral("4"));
        type(d->ne_price, QStringLiteral("2000"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        closed = !d->isVisible();
        if (!closed)
            d->reject();
    });
    TReceiptItemEdit r = request();
    EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(proposed, QStringLiteral("3500/4445")) << "the list's price, gross at 27 %";
    EXPECT_EQ(margin, QString::number(kMargin));
    EXPECT_TRUE(closed) << said();
    const QString card = serverValue(QStringLiteral("select art_id from article where art_number = 'T444-SZURO'"));
    ASSERT_FALSE(card.isEmpty()) << "the card is made from the list";
    EXPECT_EQ(lines(QStringLiteral("art_id || '|' || quantity || '|' || curr_price")),
              QStringLiteral("%1|4|2000").arg(card));
}

} // namespace

namespace {

// What the dialog offers follows the system's settings and the way it was opened.
TEST_F(ReceiptItemModesTest, TheSellPriceBoxProjectRowAndLocksFollowTheSettingsAndTheMode)
{
    seedLine();
    const struct
    {
        const char *name;
        const char *flag;
        void (*adjust)(TReceiptItemEdit &);
        const char *shown; // sell price box, project row, part edit, quantity, unit, price editable
    } cases[] = {
        {"no setting", nullptr, [](TReceiptItemEdit &) {}, "0|0|1|1|1|1"},
        {"sell prices changed at receipt", "sellpricemod_at_receive", [](TReceiptItemEdit &) {}, "1|0|1|1|1|1"},
        {"sell price alarm", "sell_price_alarm", [](TReceiptItemEdit &) {}, "1|0|1|1|1|1"},
        {"a Czech receipt", "sellpricemod_at_receive", [](TReceiptItemEdit &r) { r.czskReceipt = true; },
         "0|0|1|1|1|1"},
        {"to the partner", "sellpricemod_at_receive", [](TReceiptItemEdit &r) { r.destinationKind = 10; },
         "0|0|1|1|1|1"},
        {"projects", "project_exists", [](TReceiptItemEdit &) {}, "0|1|1|1|1|1"},
        {"price change", nullptr, [](TReceiptItemEdit &r) { r.priceChangeMode = true; }, "0|0|0|0|0|1"},
        {"view only", nullptr, [](TReceiptItemEdit &r) { r.viewOnly = true; }, "0|0|0|0|0|0"},
        {"exchange part", nullptr, [](TReceiptItemEdit &r) { r.changePart = true; }, "0|0|0|0|0|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.flag)
            setParam(QString::fromLatin1(c.flag), QStringLiteral("flag"), QStringLiteral("'y'"));
        const auto reset = qScopeGuard([&] {
            if (c.flag)
                setParam(QString::fromLatin1(c.flag), QStringLiteral("flag"), QStringLiteral("null"));
        });
        QString shown;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            const auto on = [](bool b) { return QString::number(b ? 1 : 0); };
            shown = QStringList{on(d->gb_sellprice->isVisible()), on(d->e_project->isVisible()),
                                on(d->ce_part->isEnabled() && !d->ce_part->isReadOnly()),
                                on(d->ne_q->isEnabled() && !d->ne_q->isReadOnly()), on(d->dbc_unit->isEnabled()),
                                on(d->ne_price->isEnabled() && !d->ne_price->isReadOnly())}
                        .join(u'|');
            d->reject();
        });
        TReceiptItemEdit r = existingLine();
        c.adjust(r);
        EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(item.answered());
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

} // namespace

namespace {

// An existing line opens with the part's place in its store and what is free there; the
// line's own locator stays, locked while the place holds stock.
TEST_F(ReceiptItemModesTest, AnExistingLineShowsTheFreeStockOfItsStore)
{
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, location) values "
                             "(44401, %1, 1, %2, 7, 'T444-P1')")
                  .arg(kOil)
                  .arg(kStock));
    seedLine();
    QString shown;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        shown = d->ne_freesum->text() + u'|' + d->e_loc->text() + u'|' + QString::number(d->e_loc->isReadOnly());
        d->reject();
    });
    TReceiptItemEdit r = existingLine();
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(shown, QStringLiteral("7|T444-P1|1"));
}

// The locator and the billing data's shipment note and invoice number take capitals as
// they are typed, and the line is written so.
TEST_F(ReceiptItemModesTest, TheLocatorAndTheBillingNumbersAreTypedInCapitals)
{
    seedLine();
    QStringList shown;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        for (QLineEdit *e : {d->e_loc, d->e_bdata_szallev, d->e_sup_inv_number}) {
            e->setFocus();
            e->selectAll();
            qiro::test::typeText(e, QStringLiteral("t444-q%1").arg(shown.size() + 1));
            shown << e->text();
        }
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    });
    TReceiptItemEdit r = existingLine();
    EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("T444-Q1"), QStringLiteral("T444-Q2"), QStringLiteral("T444-Q3")}));
    EXPECT_EQ(lines(QStringLiteral("locator1 || '|' || shipment_note_num || '|' || supplier_invoice_number")),
              QStringLiteral("T444-Q1|T444-Q2|T444-Q3"));
}

// The store holds the oil in litres: a line kept in millilitres shows its free stock in
// millilitres, and so does a new line once its unit is changed.
TEST_F(ReceiptItemModesTest, TheFreeStockIsShownInTheLinesUnit)
{
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, location) values "
                             "(44402, %1, 1, %2, 7, 'T444-P1')")
                  .arg(kOil)
                  .arg(kStock));
    seedLine();
    serverSql(QStringLiteral("update move_temp_item set unit_id = 3, quantity = 2000, price = 6 where temp_id = %1")
                  .arg(kLine));
    QString existing, changed;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        existing = d->ne_freesum->text();
        d->dbc_unit->SetKeyValue(2);
        changed = d->ne_freesum->text() + u'|' + d->ne_q->text();
        d->reject();
    });
    TReceiptItemEdit r = existingLine();
    r.unitId = 3;
    r.quantity = 2000;
    r.price = 6;
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(existing, QStringLiteral("7000")) << "7 litres are 7000 ml";
    EXPECT_EQ(changed, QStringLiteral("7|2")) << "back in litres";
}

// A code read by the scanner into an empty part edit is looked up as if its suffix had
// been typed there: the part with a quantity of one, then what the line still lacks (the
// store here).
TEST_F(ReceiptItemModesTest, AScannedCodeIsLookedUpIntoAnEmptyPartEdit)
{
    setParam(QStringLiteral("use_barcode"), QStringLiteral("flag"), QStringLiteral("'y'"));
    setParam(QStringLiteral("barcode_prefix"), QStringLiteral("num_value"), QStringLiteral("35"));
    setParam(QStringLiteral("barcode_suffix"), QStringLiteral("num_value"), QStringLiteral("36"));
    // The part number printed as the bar code.
    setParam(QStringLiteral("barcode_partnumber"), QStringLiteral("flag"), QStringLiteral("'y'"));
    QString shown;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("#T444-OLAJ$"));
        shown = d->ce_part->text() + u'|' + d->ne_q->text() + u'|' +
                (d->focusWidget() ? d->focusWidget()->objectName() : QString());
        d->reject();
    });
    TReceiptItemEdit r = request();
    r.storeId = 0;
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(shown, QStringLiteral("T444-OLAJ Motorolaj 5W30 T444|1|dbc_stock")) << said();
}

// The line as the clerk meets it: the part looked up shows its whole number in its field, every field of the dialog is labelled, and a line of an invoice from another
// EU country shows the code of its EU exemption beside its 0 VAT, not the part's own 27.
TEST_F(ReceiptItemModesTest, TheLineShowsItsWholePartItsLabelsAndAnEuLinesOwnVatCode)
{
    serverSql(QStringLiteral("update article set art_number = 'T444-OLAJ-5W30-LONGLIFE-IV', art_name = "
                             "'Motorolaj 5W30 Longlife IV szintetikus T444' where art_id = %1")
                  .arg(kOil));
    serverSql(QStringLiteral("update move_temp_head set pexport = '2' where temp_head_id = %1").arg(kHead));
    QString part, code, rate, vat;
    int visibleChars = -1;
    QStringList unlabelled;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        lookUp(d, QStringLiteral("T444-OLAJ-5W30-LONGLIFE-IV"));
        type(d->ne_q, QStringLiteral("2"));
        type(d->ne_price, QStringLiteral("6000"));
        part = d->ce_part->text();
        d->ce_part->setCursorPosition(0);
        const int right = d->ce_part->ButtonVisible() ? d->ce_part->Button()->geometry().left() - 1
                                                      : d->ce_part->contentsRect().right();
        visibleChars = d->ce_part->cursorPositionAt(QPoint(right, d->ce_part->height() / 2));
        code = d->lc_vat_code->currentText();
        rate = d->ne_taxrate->text();
        vat = d->ne_taxvalue->text();
        unlabelled = qiro::test::UnlabelledLists(d);
        d->reject();
    });
    TReceiptItemEdit r = request();
    r.exportType = 2;
    r.import = true;
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_TRUE(part.startsWith(QStringLiteral("T444-OLAJ-5W30-LONGLIFE-IV"))) << part.toStdString();
    // The number whole, and the name after it as far as half the screen takes it.
    EXPECT_GE(visibleChars, QStringLiteral("T444-OLAJ-5W30-LONGLIFE-IV Motorolaj").size())
        << part.left(visibleChars).toStdString() << " of " << part.toStdString();
    EXPECT_TRUE(unlabelled.isEmpty()) << unlabelled.join(u'|').toStdString();
    EXPECT_EQ(code, serverValue(QStringLiteral("select code from taxcode where tax_id = (select num_value from "
                                               "system_params where code = 'vat_exemption_eu_tax_id')")));
    EXPECT_EQ(qiro::ReadNumberText(rate), 0) << rate.toStdString();
    EXPECT_EQ(qiro::ReadNumberText(vat), 0) << vat.toStdString();
}

} // namespace

namespace {

// Insert in the margin list opens the margin groups on the current one; the group chosen
// there is taken, with its percentage and the sell price it gives.
TEST_F(ReceiptItemModesTest, InsertInTheMarginListChoosesAGroupFromTheMarginGroups)
{
    setParam(QStringLiteral("sellpricemod_at_receive"), QStringLiteral("flag"), QStringLiteral("'y'"));
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, sellpricemod_at_receive) values "
                             "(44401, 'T444', 'T444 kenőanyagok', 'y')"));
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values (44401, 'T444A', "
                             "'T444 húsz', 20), (44402, 'T444B', 'T444 huszonöt', 25)"));
    // The margin groups list their names in the session's language.
    serverSql(QStringLiteral("insert into params_name values ('MARGIN', 1, 44401, NULL, 'T444 húsz', NULL), "
                             "('MARGIN', 1, 44402, NULL, 'T444 huszonöt', NULL)"));
    serverSql(QStringLiteral("update article set artgroup_id = 44401, margin_id = 44401 where art_id = %1").arg(kOil));
    seedLine();
    QString before, after;
    bool chooserShown = false;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        before = d->cdb_margin->currentData().toString();
        OnModal<Tmargin_frm> groups([&](Tmargin_frm *w) {
            chooserShown = true;
            ASSERT_TRUE(w->LocateBy(QStringLiteral("MARGIN_ID"), 44402));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        d->cdb_margin->setFocus();
        QTest::keyClick(d->cdb_margin, Qt::Key_Insert);
        after = d->cdb_margin->currentData().toString() + u'|' + d->e_marginvalue->text() + u'|' +
                d->ce_sellprice->text();
        d->reject();
    });
    TReceiptItemEdit r = existingLine();
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
    ASSERT_TRUE(item.answered());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(before, QStringLiteral("44401"));
    EXPECT_EQ(after, QStringLiteral("44402|25|8000")) << "6000 at a quarter margin";
}

} // namespace

namespace {

// A Hungarian credit line asks for its reference invoice as soon as the quantity turns
// negative; a Czech line's net value follows its price and is typed only without one.
TEST_F(ReceiptItemModesTest, TheLocalityDecidesWhatTheAmountsAskFor)
{
    QString required;
    {
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            const auto mark = [d] {
                const TZCustomRequiredField *m = GetRequiredField(d->e_ref_invoice);
                return QString::number(m && m->Required() ? 1 : 0);
            };
            required = mark();
            type(d->ne_q, QStringLiteral("-1"));
            required += mark();
            type(d->ne_q, QStringLiteral("2"));
            required += mark();
            d->reject();
        });
        TReceiptItemEdit r = request();
        r.referenceInvoiceId = 0;
        TPartsServices::EditReceiptItem(r);
        ASSERT_TRUE(item.answered());
    }
    EXPECT_EQ(required, QStringLiteral("010"));

    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    QString netLocked;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        const auto locked = [d] { return QString::number(d->ne_value->isReadOnly() ? 1 : 0); };
        lookUp(d, QStringLiteral("T444-OLAJ"));
        type(d->ne_price, QStringLiteral("0"));
        netLocked = locked();
        type(d->ne_price, QStringLiteral("6000"));
        netLocked += locked();
        type(d->ne_price, QStringLiteral("0"));
        netLocked += locked();
        type(d->ne_value, QStringLiteral("500"));
        netLocked += locked();
        d->reject();
    });
    TReceiptItemEdit r = request();
    TPartsServices::EditReceiptItem(r);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(netLocked, QStringLiteral("0101"));
}

} // namespace

namespace {

// Where every line must name its place, the locator is marked required as the dialog
// opens, before OK refuses an empty one; elsewhere it is not.
TEST_F(ReceiptItemModesTest, TheLocatorIsMarkedRequiredWhereEveryLineNeedsOne)
{
    const struct
    {
        const char *value;
        bool required;
    } cases[] = {{"'y'", true}, {"null", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        setParam(QStringLiteral("need_locator"), QStringLiteral("flag"), QString::fromLatin1(c.value));
        const auto reset = qScopeGuard(
            [&] { setParam(QStringLiteral("need_locator"), QStringLiteral("flag"), QStringLiteral("null")); });
        bool marked = !c.required;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            TZCustomRequiredField *mark = GetRequiredField(d->e_loc);
            marked = mark && mark->Required();
            d->reject();
        });
        TReceiptItemEdit r = request();
        EXPECT_FALSE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(item.answered());
        EXPECT_EQ(marked, c.required);
    }
}

} // namespace

namespace {

// Where each place holds one part, a place that a pending voucher fills with another part
// is refused as a stocked one is (naming the voucher); one it names with nothing is asked
// about, and Yes keeps the place.
TEST_F(ReceiptItemModesTest, APlaceAPendingVoucherFillsWithAnotherPartIsRefused)
{
    seedLine();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) "
                             "values (44402, 'T444-MAS', 'Fékfolyadék T444', 1, 1, 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_id, tax_rate, tax_value, to_type, to_id, "
                             "locator1, unit_id) values (44412, %1, 1, 2, 44402, 'Fékfolyadék T444', %2, 1000, "
                             "1000, 1, 27, 270, 1, %3, 'T444-P9', 1), (44413, %1, 1, 3, 44402, 'Fékfolyadék T444', "
                             "0, 1000, 0, 1, 27, 0, 1, %3, 'T444-P8', 1)")
                  .arg(kHead)
                  .arg(3)
                  .arg(kStock));
    setParam(QStringLiteral("unique_locator"), QStringLiteral("flag"), QStringLiteral("'y'"));
    const auto reset = qScopeGuard(
        [&] { setParam(QStringLiteral("unique_locator"), QStringLiteral("flag"), QStringLiteral("null")); });
    const struct
    {
        const char *locator;
        bool refused;
    } cases[] = {{"T444-P9", true}, {"T444-P8", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locator);
        dialogs.clear();
        dialogs.answerNext(mrYes);
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->e_loc->setFocus();
            d->e_loc->selectAll();
            qiro::test::typeText(d->e_loc, QString::fromLatin1(c.locator));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        TReceiptItemEdit r = existingLine();
        EXPECT_EQ(TPartsServices::EditReceiptItem(r), !c.refused) << said();
        ASSERT_TRUE(item.answered());
        int warnings = 0, questions = 0;
        for (const auto &record : dialogs.records()) {
            if (!record.Message.contains(QStringLiteral("T444-MAS")))
                continue;
            warnings += record.DlgType == mtWarning && record.Message.contains(u'(');
            questions += record.DlgType == mtConfirmation;
        }
        EXPECT_EQ(warnings, c.refused ? 1 : 0) << said();
        EXPECT_EQ(questions, c.refused ? 0 : 1) << said();
        EXPECT_EQ(serverValue(QStringLiteral("select locator1 from move_temp_item where temp_id = %1").arg(kLine)),
                  c.refused ? QStringLiteral("T444-P1") : QString::fromLatin1(c.locator));
    }
}

} // namespace

namespace {

// A line goes to the chosen store as that store's kind: into a consignment store it is a
// consignment receipt, into the main store an ordinary one.
TEST_F(ReceiptItemModesTest, ALineIsReceivedAsTheKindOfItsStore)
{
    constexpr int kConsignment = 44420;
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id, excise_allowed) "
                             "values (%1, 'T444B', 'T444 bizományi raktár', 1, 4, 'y')")
                  .arg(kConsignment));
    serverSql(QStringLiteral("insert into artgroup_stock values (1, %1)").arg(kConsignment));
    const struct
    {
        int store;
        const char *written;
    } cases[] = {{kConsignment, "4|44420"}, {kStock, "1|1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.store);
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(kHead));
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->dbc_stock->setCurrentIndex(d->dbc_stock->findData(c.store));
            lookUp(d, QStringLiteral("T444-OLAJ"));
            type(d->ne_q, QStringLiteral("1"));
            type(d->ne_price, QStringLiteral("6000"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        TReceiptItemEdit r = request();
        r.storeId = c.store;
        EXPECT_TRUE(TPartsServices::EditReceiptItem(r)) << said();
        ASSERT_TRUE(item.answered());
        EXPECT_EQ(lines(QStringLiteral("to_type || '|' || to_id")), QString::fromLatin1(c.written)) << said();
    }
}

} // namespace

namespace {

// A written receipt's line changes only its price; a closed period refuses it with the
// closing's own message and the dialog stays to be cancelled.
TEST_F(ReceiptItemModesTest, APriceChangeInAClosedPeriodIsToldAsAClosingBreach)
{
    seedLine();
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20100: lezárt időszak"), -20100,
                       QStringLiteral("PRICEMOD_STOREMOVE"));
    bool stayed = false;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        type(d->ne_price, QStringLiteral("6500"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        stayed = d->isVisible();
        if (d->isVisible())
            d->reject();
    });
    TReceiptItemEdit r = existingLine();
    r.priceChangeMode = true;
    r.storeMoveId = kLine;
    EXPECT_FALSE(TPartsServices::EditReceiptItem(r));
    ASSERT_TRUE(item.answered());
    server.clearFaults();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(dialogs.messages().contains(GetLangText(1011476, QStringLiteral("Zárás megsértése")))) << said();
}

} // namespace
