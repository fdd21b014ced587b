// The parts and repair-order invoice report over the reference server: what a search
// shows for the invoices and vouchers the case seeds, the figures, and the refusals.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/mercedes/mercedesreport.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using choosertest::OnModal;

namespace {

// Each case starts from the same seeded rows, opens the real window through its menu opener and
// drives it with mouse clicks, then reads the result dataset, the widgets and the requests sent to
// the server. The seed dates follow the clock rather than fixed days, so they stay inside the
// period the window proposes. A case that needs different data changes it before it logs in and
// opens the report.
class MercedesReportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The steps below already send SQL through the base fixture, so its set-up has to come
        // first.
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // The seeded invoices and the voucher belong to site 1. The replace form lets this succeed
        // whether or not the row already exists.
        serverSql(QStringLiteral("insert or replace into site_brand (site_id, brand_id, dealercode) values (1, 42701, 'HU41001')"));
        // The previous calendar month, as the window proposes it.
        const QDate today = qiro::ClockNow().date();
        // Both dates are worked out from the first of the current month, so month lengths and the
        // turn of the year need no special handling: on 15 March 2024 they become 1 and 29
        // February, on 10 January the first and last day of December.
        first = QDate(today.year(), today.month(), 1).addMonths(-1);
        last = QDate(today.year(), today.month(), 1).addDays(-1);
        // Must follow the two dates above, since every seeded invoice and voucher is placed
        // relative to them.
        seed();
    }

    // The default time falls in the middle of the day, away from both period limits; rows that
    // test a limit pass their own time.
    QString day(const QDate &d, const char *time = "10:00:00") const
    {
        return d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    }

    // The id does triple duty: it is the key, the number after MBR- and the invoice value.
    // QString::arg replaces every %1 in one go, so a single argument fills all three places.
    void invoice(int id, int type, int customer, const QString &performed, int car = 42781)
    {
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                 "inv_value, car_id, car_km, site_id) values (%1, %2, %3, 'MBR-%1', '%4', %1, %5, "
                                 "12000, 1)")
                      .arg(id)
                      .arg(type)
                      .arg(customer)
                      .arg(performed)
                      .arg(car));
    }

    // The article goes into the SQL unquoted, so "null" gives a line without an article and
    // "42781" a numeric key. The unit price is derived from the net total, 8000 for 2 pieces
    // giving 4000, so the quantity must not be zero.
    void item(int invoice, int id, const char *art, int booked, double quantity, double netto, double listPrice)
    {
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, art_id, booked, quantity, "
                                 "q_multiplayer, price, netto, list_price) values (%1, %2, 1, %3, %4, %5, 1, %6, %7, "
                                 "%8)")
                      .arg(id)
                      .arg(invoice)
                      .arg(QLatin1String(art))
                      .arg(booked)
                      .arg(quantity)
                      .arg(netto / quantity)
                      .arg(netto)
                      .arg(listPrice));
    }

    // The ids lie in a narrow range so that shownRows can tell these rows from others in the
    // database. Changing an amount, a date or a customer here alters the expected strings in
    // several cases.
    void seed()
    {
        // A genuine Mercedes-Benz part, a car of the make and one of another make.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values "
                                 "(42781, 'A0004212512', 'Féktárcsa első', 42711)"));
        serverSql(QStringLiteral("insert into car (car_id, vin_number, brand_id, first_install_date) values "
                                 "(42781, 'WDD2050041F000001', 42701, '2022-03-01 00:00:00')"));
        // Three of the genuine part in stock.
        serverSql(QStringLiteral(
            "insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, storeprice) "
            "values (42781, 42781, 1, 1, 1, 3, 1000)"));
        // A repair-order invoice: 2 hours labour and a genuine part.
        invoice(42781, 2, 1, day(first));
        // This line has no article and its 20000 is expected in the labour column, while the part
        // below is expected in the genuine-parts column.
        item(42781, 427811, "null", 2, 2, 20000, 0);
        // Net and list price differ on purpose: the expected 5000 shows that the report adds up
        // the net amount, not the 6000.
        item(42781, 427812, "42781", 1, 1, 5000, 6000);
        // A parts invoice without genuine parts: left out for the make.
        invoice(42782, 1, 2, day(first.addDays(1)));
        item(42782, 427821, "2", 1, 1, 1500, 1800);
        // A parts invoice of the last evening of the period: the whole last day counts.
        invoice(42783, 1, 2, day(last, "23:30:00"));
        // With an end limit at midnight of the last day, this 23:30 invoice would drop out and
        // 42783:8000:0 would be missing.
        item(42783, 427831, "42781", 1, 2, 8000, 9000);
        // A repair-order voucher with 1.5 hours labour.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, voucher_date, wkf_id, car_id, site_id) values (42785, 'BEL', %1, "
                                 "42785, '%2', 1, 42781, 1)")
                      .arg(first.year())
                      .arg(day(first.addDays(2))));
        // The 1.5 hours at 10000 give the 15000 expected as labour. The voucher has no part line,
        // hence its 0 for genuine parts.
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, witemtype, quantity, "
                                 "q_multiplayer, price, value) values (427851, 42785, 1, 2, 1.5, 1, 10000, 15000)"));
        // An invoice of the day after the period.
        invoice(42784, 2, 1, day(last.addDays(1), "08:00:00"));
        // If the period ran over by a day, this part would show up as an extra 42784:700:0 and
        // break the exact list comparisons.
        item(42784, 427841, "42781", 1, 1, 700, 800);
    }

    // The seeded rows of the report, "invoice:original:labour", by invoice id.
    QStringList shownRows(Tmercedes_report_frm *w)
    {
        // A closed dataset also gives an empty list, so cases that expect no search to have run
        // check Active() themselves.
        QStringList rows;
        TZRpcClientDBQuery *q = w->Q_item();
        if (!q->Active())
            return rows;
        // Vouchers come back in the same column as invoices, which is why 42785 appears among the
        // ids.
        const TField *id = q->FindField(QStringLiteral("INV_ID"));
        for (int i = 0; i < q->RecordCount(); ++i) {
            const int inv = q->ValueAt(i, id).toInt();
            // Drops rows that were not seeded here, so the expected lists do not depend on the
            // other contents of the database.
            if (inv >= 42781 && inv <= 42789)
                rows << QStringLiteral("%1:%2:%3")
                            .arg(inv)
                            .arg(q->ValueAt(i, q->FindField(QStringLiteral("ORIGINAL_NETTO"))).toDouble())
                            .arg(q->ValueAt(i, q->FindField(QStringLiteral("LAB_NETTO"))).toDouble());
        }
        // A text sort is enough to order by id because all the ids kept have five digits. It makes
        // the comparison independent of the order the report returns.
        rows.sort();
        return rows;
    }

    // Opens the report from its menu item and hands it to the case.
    void withReport(const std::function<void(Tmercedes_report_frm *)> &step)
    {
        // The handler has to be in place before the opener is called, because the step runs while
        // the window is open. A failed ASSERT or an early return inside the step leaves only the
        // step, so the close click still follows.
        OnModal<Tmercedes_report_frm> user([&](Tmercedes_report_frm *w) {
            step(w);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_report"), {},
                                         QStringLiteral("interfaces")));
        // Without this check, a window that never appeared would skip the whole step and the case
        // would pass unnoticed.
        EXPECT_TRUE(user.answered());
    }

    QDate first, last;
};

