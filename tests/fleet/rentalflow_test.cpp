// A rental from the lend to its invoice and its posting, on the demo database as scripts/run
// makes it, as the front desk's cashier (vargae), whose job the rental desk is: a new lend of
// the short-term borrow type on the first asset the asset register offers, priced from the
// price list, handed over, returned three days later and billed; the invoice is written by the
// server's own invoice write and its rental line is the lend's days at the price list's price;
// the demo accountant then pre-posts and books it. The lend window's price panel shows its
// amounts whole and its days, km and fuel as plain numbers.

#include "chooserfixture.h"
#include "flows/accountingdesk.h"
#include "qtwait.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "accounting/common/accountingmodule.h"
#include "base/clock.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "documents/print/invoiceprint.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/fabilling.h"
#include "fleet/rental/fabillingadvance.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/falend.h"
#include "referenceserver.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

using namespace qiro::fleet;

class RentalFlow : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
        SetUserRights(dm->UserRightsText());
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
    }
    QString lendValue(int lendId, const char *column)
    {
        return serverValue(QStringLiteral("select %1 from fa_lend where lend_id = %2")
                               .arg(QLatin1String(column))
                               .arg(lendId));
    }
    choosertest::LanguageFileScope language{0};
};

// The number edits of a window whose shown text does not fit them, or that show a currency
// though they count days, km or fuel.
QStringList UnfitNumbers(QWidget *window, const QList<TZCurrencyEdit *> &counts)
{
    QStringList found;
    for (TZCurrencyEdit *e : window->findChildren<TZCurrencyEdit *>()) {
        if (!e->isVisibleTo(window) || e->hasFocus())
            continue;
        const QString shown = e->DisplayText();
        if (e->fontMetrics().horizontalAdvance(shown) > e->contentsRect().width())
            found << e->objectName() + QStringLiteral(" cut: ") + shown;
    }
    for (TZCurrencyEdit *e : counts)
        if (e->DisplayText().contains(QStringLiteral("Ft")))
            found << e->objectName() + QStringLiteral(" in Ft: ") + e->DisplayText();
    return found;
}

