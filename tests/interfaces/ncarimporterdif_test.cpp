// A dealer's new-vehicle card beside the importer's card of the same vehicle, against the
// reference server: what the server's comparison answers and what the window then shows,
// the differences marked pair by pair and option by option, taking the importer's data
// over (and the right it needs), switching the warnings off and on, and the list of the
// cards that differ with its filters.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/importer/ncarimporterdif.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using Dif = Tncar_importer_dif_frm;

// Ids of these cases only; every case removes what it made.
constexpr int kDealer = 41901, kImporter = 41902, kOther = 41903, kSalesman = 41999;

// The fixture seeds vehicle_order, car and ncar_options_price rows straight into the server's
// database. It then drives the real comparison window or list through handlers registered before
// the call that opens them, since that call does not return until the window closes. A handler's
// expectations count only if it ran, so the tests keep flags such as shown or refused and check
// them after the call. The cards live in the id range 41901 to 41909, and clear() empties exactly
// that range, so a new case has to stay within it.
class NcarImporterDif : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
    }
    void TearDown() override
    {
        // The rows are removed before the base class tears down, because clear() still needs the
        // fixture's server access.
        clear();
        ChooserSessionTest::TearDown();
    }
    // Also called between the rounds of a table-driven test, because each round seeds the same ids
    // again. The range is wider than the named constants: the list test uses ids up to 41908.
    void clear()
    {
        // Rows that point at a card go before the card itself: options first, then the order, then
        // the car.
        serverSql(QStringLiteral("delete from ncar_options_price where basic_data_id between 41901 and 41909"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 41901 and 41909"));
        serverSql(QStringLiteral("delete from car where car_id between 41901 and 41909"));
    }
    // One vehicle_order row with its car row. Two cards left at these defaults and given the same
    // factory order number compare as equal, so a test changes only the field whose difference it
    // wants to see. Prices are gross; seed() derives the net ones.
    struct Card
    {
        int id;
        QString ownOrder, factory;
        bool importer = false;
        int status = 0;
        int basePrice = 13000000, fullPrice = 14500000;
        QString colour = QStringLiteral("Fagyfehér");
        QString vin = QStringLiteral("WF0AXXWPMAKA41901");
        bool bid = false;
    };
    // Turns an empty string into SQL NULL, which is how a card without an own order number is
    // made. Nothing is escaped, so the value itself must not contain an apostrophe.
    static QString quoted(const QString &v) { return v.isEmpty() ? QStringLiteral("NULL") : u'\'' + v + u'\''; }
    // Writes the car, the order and two options, a colour and one series item. Own order number,
    // salesman and car_guid may differ between a dealer's card and its importer card without
    // counting as a difference: the "equal cards, silent" case relies on that.
    void seed(const Card &c)
    {
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (%1, 'G%1', '%2', "
                                 "'M41901')")
                      .arg(c.id)
                      .arg(c.vin));
        // The order must follow the first thirteen columns of the insert below; the remaining
        // eight are the literals at its end. Net is gross divided by 1.27 and rounded, so 13000000
        // gives 10236220.
        const QStringList values = {QString::number(c.id),
                                    QString::number(c.id),
                                    quoted(c.ownOrder),
                                    QString::number(c.status),
                                    quoted(c.factory),
                                    c.importer ? QStringLiteral("'y'") : QStringLiteral("NULL"),
                                    QString::number(qRound(c.basePrice / 1.27)),
                                    QString::number(c.basePrice),
                                    QString::number(qRound(c.fullPrice / 1.27)),
                                    QString::number(c.fullPrice),
                                    c.importer ? QStringLiteral("NULL") : QString::number(kSalesman),
                                    QStringLiteral("'G%1'").arg(c.id),
                                    c.bid ? QStringLiteral("1") : QStringLiteral("NULL")};
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "customer_status, factory_order_number, importer_indicator, list_price_base_ne, "
                                 "list_price_base_br, list_price_full_ne, list_price_full_br, salesman_usr_id, "
                                 "car_guid, bid, new_used_flag, brand_id, site_id, model_id, model_year_id, "
                                 "car_type_id, design_id, ncar_motortype_id) values (%1, 'new', 1, 1, 1, 2, 2, 1, 1)")
                      .arg(values.join(QStringLiteral(", "))));
        // The colour is an option row of type C. Its code stays C1 whatever the name, so cards
        // with different colours here differ by the option's name alone.
        option(c.id, "C", c.colour, QStringLiteral("C1"));
        option(c.id, "S", QStringLiteral("Klímaberendezés"), QStringLiteral("KL1"));
    }
    // Type S is series equipment and E an extra. A gross of 0 stores NULL for both prices rather
    // than a zero. The new id is the highest existing one plus 1, so the table must already hold a
    // row; on an empty one the id would be NULL.
    void option(int card, const char *type, const QString &name, const QString &code, int gross = 0)
    {
        serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                                 "options_name, options_code, sell_price_ne, sell_price_br) values ((select "
                                 "max(options_price_id) + 1 from ncar_options_price), %1, '%2', '%3', '%4', %5, %6)")
                      .arg(card)
                      .arg(QLatin1String(type), name, code)
                      .arg(gross ? QString::number(qRound(gross / 1.27)) : QStringLiteral("NULL"))
                      .arg(gross ? QString::number(gross) : QStringLiteral("NULL")));
    }
    // The importer's card must carry the dealer card's factory order number for the two to be
    // compared. Both cards also share the default VIN.
    void pair(const Card &dealer, const Card &importer)
    {
        seed(dealer);
        seed(importer);
    }
    // Fills only id, own order number and factory order number, in the order Card declares them;
    // reordering those members would silently shift the values.
    static Card dealerCard() { return {kDealer, QStringLiteral("UJ-T-41901"), QStringLiteral("FOT0041901")}; }
    static Card importerCard()
    {
        Card c{kImporter, QString(), QStringLiteral("FOT0041901")};
        c.importer = true;
        return c;
    }
    // The figures of a whole number as shown, without its grouping.
    static QString digits(const QLineEdit *e)
    {
        QString out;
        for (const QChar c : e->text())
            if (c.isDigit() || c == u'-')
                out += c;
        return out;
    }
    // Marking is read from the palette's Base colour and must be exactly Qt::red, so a style sheet
    // or another shade would not register here.
    static bool red(const QLineEdit *e) { return e->palette().color(QPalette::Base) == QColor(Qt::red); }
    // Gives -1 when the view has no model at all, which keeps that case apart from a list that is
    // merely empty (0).
    static int rows(const TZcxGridDBTableView *view) { return view->model() ? view->model()->rowCount() : -1; }
    // Column 2 of the list holds the own order number, which identifies the cards in the
    // expectations. Without a model the loop does not run and the result is empty.
    QStringList listed(Tncar_alert_importer_dif_frm &w)
    {
        QStringList ids;
        const TZcxGridDBTableView *v = w.tvGrid;
        for (int r = 0; r < rows(v); ++r)
            ids << v->model()->index(r, 2).data().toString();
        return ids;
    }
};