TEST_F(MercedesReportTest, SearchShowsThePeriodsInvoicesOfTheMakeAndTheFigures)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    withReport([&](Tmercedes_report_frm *w) {
        EXPECT_EQ(qiro::ToQDate(w->dattol->Date()), first);
        EXPECT_EQ(qiro::ToQDate(w->datig->Date()), last);
        w->dbc_brand->SetKeyValue(42701);
        // Empties the record of sent requests, so the one read after the click holds only what
        // this search sent.
        takeSent();
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        EXPECT_EQ(shownRows(w), (QStringList{QStringLiteral("42781:5000:20000"), QStringLiteral("42783:8000:0"),
                                           QStringLiteral("42785:0:15000")}));
        // The search button goes grey after a search and returns with the next filter change,
        // which the address switch below relies on.
        EXPECT_FALSE(w->listaBitBtn->isEnabled());
        EXPECT_TRUE(w->b_print->isEnabled());
        EXPECT_TRUE(w->b_xls->isEnabled());
        // The figures were asked for up to the end of the last day.
        QByteArray figures;
        // If no such request was sent, figures stays empty and both checks after the loop fail.
        for (const auto &r : takeSent()) {
            const QByteArray sent = r.method.toUtf8() + QJsonDocument(r.params).toJson(QJsonDocument::Compact);
            if (sent.contains("mercedes_report_1"))
                figures = sent;
        }
        EXPECT_TRUE(figures.contains(last.toString(QStringLiteral("yyyy-MM-dd")).toUtf8())) << figures.constData();
        EXPECT_TRUE(figures.contains("23:59:59")) << figures.constData();
        // The stock figures are the make's: its one article, three at 1000.
        const auto figure = [](QLineEdit *e) {
            // Turns the displayed text back into a number by removing spaces, no-break spaces and
            // grouping dots, then making the decimal comma a point: "3 000,00" becomes 3000.00.
            // Text that is no number gives 0.
            return e->text()
                .remove(QRegularExpression(QStringLiteral("[\\s\\x{a0}.]")))
                .replace(u',', u'.')
                .toDouble();
        };
        EXPECT_EQ(figure(w->e_art_no), 1.0) << w->e_art_no->text().toStdString();
        EXPECT_EQ(figure(w->e_store), 3000.0) << w->e_store->text().toStdString();
        // Any filter change asks for a new search; the address switch shows the address columns.
        EXPECT_FALSE(w->grid->ColumnByFieldName(QStringLiteral("CUS_H_NAME"))->Visible());
        // The switch also discards the previous result: the dataset closes and the article count
        // returns to 0.
        QTest::mouseClick(w->rb_address1, Qt::LeftButton);
        EXPECT_TRUE(w->listaBitBtn->isEnabled());
        EXPECT_EQ(w->e_art_no->text(), QStringLiteral("0"));
        EXPECT_TRUE(w->grid->ColumnByFieldName(QStringLiteral("CUS_H_NAME"))->Visible());
        EXPECT_FALSE(w->Q_item()->Active());
        // The make's money columns show the currency's own format; another make's whole numbers.
        TZcxGridDBColumn *labour = w->grid->ColumnByFieldName(QStringLiteral("LAB_NETTO"));
        // Taken while the Mercedes result's format is still on the column, for comparison after
        // the next search.
        const QString mercedesText = labour->DisplayText(1234.5);
        w->dbc_brand->SetKeyValue(dm->CurrentBrandId());
        // The format check means nothing if the current brand is itself Mercedes, so the step
        // stops here in that case.
        ASSERT_FALSE(w->dbc_brand->Text().toUpper().contains(QStringLiteral("MERCEDES")));
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        // Only digits are kept, so separators and currency signs do not matter. Rounding gives
        // 1235; a format with two decimals would leave 123450.
        EXPECT_EQ(labour->DisplayText(1234.5).remove(QRegularExpression(QStringLiteral("[^0-9]"))), QStringLiteral("1235"));
        EXPECT_NE(labour->DisplayText(1234.5), mercedesText);
        // Without a make, the parts invoice without genuine parts is listed too.
        w->dbc_brand->SetKeyValue(QVariant());
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        // Only the presence of this row is checked. Its article is not the genuine part and it has
        // no labour, so both amounts are 0.
        EXPECT_TRUE(shownRows(w).contains(QStringLiteral("42782:0:0")));
        // and the stock of every make.
        EXPECT_GT(figure(w->e_art_no), 1.0) << w->e_art_no->text().toStdString();
    });
}