TEST_F(RentalFlow, AShortLendOfTheFirstAssetIsHandedOverReturnedAndBilledAtThePriceListsDaysAndPrice)
{
    // A lend begun now as the rental calendar opens it for the short-term borrow type, to
    // come back in three days.
    const QDateTime now = qiro::ClockNow();
    const QDateTime start(now.date(), QTime(now.time().hour(), 0));
    TLendRequest request;
    request.borrowTypeId = 35102;
    request.kind = QStringLiteral("E");
    request.customerId = 101;
    request.start = start;
    request.end = start.addDays(3);
    auto w = std::make_unique<TFA_lend_frm>();
    ASSERT_TRUE(w->InitLendWindow(request)) << dialogs.messages().join(u'|').toStdString();
    w->resize(1366, 720);
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));

    // The first asset the register lists for the group.
    w->cbe_asset_group->SetKeyValue(35101);
    int firstAsset = 0;
    choosertest::OnModal<Tfa_asset> chooser([&firstAsset](Tfa_asset *a) {
        ASSERT_GT(a->q_asset->RecordCount(), 0);
        a->q_asset->First();
        firstAsset = a->q_asset->FieldByName(QStringLiteral("ASSET_ID"))->AsInteger();
        QTest::mouseClick(a->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->cbe_asset->Button(), Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    ASSERT_GT(firstAsset, 0);
    EXPECT_EQ(w->AssetKey(), firstAsset);

    // Priced from the price list: the calendar days the period begins (four for three times
    // 24 hours from a whole hour of the day) at the day price of their interval.
    const int days = int(request.start.date().daysTo(request.end.date())) + 1;
    const int priceValue = w->lcb_price_type->KeyValue().toInt();
    ASSERT_GT(priceValue, 0);
    const double listPrice =
        serverValue(
            QStringLiteral("select price from fa_price_value where price_value_id = %1").arg(priceValue))
            .toDouble();
    ASSERT_GT(listPrice, 0);
    EXPECT_EQ(int(w->ce_days->Value()), days);
    EXPECT_DOUBLE_EQ(w->ce_price->Value(), listPrice);
    EXPECT_DOUBLE_EQ(w->ce_counted_n->Value(), days * listPrice);
    const QList<TZCurrencyEdit *> counts{w->ce_days,     w->ce_free_km, w->ce_km_out,    w->ce_km_in,
                                         w->ce_fuel_out, w->ce_fuel_in, w->ce_diff_q_km, w->ce_diff_q_fuel};
    QStringList unfit = UnfitNumbers(w.get(), counts);
    ASSERT_TRUE(w->btn_save->isEnabled());
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    const int lend = w->LendId();
    ASSERT_GT(lend, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(lend, "fa_asset_id"), QString::number(firstAsset));
    EXPECT_EQ(lendValue(lend, "contract_days").toInt(), days);
    // Its contract is numbered in the rental contracts' own series.
    EXPECT_TRUE(serverValue(QStringLiteral("select contract_number from fa_contract where contract_id = %1")
                                .arg(w->ContractId()))
                    .startsWith(QStringLiteral("RENTSZER-")));

    // Handed over with the odometer the vehicle card proposes and the tank as it stands.
    const int kmOut = int(w->ce_km_out->Value());
    EXPECT_GT(kmOut, 0);
    w->ce_fuel_out->SetValue(40);
    ASSERT_TRUE(w->btn_out->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    {
        choosertest::OnModal<QDialog> carInfo([](QDialog *d) { d->accept(); });
        QTest::mouseClick(w->btn_out, Qt::LeftButton);
    }
    ASSERT_EQ(lendValue(lend, "lend_state_id"), QStringLiteral("4"))
        << dialogs.messages().join(u'|').toStdString();

    // Returned on time three days later, 300 km on, the tank as it went.
    w->de_date_in->SetDate(qiro::ToDateTime(request.end.date()));
    w->dp_in_time->setTime(request.end.time());
    // No return km yet: no difference is shown, not minus the km at hand-over.
    w->dp_in_time->setTime(request.end.time().addSecs(60));
    w->dp_in_time->setTime(request.end.time());
    EXPECT_EQ(int(w->ce_diff_real_km->Value()), 0);
    w->ce_km_in->SetValue(kmOut + 300);
    w->ce_fuel_in->SetValue(40);
    {
        choosertest::OnModal<QDialog> carInfo([](QDialog *d) { d->accept(); });
        QTest::mouseClick(w->btn_in, Qt::LeftButton);
    }
    ASSERT_EQ(lendValue(lend, "lend_state_id"), QStringLiteral("5"))
        << dialogs.messages().join(u'|').toStdString();
    unfit << UnfitNumbers(w.get(), counts);
    EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'\n').toStdString();

    // Billed: everything open goes on the customer's invoice, written as the program writes
    // every invoice.
    takeSent();
    const int lastInvoice = serverValue(QStringLiteral("select nvl(max(inv_id), 0) from invoice")).toInt();
    ASSERT_TRUE(w->btn_billing->isEnabled());
    // Whether the written invoice is then shown as a PDF depends on the print settings the
    // session holds; shown or not, it is no window this flow answers.
    QStringList pdfsShown;
    InvoiceShowPdfHook() = [&pdfsShown](const QString &file, bool, int, const QString &) { pdfsShown << file; };
    const auto noHook = qScopeGuard([] { InvoiceShowPdfHook() = nullptr; });
    bool billed = false;
    // The open items and the invoice's rental line in the session's own format, whatever the
    // machine's locale: dates as the program writes them, amounts grouped with decimal commas,
    // the category by its name.
    QStringList openItem;
    QString rentalText;
    const QString category =
        serverValue(QStringLiteral("select paramsname('FA_ASSET_GROUP', 1, asset_group_id) from fa_lend where lend_id = %1")
                        .arg(lend));
    choosertest::OnModal<Tfa_billing> billing([&, this](Tfa_billing *b) {
        billed = true;
        for (int c : {4, 5, 8, 3})
            openItem << (b->tv->rowCount() > 0 && b->tv->item(0, c) ? b->tv->item(0, c)->text() : QString());
        b->chk_all_items->setChecked(true);
        b->chk_print_details->setChecked(false);
        QTest::mouseClick(b->btn_custpay, Qt::LeftButton);
        rentalText = serverValue(QStringLiteral("select group_concat(memo, '|') from move_temp_item where tender = %1 "
                                                "and temptype_id = 8 and deleted is null")
                                     .arg(lend));
        EXPECT_FALSE(b->CustomerItems().isEmpty());
        QTest::mouseClick(b->btn_generate, Qt::LeftButton);
        if (b->isVisible())
            b->reject();
    });
    QTest::mouseClick(w->btn_billing, Qt::LeftButton);
    QIRO_WAIT_TRUE(billed, 15000);
    ASSERT_EQ(openItem.size(), 4);
    // The returned lend's state by its name, not its code.
    EXPECT_EQ(openItem.at(3), QStringLiteral("Visszavéve"));
    static const QRegularExpression sessionDate(QStringLiteral("^20\\d\\d\\.\\d\\d\\.\\d\\d\\.?( \\d\\d:\\d\\d(:\\d\\d)?)?$"));
    EXPECT_TRUE(sessionDate.match(openItem.at(0)).hasMatch()) << openItem.at(0).toStdString();
    EXPECT_TRUE(sessionDate.match(openItem.at(1)).hasMatch()) << openItem.at(1).toStdString();
    EXPECT_EQ(openItem.at(2), qiro::AmountText(days * listPrice, 2));
    EXPECT_TRUE(openItem.at(2).endsWith(QStringLiteral(",00"))) << openItem.at(2).toStdString();
    ASSERT_NE(category, QStringLiteral("<null>"));
    EXPECT_TRUE(rentalText.contains(QStringLiteral("Kölcsönzés kiszámlázása %1 kategóriára %2-tól %3-ig időszakra")
                                        .arg(category, openItem.at(0), openItem.at(1))))
        << rentalText.toStdString();
    EXPECT_GE(qiro::test::indexOf(takeSent(), QStringLiteral("invoice_document.write_buyer_invoice")), 0)
        << dialogs.messages().join(u'|').toStdString();
    const QString invoice = serverValue(
        QStringLiteral(
            "select max(inv_id) from invoice where inv_id > %1 and cus_id = 101 and proforma is null")
            .arg(lastInvoice));
    ASSERT_NE(invoice, QStringLiteral("<null>")) << dialogs.messages().join(u'|').toStdString();
    // The rental line: the lend's days at the price list's price (on time, within the free
    // km and with the tank as it went, nothing is charged besides).
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from inv_item where inv_id = %1 and temptype_id = 7 and "
                                   "quantity = %2 and curr_price = %3 and curr_netto = %4")
                        .arg(invoice)
                        .arg(days)
                        .arg(listPrice)
                        .arg(days * listPrice)),
        QStringLiteral("1"))
        << serverValue(
               QStringLiteral("select group_concat(art_name || ' ' || quantity || ' x ' || curr_price, '; ') "
                              "from inv_item where inv_id = %1")
                   .arg(invoice))
               .toStdString();
    // The days are counted in days: the unit the invoice prints for the line is the day's.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(u.code) from inv_item i left join art_unit u on "
                                         "u.unit_id = i.unit_id where i.inv_id = %1 and i.temptype_id = 7")
                              .arg(invoice)),
              QStringLiteral("NAP"));
    EXPECT_EQ(lendValue(lend, "lend_state_id"), QStringLiteral("9"));
    w.reset();

    // Posted: the demo accountant takes the invoice over from the staging tray with the
    // pre-posting batch and books it in the posting window; its lines are booked, balance,
    // and charge the customer's account with what the invoice asks.
    const QString key = serverValue(
        QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
            .arg(invoice));
    ASSERT_NE(key, QStringLiteral("<none>")) << "the invoice waits on the staging tray";
    // Its line waits under the rental's title, not as a part sold.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(distinct k_jogc_id || ':' || t_sztorzs_jogcim_szoveg) "
                                         "from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                              .arg(key)),
              QStringLiteral("915001:Gépjármű bérbeadás"))
        << serverValue(QStringLiteral("select inv_type_id || ':' || prefix || ':' || nvl(wkf_id, 0) from invoice "
                                      "where inv_id = %1")
                           .arg(invoice))
               .toStdString();
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    RegisterAccountingModule();
    TNeighbourServices::AccountingModulesFactory(session.get());
    const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({0}, dialogs);
    ASSERT_TRUE(batch.opened);
    EXPECT_EQ(batch.ticked, QList<bool>{true});
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from talca_szamla_fej where t_szlafej_id = '%1'").arg(key)),
              QStringLiteral("1"));
    EXPECT_TRUE(qiro::test::flows::BookInPostingWindow(QStringLiteral("S"), key, dialogs))
        << dialogs.messages().join(u'|').toStdString();
    const QString lines = QStringLiteral(" from fkv_forgalom where t_szlafej_id = '%1'").arg(key);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*)") + lines + QStringLiteral(" and kont_status <> 'K'")),
        QStringLiteral("0"));
    const double debit = serverValue(QStringLiteral("select sum(t_osszeg)") + lines).toDouble();
    EXPECT_GT(debit, 0);
    EXPECT_NEAR(debit, serverValue(QStringLiteral("select sum(k_osszeg)") + lines).toDouble(), 0.005);
    EXPECT_NEAR(
        serverValue(QStringLiteral("select sum(t_osszeg)") + lines +
                    QStringLiteral(" and dim1_kont_fkv_szam = '311'"))
            .toDouble(),
        serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice)).toDouble(),
        0.005);
}