TEST_F(NcarImporterDif, WhatTheServerAnswersDecidesWhetherTheWindowOpens)
{
    // Silent suppresses both messages and keeps the window shut for equal cards, but a real
    // difference still opens it. Not silent, equal cards open the window too, without a message.
    struct Case
    {
        const char *name;
        int importers; // importer cards of the vehicle
        bool differ, silent;
        bool opens;
        QString message;
    };
    const QString none = QStringLiteral("Ehez a kartonhoz nem lett importőri karton megtalálva.");
    const QString many = QStringLiteral("Ehez a kartonhoz több importőri karton létezik!");
    const Case cases[] = {
        {"no importer card", 0, false, false, false, none},
        {"no importer card, silent", 0, false, true, false, QString()},
        {"two importer cards", 2, false, false, false, many},
        {"two importer cards, silent", 2, false, true, false, QString()},
        {"equal cards", 1, false, false, true, QString()},
        {"equal cards, silent", 1, false, true, false, QString()},
        {"differing cards, silent", 1, true, true, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seed(dealerCard());
        if (c.importers > 0) {
            Card importer = importerCard();
            if (c.differ)
                importer.colour = QStringLiteral("Magnetic szürke");
            seed(importer);
        }
        // The second importer card has the same factory order number and VIN as the first, which
        // makes the match ambiguous. The server's answer is then a message instead of a window.
        if (c.importers > 1) {
            Card second = importerCard();
            second.id = kOther;
            seed(second);
        }
        // Messages of the previous round would otherwise be compared with this round's
        // expectation.
        dialogs.clear();
        bool opened = false;
        OnModal<Dif> window([&](Dif *w) {
            opened = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // False is expected in all the rounds: the result says whether the importer's data was
        // taken over, and neither a window that stays shut nor one left with Escape does that.
        EXPECT_FALSE(CompareNcarWithImporterCard(nullptr, QString::number(kDealer), c.silent));
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        clear();
    }
}

TEST_F(NcarImporterDif, DifferencesAreMarkedPairByPairAndOptionByOption)
{
    Card dealer = dealerCard(), importer = importerCard();
    // Equal full prices, different base prices: the base and the options' prices differ.
    importer.basePrice = 12500000;
    importer.colour = QStringLiteral("Magnetic szürke");
    // Both cards are seeded before the extra option rows, and the changed price and colour must be
    // set before this call, since seed() reads them from the structs.
    pair(dealer, importer);
    option(kDealer, "S", QStringLiteral("Tempomat"), QStringLiteral("TM1"));
    option(kImporter, "E", QStringLiteral("Tolatókamera"), QStringLiteral("TK1"), 500000);
    // The same extra with the same code on both cards, only dearer at the importer: 300000 against
    // 350000. It is expected as deleted at the old price and added at the new one.
    option(kDealer, "E", QStringLiteral("Téli csomag"), QStringLiteral("TC2"), 300000);
    option(kImporter, "E", QStringLiteral("Téli csomag"), QStringLiteral("TC2"), 350000);
    bool shown = false;
    OnModal<Dif> window([&](Dif *w) {
        shown = true;
        EXPECT_EQ(w->eOwnOrderNumber->text(), QStringLiteral("UJ-T-41901"));
        EXPECT_EQ(w->eFactoryOrderNumber->text(), QStringLiteral("FOT0041901"));
        // Make .. engine number agree; the colour does not.
        for (int i = 0; i < Dif::kTextPairs - 1; ++i)
            EXPECT_FALSE(red(w->eText[i][0]) || red(w->eText[i][1])) << i << w->eText[i][0]->text().toStdString();
        // Index 8 is the last text pair, the colour, and the second index is the side: 0 for the
        // dealer, 1 for the importer.
        EXPECT_EQ(w->eText[8][0]->text(), QStringLiteral("Fagyfehér"));
        EXPECT_EQ(w->eText[8][1]->text(), QStringLiteral("Magnetic szürke"));
        EXPECT_TRUE(red(w->eText[8][0]) && red(w->eText[8][1]));
        EXPECT_EQ(w->eText[6][0]->text(), QStringLiteral("WF0AXXWPMAKA41901"));
        // The indexes of ePrice are row (base, options, full), kind (1 is gross) and side. Both
        // kinds have to be marked together.
        for (int kind = 0; kind < 2; ++kind) {
            EXPECT_TRUE(red(w->ePrice[0][kind][0]) && red(w->ePrice[0][kind][1])) << kind;
            EXPECT_TRUE(red(w->ePrice[1][kind][0]) && red(w->ePrice[1][kind][1])) << kind;
            EXPECT_FALSE(red(w->ePrice[2][kind][0]) || red(w->ePrice[2][kind][1])) << kind;
        }
        EXPECT_EQ(digits(w->ePrice[0][1][1]), QStringLiteral("12500000"));
        // The options' price is full minus base, not a sum of the option rows: 14500000 - 13000000
        // = 1500000 for the dealer and 14500000 - 12500000 = 2000000 for the importer. The priced
        // rows seeded above would add up to 300000 and 850000.
        EXPECT_EQ(digits(w->ePrice[1][1][0]), QStringLiteral("1500000"));
        EXPECT_EQ(digits(w->ePrice[1][1][1]), QStringLiteral("2000000"));
        // Series deleted, series added, extras deleted, extras added.
        EXPECT_EQ(rows(w->tvOptions[0]), 1);
        EXPECT_EQ(w->tvOptions[0]->model()->index(0, 1).data().toString(), QStringLiteral("Tempomat"));
        // The air conditioning seeded on both cards cancels out, and the differing colour row is
        // not listed among the series items.
        EXPECT_EQ(rows(w->tvOptions[1]), 0);
        EXPECT_EQ(rows(w->tvOptions[2]), 1);
        // The added extras are the reversing camera and the winter package at its new price.
        EXPECT_EQ(rows(w->tvOptions[3]), 2);
        EXPECT_EQ(w->pcOptions->tabText(2), QStringLiteral("Törölt extra"));
        EXPECT_EQ(w->btnIgnore->text(), QStringLiteral("Mostantól ignorálni a külöbségeket"));
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    EXPECT_FALSE(CompareNcarWithImporterCard(nullptr, QString::number(kDealer), true));
    // Without this the test would pass even if the window never opened, as all the expectations
    // above sit in its handler.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarImporterDif, OnlyOptionsDifferAndEveryPairKeepsThePanelsLook)
{
    pair(dealerCard(), importerCard());
    // Added without a price, and the base and full prices stay equal, so the option is the only
    // difference. It is enough to open the window in silent mode.
    option(kImporter, "S", QStringLiteral("Tempomat"), QStringLiteral("TM1"));
    bool shown = false;
    OnModal<Dif> window([&](Dif *w) {
        shown = true;
        for (int i = 0; i < Dif::kTextPairs; ++i)
            EXPECT_FALSE(red(w->eText[i][0])) << i;
        for (int r = 0; r < Dif::kPrices; ++r)
            EXPECT_FALSE(red(w->ePrice[r][0][0]) || red(w->ePrice[r][1][1])) << r;
        EXPECT_EQ(rows(w->tvOptions[1]), 1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    CompareNcarWithImporterCard(nullptr, QString::number(kDealer), true);
    EXPECT_TRUE(shown);
}

TEST_F(NcarImporterDif, TakingTheImportersDataOverNeedsTheDealsEditRight)
{
    Card importer = importerCard();
    importer.colour = QStringLiteral("Magnetic szürke");
    importer.basePrice = 12500000;
    pair(dealerCard(), importer);
    option(kImporter, "E", QStringLiteral("Tolatókamera"), QStringLiteral("TK1"), 500000);
    // Despite its name, the query answers 1 while the cards differ and 0 once they agree.
    const QString same = QStringLiteral("select NCAR_IMPORTER_DIF('41901')");
    ASSERT_EQ(serverValue(same), QStringLiteral("1"));

    // Without the right the server refuses and the card stays as it was.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    bool refused = false;
    OnModal<Dif> first([&](Dif *w) {
        QTest::mouseClick(w->btnAccept, Qt::LeftButton);
        // Read between the two clicks: a refused takeover must leave the window open and not
        // accepted, so the user can still close it normally.
        refused = w->isVisible() && !w->Accepted();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    EXPECT_FALSE(CompareNcarWithImporterCard(nullptr, QString::number(kDealer), false));
    EXPECT_TRUE(refused);
    EXPECT_EQ(serverValue(same), QStringLiteral("1"));

    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // No close click follows, because a successful takeover closes the window by itself and makes
    // the call return true.
    OnModal<Dif> second([&](Dif *w) { QTest::mouseClick(w->btnAccept, Qt::LeftButton); });
    EXPECT_TRUE(CompareNcarWithImporterCard(nullptr, QString::number(kDealer), false));
    EXPECT_EQ(serverValue(same), QStringLiteral("0"));
    // Three values are joined into one string: the colour's name, the gross base price and the
    // number of options. The dealer started with two option rows; the importer's colour, air
    // conditioning and reversing camera make three.
    EXPECT_EQ(serverValue(QStringLiteral("select GET_CAR_COLOR_DESC('41901') || '/' || list_price_base_br || '/' || "
                                         "(select count(*) from ncar_options_price where basic_data_id = 41901) from "
                                         "vehicle_order where vehicle_order_id = 41901")),
              QStringLiteral("Magnetic szürke/12500000/3"));
    // The dealer's vehicle record takes the colour's name too.
    EXPECT_EQ(serverValue(QStringLiteral("select colour from car where car_id = 41901")),
              QStringLiteral("Magnetic szürke"));
    // The importer's card is not touched.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where basic_data_id = 41902")),
              QStringLiteral("3"));
}

TEST_F(NcarImporterDif, IgnoredCardsLeaveTheListUntilAskedForAndTheButtonTurnsTheWarningsBack)
{
    Card importer = importerCard();
    importer.colour = QStringLiteral("Magnetic szürke");
    pair(dealerCard(), importer);
    // Cards the list never shows, though they differ from their importer cards: a
    // quotation's card, a card without an own order number, one closed (status 6).
    struct Hidden
    {
        int id;
        QString ownOrder;
        int status;
        bool bid;
    };
    // Numbers the factory order numbers FOT00419H1 to H3, one per pair. All the cards share the
    // default VIN, so these numbers are what keep the pairs apart; otherwise card 41901 would face
    // several importer cards.
    int n = 0;
    for (const Hidden &h : {Hidden{41903, QStringLiteral("UJ-T-41903"), 0, true}, Hidden{41905, QString(), 0, false},
                            Hidden{41907, QStringLiteral("UJ-T-41907"), 6, false}}) {
        const QString factory = QStringLiteral("FOT00419H%1").arg(++n);
        Card d{h.id, h.ownOrder, factory};
        d.status = h.status;
        d.bid = h.bid;
        // Each hidden card's importer card takes the next id, which is why the dealer ids step by
        // two.
        Card i{h.id + 1, QString(), factory};
        i.importer = true;
        i.colour = QStringLiteral("Magnetic szürke");
        pair(d, i);
    }
    {
        // The list is used without being shown modally, so it needs no handler. The salesman is
        // set before the refresh because he is one of its filters.
        Tncar_alert_importer_dif_frm w(nullptr);
        w.SetSalesman(kSalesman);
        w.RefreshList();
        EXPECT_EQ(listed(w), QStringList{QStringLiteral("UJ-T-41901")});
    }
    // The count has to agree with the list, including the three cards left out.
    EXPECT_EQ(CountImporterDifCards(kSalesman), 1);

    OnModal<Dif> ignore([&](Dif *w) {
        QTest::mouseClick(w->btnIgnore, Qt::LeftButton);
        // The caption flips at once, while the window is still open, and now offers the opposite
        // action.
        EXPECT_EQ(w->btnIgnore->text(), QStringLiteral("Figyelmesztetés bekapcsolás"));
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    CompareNcarWithImporterCard(nullptr, QString::number(kDealer), false);
    EXPECT_EQ(serverValue(QStringLiteral("select importer_changes_ignored from vehicle_order where vehicle_order_id = "
                                         "41901")),
              QStringLiteral("y"));
    EXPECT_EQ(CountImporterDifCards(kSalesman), 0);
    {
        Tncar_alert_importer_dif_frm w(nullptr);
        w.SetSalesman(kSalesman);
        // The click lands near the left edge, on the box itself. A click in the middle of a wide
        // check box can fall beyond its label, where Qt does not toggle it.
        QTest::mouseClick(w.chkShowIgnored, Qt::LeftButton, {}, QPoint(4, w.chkShowIgnored->height() / 2));
        // The filter takes effect with the search, so the button is pressed after ticking the box.
        QTest::mouseClick(w.btnSearch, Qt::LeftButton);
        EXPECT_EQ(listed(w), QStringList{QStringLiteral("UJ-T-41901")});
    }
    // Opened again, the window knows the card is ignored and turns the warnings back on.
    OnModal<Dif> restore([&](Dif *w) {
        EXPECT_EQ(w->btnIgnore->text(), QStringLiteral("Figyelmesztetés bekapcsolás"));
        QTest::mouseClick(w->btnIgnore, Qt::LeftButton);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    CompareNcarWithImporterCard(nullptr, QString::number(kDealer), false);
    EXPECT_EQ(CountImporterDifCards(kSalesman), 1);
}

TEST_F(NcarImporterDif, FromTheDealCardTheListHidesItsViewButton)
{
    Card importer = importerCard();
    importer.colour = QStringLiteral("Magnetic szürke");
    pair(dealerCard(), importer);
    bool hidden = false;
    int opened = 0;
    // Replaces the slot that opens the deal card, so that an opening is counted here instead of
    // showing a window.
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&](const TNcarDealCardRequest &) { ++opened; });
    OnModal<Tncar_alert_importer_dif_frm> list([&](Tncar_alert_importer_dif_frm *w) {
        hidden = !w->btnView->isVisible();
        EXPECT_EQ(listed(*w), QStringList{QStringLiteral("UJ-T-41901")});
        const QModelIndex first = w->tvGrid->model()->index(0, 0);
        // Double-click positions are relative to the grid's viewport, the same coordinates
        // visualRect returns. Opened from the deal card, the list must not open a card this way
        // either.
        QTest::mouseDClick(w->tvGrid->viewport(), Qt::LeftButton, {}, w->tvGrid->visualRect(first).center());
        QTest::mouseClick(w->btnExit, Qt::LeftButton);
    });
    TVehicleSalesServices::ShowImporterDifferences(nullptr, kSalesman, true);
    // Confirms that the list really appeared; opened would be 0 as well if it had not.
    EXPECT_TRUE(list.answered());
    EXPECT_TRUE(hidden);
    EXPECT_EQ(opened, 0);
    // From the menu's list the view button opens the row's deal card.
    TNcarDealCardRequest shown;
    // Takes over from the counting override above and keeps the request, so its fields can be
    // checked after the list has closed.
    TSlotOverride card2(TVehicleSalesServices::ShowNcarDealCardSlot(),
                        [&](const TNcarDealCardRequest &r) { shown = r; });
    OnModal<Tncar_alert_importer_dif_frm> again([&](Tncar_alert_importer_dif_frm *w) {
        // The view button works on the focused row, so one has to be chosen first.
        w->tvGrid->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnView, Qt::LeftButton);
        QTest::mouseClick(w->btnExit, Qt::LeftButton);
    });
    ShowImporterDifAlertList(nullptr, kSalesman, false);
    EXPECT_EQ(shown.ownOrderNumber, QStringLiteral("UJ-T-41901"));
    EXPECT_EQ(shown.kind, QStringLiteral("new"));
    // The card opens on the deal's page, without the opening alerts that led here.
    EXPECT_EQ(shown.page, 1);
    EXPECT_TRUE(shown.suppressAlerts);
}

} // namespace