TEST_F(MercedesReportTest, CustomerTypesWithEzekNemKeepOnlyCustomersWithoutThem)
{
    // Customer 1 has the type; customer 2, also the voucher's repair order's payer, has not.
    serverSql(QStringLiteral("insert into custype_link (cus_id, custype_id, deleted) values (1, 1, null)"));
    // The voucher carries no customer of its own in the seed; it is matched through the payer of
    // its repair order. Making that customer 2 puts it on the side without the type.
    serverSql(QStringLiteral("update workform set payer = 2 where wkf_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    withReport([&](Tmercedes_report_frm *w) {
        w->dbc_brand->SetKeyValue(42701);
        CheckComboSelectKeys(w->dbc_custype, QStringLiteral("1"), QStringLiteral(","), true);
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        // Invoice 42781 is the only one of the make that belongs to customer 1.
        EXPECT_EQ(shownRows(w), QStringList{QStringLiteral("42781:5000:20000")});
        QTest::mouseClick(w->chk_not, Qt::LeftButton);
        EXPECT_TRUE(w->listaBitBtn->isEnabled());
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        // Exactly the complement of the first result within the make. Invoice 42782 is also
        // customer 2's, but the make filter still leaves it out.
        EXPECT_EQ(shownRows(w), (QStringList{QStringLiteral("42783:8000:0"), QStringLiteral("42785:0:15000")}));
    });
}