// The hand-over proposes the vehicle card's odometer, and a reading below it is asked about
// and, answered No, not handed over; at the return, a reading below the card asked about
// and answered No is not asked again on every move of the focus.
TEST_F(RentalFlow, TheHandOverProposesTheCardsKmAndALowerReadingIsAskedAboutOnce)
{
    const QDateTime now = qiro::ClockNow();
    const QDateTime start(now.date(), QTime(now.time().hour(), 0));
    TLendRequest request;
    request.borrowTypeId = 35102;
    request.kind = QStringLiteral("E");
    request.customerId = 101;
    request.start = start;
    request.end = start.addDays(3);
    auto w = std::make_unique<TFA_lend_frm>();
    ASSERT_TRUE(w->InitLendWindow(request)) << dialogs.messages().join(u'|').toStdString();
    w->resize(1366, 720);
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    w->cbe_asset_group->SetKeyValue(35101);
    choosertest::OnModal<Tfa_asset> chooser([](Tfa_asset *a) {
        a->q_asset->First();
        QTest::mouseClick(a->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->cbe_asset->Button(), Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    const int lend = w->LendId();
    ASSERT_GT(lend, 0) << dialogs.messages().join(u'|').toStdString();
    const int card = serverValue(QStringLiteral("select c.odometer_reading from fa_lend l join fa_asset a on "
                                                "a.fa_asset_id = l.fa_asset_id join car c on c.car_guid = a.car_guid "
                                                "where l.lend_id = %1")
                                     .arg(lend))
                         .toInt();
    ASSERT_GT(card, 12500);
    EXPECT_EQ(int(w->ce_km_out->Value()), card);

    // 12 000 typed over the proposal: asked about, No keeps the lend where it was.
    const auto typeKm = [](TZCurrencyEdit *edit, int km) {
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, QString::number(km));
    };
    typeKm(w->ce_km_out, 12000);
    w->ce_fuel_out->SetValue(40);
    const auto belowCard = [this] {
        return dialogs.messages().filter(QStringLiteral("kisebb, mint a jármű kartonján")).size();
    };
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_out, Qt::LeftButton);
    EXPECT_EQ(belowCard(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(lendValue(lend, "lend_state_id"), QStringLiteral("4"));
    // Asked again, kept.
    dialogs.answerNext(mrYes);
    {
        choosertest::OnModal<QDialog> carInfo([](QDialog *d) { d->accept(); });
        QTest::mouseClick(w->btn_out, Qt::LeftButton);
    }
    ASSERT_EQ(lendValue(lend, "lend_state_id"), QStringLiteral("4")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(belowCard(), 2);

    // The return at 12 300: asked once on leaving the field; No, then the focus moves on
    // and back, and nothing more is asked.
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    typeKm(w->ce_km_in, 12300);
    dialogs.answerNext(mrNo);
    QTest::keyClick(w->ce_km_in, Qt::Key_Tab);
    EXPECT_EQ(belowCard(), 3) << dialogs.messages().join(u'|').toStdString();
    for (int i = 0; i < 3; ++i) {
        w->ce_fuel_in->setFocus();
        w->ce_km_in->setFocus();
    }
    w->ce_fuel_in->setFocus();
    EXPECT_EQ(belowCard(), 3) << dialogs.messages().join(u'|').toStdString();

    // A return below the hand-over's km is refused, and a refusal shows as a warning.
    dialogs.clear();
    dialogs.answerNext(mrNo);
    typeKm(w->ce_km_in, 11000);
    QTest::keyClick(w->ce_km_in, Qt::Key_Tab);
    const QString below = QStringLiteral("A visszavélelkori kilométer álás nem lehet kissebb mint a kiadáskor volt!");
    const auto refusal = std::find_if(dialogs.records().begin(), dialogs.records().end(),
                                      [&](const auto &r) { return r.Message == below; });
    ASSERT_NE(refusal, dialogs.records().end()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(refusal->DlgType, mtWarning);
}

// The demo's returned lend BSZ-2026/0012/1 billed from its "Egyéb számlázandó tételek" tab:
// the totals beside the deposits read "Összesen", "Előleg", "Fizetendő" from the language
// store, each drawn whole, the dots of its capital "Ö" among them, as the same text drawn
// with nothing around it.
TEST_F(RentalFlow, TheBillingsTotalsAreCaptionedWholeFromTheLanguageStore)
{
    TLendRequest request;
    request.mode = 1;
    request.contractId = 9701;
    request.lendId = 9701;
    auto w = std::make_unique<TFA_lend_frm>();
    ASSERT_TRUE(w->InitLendWindow(request)) << dialogs.messages().join(u'|').toStdString();
    w->resize(1366, 720);
    w->show();
    w->pctrl_main->setCurrentWidget(w->TS_items);
    QStringList shown, cut;
    choosertest::OnModal<Tfa_billing> billing([&](Tfa_billing *b) {
        const QStringList captions{QStringLiteral("Összesen"), QStringLiteral("Előleg"),
                                   QStringLiteral("Fizetendő")};
        for (QLabel *l : b->PageCustomer->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(b) || !captions.contains(l->text()))
                continue;
            shown << l->text();
            const int inLabel = qiro::test::LabelInkRows(l);
            const int alone = qiro::test::FreeInkRows(l);
            if (inLabel < alone)
                cut << QStringLiteral("%1: %2 rows of %3").arg(l->text()).arg(inLabel).arg(alone);
        }
        b->reject();
    });
    QTest::mouseClick(w->btn_billing, Qt::LeftButton);
    ASSERT_TRUE(billing.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(GetLangText(9609008, QString()), QStringLiteral("Összesen"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Összesen"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Előleg"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Fizetendő"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}


// The demo's lend card on a 1366×768 screen: every caption of every page shows whole, its
// letters within the label's width and the accents of its capitals within its height.
TEST_F(RentalFlow, EveryCaptionOfTheLendCardShowsWholeOnASmallScreen)
{
    if (!qiro::test::OnALaptopScreen())
        return;
    TLendRequest request;
    request.mode = 1;
    request.contractId = 9701;
    request.lendId = 9701;
    auto w = std::make_unique<TFA_lend_frm>();
    ASSERT_TRUE(w->InitLendWindow(request)) << dialogs.messages().join(u'|').toStdString();
    w->resize(qiro::test::SmallScreenWindowWidth, qiro::test::SmallScreenWindowHeight);
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    QStringList cut;
    int seen = 0;
    for (int page = 0; page < w->pctrl_main->count(); ++page) {
        w->pctrl_main->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (!l->isVisible() || l->text().trimmed().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                continue;
            ++seen;
            const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin();
            if (l->contentsRect().width() < needed)
                cut << QStringLiteral("%1: %2 < %3").arg(l->text()).arg(l->contentsRect().width()).arg(needed);
            else if (qiro::test::LabelInkRows(l) < qiro::test::FreeInkRows(l))
                cut << QStringLiteral("%1: accents cut").arg(l->text());
        }
    }
    EXPECT_GT(seen, 20);
    // Its least size fits the screen, so no column of captions is squeezed under its text
    // and no row of them pushed off the bottom.
    const QString overflow = qiro::test::SmallScreenOverflow(w.get());
    EXPECT_TRUE(overflow.isEmpty()) << overflow.toStdString();
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

// A pay type chosen in the billing window by the keyboard, as the user picks it from the list.
void ChoosePaytype(TZDBLookupComboBox *combo, int paytype)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ListVisible());
    for (int i = 0; i < 20 && combo->DataList()->KeyValue().toInt() != paytype; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->DataList()->KeyValue().toInt(), paytype);
    QTest::keyClick(combo, Qt::Key_Return);
}

// The demo's returned lend BSZ-2026/0012/1 billed to Dunakanyar Flotta Kft., a customer
// with no pay type or deadline of his own, by the rental desk (vargae, who may grant up to
// 30 days): "Átutalás 8 nap" is taken, due 8 days on; a typed deadline beyond the 30 days
// is refused naming the days asked and the limit with where it comes from, and goes back
// to the customer's; the bills are then generated with the pay type chosen, not refused
// for a pay type emptied.
TEST_F(RentalFlow, APayTypeBeyondTheAllowedDeadlineIsRefusedByItsLimitAndKept)
{
    TLendRequest request;
    request.mode = 1;
    request.contractId = 9701;
    request.lendId = 9701;
    auto w = std::make_unique<TFA_lend_frm>();
    ASSERT_TRUE(w->InitLendWindow(request)) << dialogs.messages().join(u'|').toStdString();
    w->resize(1366, 720);
    w->show();
    w->pctrl_main->setCurrentWidget(w->TS_items);
    const int lastInvoice = serverValue(QStringLiteral("select nvl(max(inv_id), 0) from invoice")).toInt();
    QDate created;
    struct Step
    {
        QString told;
        int paytype = 0;
        QDate deadline;
    };
    QList<Step> steps;
    QStringList afterGenerate;
    InvoiceShowPdfHook() = [](const QString &, bool, int, const QString &) {};
    const auto noHook = qScopeGuard([] { InvoiceShowPdfHook() = nullptr; });
    choosertest::OnModal<Tfa_billing> billing([&](Tfa_billing *b) {
        ASSERT_TRUE(qiro::test::showAndActivate(b));
        b->chk_all_items->setChecked(true);
        b->chk_print_details->setChecked(false);
        QTest::mouseClick(b->btn_custpay, Qt::LeftButton);
        created = FaBillDate(b->de_create);
        const auto step = [&] {
            steps << Step{dialogs.messages().join(u'|'), b->dbc_paytype->KeyValue().toInt(), FaBillDate(b->de_deadline)};
            dialogs.clear();
        };
        dialogs.clear();
        ChoosePaytype(b->dbc_paytype, 2);
        step();
        // 45 days on typed over the deadline and left.
        b->de_deadline->setFocus();
        b->de_deadline->selectAll();
        qiro::test::typeText(b->de_deadline, created.addDays(45).toString(QStringLiteral("yyyy.MM.dd")));
        QTest::keyClick(b->de_deadline, Qt::Key_Tab);
        step();
        QTest::mouseClick(b->btn_generate, Qt::LeftButton);
        afterGenerate = dialogs.messages();
        if (b->isVisible())
            b->reject();
    });
    QTest::mouseClick(w->btn_billing, Qt::LeftButton);
    ASSERT_TRUE(billing.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(created.isValid());
    ASSERT_EQ(steps.size(), 2);
    // The transfer is taken as it is offered, due on its own eighth day.
    EXPECT_TRUE(steps[0].told.isEmpty()) << steps[0].told.toStdString();
    EXPECT_EQ(steps[0].paytype, 2);
    EXPECT_EQ(steps[0].deadline, created.addDays(8));
    const QString limit = QStringLiteral("legfeljebb 30 nap adható: a vevő partnertörzsben megadott fizetési "
                                         "határideje (0 nap) vagy a felhasználójának engedélyezett határidő (30 nap).");
    EXPECT_TRUE(steps[1].told.contains(QStringLiteral("A megadott fizetési határidő több a megengedettnél!")))
        << steps[1].told.toStdString();
    EXPECT_TRUE(steps[1].told.contains(QStringLiteral("A kért határidő 45 nap, ") + limit)) << steps[1].told.toStdString();
    EXPECT_EQ(steps[1].paytype, 2);
    EXPECT_EQ(steps[1].deadline, created);
    EXPECT_FALSE(afterGenerate.join(u'|').contains(QStringLiteral("Fizetési mód megadása kötelező!")))
        << afterGenerate.join(u'|').toStdString();
    const QString invoice = serverValue(
        QStringLiteral("select max(inv_id) from invoice where inv_id > %1 and cus_id = 10002 and proforma is null")
            .arg(lastInvoice));
    ASSERT_NE(invoice, QStringLiteral("<null>")) << afterGenerate.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select paytype_id || ' ' || substr(deadline_date, 1, 10) from invoice "
                                         "where inv_id = %1")
                              .arg(invoice)),
              QStringLiteral("2 ") + created.toString(Qt::ISODate));
}

} // namespace