TEST_F(MercedesReportTest, SavedCriteriaAreSavedAfterASearchAndTheDefaultSetIsLoadedAtOpening)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    withReport([&](Tmercedes_report_frm *w) {
        // Saving is locked until a search has run; the same button is checked as enabled after the
        // click on search.
        EXPECT_FALSE(w->b_sscsave->isEnabled());
        CheckComboSelectKeys(w->dbc_custype, QStringLiteral("1"), QStringLiteral(","), true);
        QTest::mouseClick(w->chk_not, Qt::LeftButton);
        QTest::mouseClick(w->rb_address1, Qt::LeftButton);
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        ASSERT_TRUE(w->b_sscsave->isEnabled());
        // This second modal handler is set up inside the report's own, and must exist before the
        // save button opens the form.
        OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Nem flottás ügyfelek"));
            // The second opening depends on this tick, since it picks no set itself.
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    });
    const auto stored = [this](int field) {
        // group_concat joins all stored values of a field, so a result of exactly "1" also rules
        // out a second row, which would give "1,1".
        return serverValue(QStringLiteral("select group_concat(ssc_field_value) from saved_search_crit where "
                                          "ssc_form_id = 129 and ssc_field_id = %1")
                               .arg(field));
    };
    EXPECT_EQ(stored(10), QStringLiteral("1"));
    EXPECT_EQ(stored(20), QStringLiteral("1"));
    EXPECT_NE(stored(100), QStringLiteral("<none>"));
    // The next opening starts from the user's default set.
    withReport([&](Tmercedes_report_frm *w) {
        // Nothing is clicked in this window before the checks, so the state can come only from the
        // stored set.
        EXPECT_TRUE(w->chk_not->isChecked());
        EXPECT_TRUE(w->rb_address1->isChecked());
        EXPECT_EQ(CheckComboSelectedKeys(w->dbc_custype), QStringList{QStringLiteral("1")});
        // Loading the set must also apply the address switch to the grid, not merely mark the
        // radio button.
        EXPECT_TRUE(w->grid->ColumnByFieldName(QStringLiteral("CUS_H_NAME"))->Visible());
    });
}

TEST_F(MercedesReportTest, WithTheBrandSelectorShownASearchWithoutMakeIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // Carried out of the step so that a missing selector fails the case itself once the window has
    // closed.
    bool shown = false;
    withReport([&](Tmercedes_report_frm *w) {
        // isHidden looks at the widget's own hidden flag, whereas isVisible would also depend on
        // its parents being shown.
        shown = !w->dbc_brand->isHidden();
        if (!shown)
            return;
        w->dbc_brand->SetKeyValue(QVariant());
        takeSent();
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_FALSE(w->Q_item()->Active());
    });
    ASSERT_TRUE(shown);
    // Guards the call to last() below, which must not be made on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("márkát"))) << dialogs.messages().last().toStdString();
}

TEST_F(MercedesReportTest, AMissingDateStopsTheSearchBeforeTheServer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    withReport([&](Tmercedes_report_frm *w) {
        for (TZDateEdit *edit : {w->dattol, w->datig}) {
            // Refills both dates on each pass, so the second pass tests a missing end date alone
            // and not two empty fields.
            ApplyDateIntervalPreset(w->dattol, w->datig, 6);
            edit->clear();
            takeSent();
            QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
            EXPECT_TRUE(takeSent().isEmpty());
            EXPECT_FALSE(w->Q_item()->Active());
            EXPECT_TRUE(w->listaBitBtn->isEnabled());
        }
        // The period dialog opens on the previous month, then on the preset chosen last.
        int offered = -1;
        choosertest::OnModal<TfrmDateInterval> first([&](TfrmDateInterval *d) {
            offered = d->Preset();
            // The button can be clicked only once it is shown, so the handler waits up to five
            // seconds for it.
            QIRO_WAIT_TRUE(d->PresetButton(3)->isVisible(), 5000);
            // A click a while after the opening preset: no double click.
            const qiro::DateClock before =
                qiro::SetDateClock([] { return QDateTime::currentDateTime().addSecs(2); });
            QTest::mouseClick(d->PresetButton(3), Qt::LeftButton);
            // Puts the previous clock back before OK, so only the preset click sees the time
            // shifted by two seconds.
            qiro::SetDateClock(before);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_interval, Qt::LeftButton);
        ASSERT_TRUE(first.answered());
        // offered starts at -1, so this also fails if the handler never read the preset.
        EXPECT_EQ(offered, 6);
        choosertest::OnModal<TfrmDateInterval> second([&](TfrmDateInterval *d) {
            offered = d->Preset();
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_interval, Qt::LeftButton);
        ASSERT_TRUE(second.answered());
        // Preset 3 was chosen in the first dialog, which is already closed, so the choice is kept
        // between openings.
        EXPECT_EQ(offered, 3);
    });
    // One message for each emptied date; the two period dialogs add none.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

} // namespace
