// The quotation search: its field catalogue (every entry runs on the reference server, the
// joins follow the fields), its filters as bound values, and the window driven as a user
// does: a chooser preset by a number, the status change, and new quotations of the three
// kinds.

#include "../vehicles/vhcsalesfixture.h"
#include "waitwindowwatch.h"

#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarbidsearchfields.h"
#include "vehiclesales/core/ncarbidsearchsql.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

using choosertest::OnModal;

// The captions come in catalogue order, so entry i belongs to column i. The select list is asked
// for by caption and not by field name, which is why the tests below pass captions.
QStringList captions()
{
    QStringList out;
    for (const TZColumnDef &d : qiro::vhc::NcarBidSearchColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

// The checks by index pin the order of the catalogue as well as its content. A field added or
// moved shifts the entries behind it, so the count of 274 and the indexes after that place have to
// be changed together.
TEST(NcarBidSearchFields, TheCatalogueHoldsEveryFieldOnceWithItsDefaultsAndCustomerBlocks)
{
    const auto &defs = qiro::vhc::NcarBidSearchColumns();
    ASSERT_EQ(defs.size(), 274u);
    const QStringList all = captions();
    // A set drops duplicates, so a size below 274 means that two fields share a caption. The
    // select list could then not tell which of them was chosen.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 274);
    QSet<QString> fields;
    for (const TZColumnDef &d : defs)
        fields.insert(d.FieldName);
    EXPECT_EQ(fields.size(), 274);
    // The blocks sit in their places, named by their prefix.
    EXPECT_EQ(defs[45].FieldName, QStringLiteral("CUS_TITLE"));
    EXPECT_EQ(defs[46].FieldName, QStringLiteral("CUS_NAME"));
    EXPECT_TRUE(defs[46].DefaultChosen);
    EXPECT_EQ(defs[66].FieldName, QStringLiteral("CUSC_COUNTY"));
    EXPECT_EQ(defs[78].FieldName, QStringLiteral("FINC_TITLE"));
    EXPECT_EQ(defs[88].Width, 60);
    EXPECT_EQ(defs[89].FieldName, QStringLiteral("LIST_PRICE_FULL_WITH_REG_NE"));
    EXPECT_EQ(defs[89].EditorClassName, QStringLiteral("TcxCurrencyEditProperties"));
    // The fixed order numbers add no select line of their own.
    const QString orderOnly = qiro::vhc::NcarBidSearchSelectList({BuildColumnDefCaption(defs[5])}, 1, "Napi", "Fix");
    EXPECT_TRUE(orderOnly.trimmed().isEmpty()) << orderOnly.toStdString();
    EXPECT_TRUE(qiro::vhc::NcarBidSearchDefaultFields().contains(BuildColumnDefCaption(defs[46])));
}

TEST(NcarBidSearchFields, ACustomerJoinIsAddedOnlyForTheAliasThatIsUsed)
{
    const auto &defs = qiro::vhc::NcarBidSearchColumns();
    // A contact's field alone: its join and no other.
    const QString select =
        qiro::vhc::NcarBidSearchSelectList({BuildColumnDefCaption(defs[57])}, 1, QStringLiteral("Napi"),
                                           QStringLiteral("Fix"));
    const QString sql = qiro::vhc::BuildNcarBidSearch({}, select).sql.join(u'\n');
    EXPECT_TRUE(sql.contains(QStringLiteral("CUSTOMER cusc"))) << sql.toStdString();
    // The alias is tested together with the comma or line break behind it, because "CUSTOMER cus"
    // alone is also the start of "CUSTOMER cusc", which has to be there.
    EXPECT_FALSE(sql.contains(QStringLiteral("CUSTOMER cus,")) || sql.contains(QStringLiteral("CUSTOMER cus\n")) ||
                 sql.contains(QStringLiteral("CUSTOMER fin")))
        << sql.toStdString();
    // A typed text is a bound parameter, never SQL.
    qiro::vhc::TNcarBidSearchCriteria c;
    // A filter is a pair: the caption shown to the user and the typed text. The text holds a
    // quote, a semicolon, an underscore and a percent sign, so one value covers both the binding
    // and the escaping of wildcards.
    c.bidNumber = {QStringLiteral("Napló szám"), QStringLiteral("AJ-'; drop table ncar_bid; --%")};
    const qiro::vhc::TNcarBidSearchQuery q = qiro::vhc::BuildNcarBidSearch(c, QString());
    EXPECT_FALSE(q.sql.join(u' ').contains(QStringLiteral("drop table")));
    ASSERT_EQ(q.params.size(), 1);
    // The typed _ and % get a backslash and so count as plain characters, and one bare % is added
    // at the end. The typed "--%" thus arrives as "--\%%", which matches numbers beginning with
    // the text. The description keeps the text as it was typed.
    EXPECT_EQ(q.params.at(0).second, QStringLiteral("AJ-'; drop table ncar\\_bid; --\\%%"));
    EXPECT_EQ(q.description, QStringLiteral("Napló szám = AJ-'; drop table ncar_bid; --%"));
}

// The suite gives the server, the login and the answers to message boxes. Rows are told apart by
// number ranges, 19001 for one test, 19011 and 19012 for the next, so a new test needs ids and
// quotation numbers that no other one here uses.
class NcarBidSearchTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // A quotation of this test on a vehicle order of its own.
    static void seedBid(int id, const QString &number, int status, int customer, const QString &ownOrder = QString())
    {
        // One id serves as the key of the vehicle order, as its basic data id and, in the next
        // statement, as the quotation's id. A test must therefore not seed a quotation under an id
        // it has already given to a vehicle order.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                                 "site_id, bid, customer_id, list_price_full_br) values (%1, %1, 'new', 1, 1, 1, %2, "
                                 "1000000)")
                      .arg(id)
                      .arg(customer));
        // The number is pasted into the SQL text, so a quote in it must be doubled by the caller,
        // as in AJ-19011''Q. An empty own order number is written as NULL and not as an empty
        // string.
        serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
                                 "ncar_basic_datas_id, create_date, bid_expiry) values (%1, '%2', %3, %4, %5, %1, "
                                 "datetime('now'), '2099-01-31 00:00:00')")
                      .arg(id)
                      .arg(number)
                      .arg(ownOrder.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(ownOrder))
                      .arg(customer)
                      .arg(status));
    }
    // Gives the rights to view, create and delete quotations. The tests that use it call login()
    // first.
    void rights()
    {
        SetUserRights(QStringLiteral("NCAR_FUNC_BID_VIEW,NCAR_FUNC_BID_CREATE,NCAR_FUNC_BID_DELETE,"));
    }
};

TEST_F(NcarBidSearchTest, EveryCatalogueFieldRunsOnTheServerInBatches)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19001, 'Katalógus Vevő 19001')"));
    seedBid(19001, QStringLiteral("AJ-19001"), 1, 19001);
    login();
    const QStringList all = captions();
    qiro::vhc::TNcarBidSearchCriteria c;
    // Narrows each statement to the one seeded quotation, which makes the expected record count
    // exactly 1. The caption can stay empty because the description is not looked at here.
    c.bidNumber = {QString(), QStringLiteral("AJ-19001")};
    // Forty fields a statement: one query checks many, a failure still names its batch.
    const int kBatch = 40;
    // 274 fields make seven statements, the last one with the 34 fields from 240 to 273; mid()
    // cuts the final batch short by itself.
    for (int from = 0; from < all.size(); from += kBatch) {
        const QStringList batch = all.mid(from, kBatch);
        const qiro::vhc::TNcarBidSearchQuery q = qiro::vhc::BuildNcarBidSearch(
            c, qiro::vhc::NcarBidSearchSelectList(batch, 1, QStringLiteral("Napi"), QStringLiteral("Fix")));
        TZRpcClientDBQuery query;
        query.SetSession(qiro::masterdata::RegisterSession());
        query.SetSql(q.sql);
        for (const auto &[name, value] : q.params)
            qiro::masterdata::SetRegisterParam(query, name, value);
        // A statement the server refuses is recorded with its field range and captions, and the
        // loop goes on, so one run shows the failing batches together.
        try {
            query.Open();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "fields " << from << "-" << from + batch.size() - 1 << ": " << e.what() << " "
                          << batch.join(u'|').toStdString();
            continue;
        }
        // The count checks the joins too: 0 would mean that a join dropped the quotation, more
        // than 1 that a join multiplied it.
        EXPECT_EQ(query.RecordCount(), 1) << from;
    }
}

TEST_F(NcarBidSearchTest, AChooserPresetByANumberSearchesWhoeverMadeItWheneverAndGivesTheChosenQuotationBack)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19011, 'Választó Vevő 19011')"));
    // The doubled quote is for the SQL text, the stored number is AJ-19011'Q. The second quotation
    // shares the start AJ-19011, so a search that cut the text at the quote would find both.
    seedBid(19011, QStringLiteral("AJ-19011''Q"), 1, 19011);
    seedBid(19012, QStringLiteral("AJ-190112"), 1, 19011);
    // Made long ago: the default filter of today's quotations would hide it.
    serverSql(QStringLiteral("update ncar_bid set create_date = '2020-01-02 10:00:00' where bid_id = 19011"));
    login();
    TNcarBidChoice choice;
    choice.bidNumber = QStringLiteral("AJ-19011'Q");
    {
        // Without the right to see quotations no window opens.
        SetUserRights(QStringLiteral("NCAR_FUNC_BID_CREATE,"));
        // The handler should not run. It rejects the window all the same, so that a window opened
        // by mistake closes and the test fails on answered() instead of waiting.
        OnModal<TfrmNcarBidSearch> never([](TfrmNcarBidSearch *w) { w->reject(); });
        EXPECT_FALSE(ChooseNcarBid(choice));
        EXPECT_FALSE(never.answered());
        EXPECT_TRUE(choice.bidId.isEmpty());
    }
    rights();
    bool datesEmpty = false, chooseShown = false;
    int rows = -1;
    QString subtitle, status;
    // The handler runs while ChooseNcarBid is still waiting for its window, so it has to be in
    // place before that call. What it reads goes into locals, which are checked after the window
    // has closed.
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        // A preset number leaves both creation dates empty and no date preset active (-1). With
        // today's date as the filter, the quotation of 2020 would not be found.
        datesEmpty = w->deBidCreateDateFrom->Date() == NoDate && w->deBidCreateDateTo->Date() == NoDate &&
                     w->CreateDatePreset == -1;
        chooseShown = w->b_ok->isVisibleTo(w);
        EXPECT_GT(w->lboxFields->count(), 0);
        EXPECT_EQ(w->cmbeCustomer->AutoClickLength(),
                  serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'"))
                      .toInt());
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        rows = w->qrySearch->RecordCount();
        // The list comes sorted by its first shown column.
        const int first = FirstVisibleColumnIndex(w->tvSearch);
        ASSERT_GE(first, 0);
        EXPECT_EQ(w->tvSearch->GetColumn(first)->SortOrder(), qiro::grid::SortOrder::Ascending);
        // The status is in the result just when its field is among the chosen ones. Without it the
        // local stays empty and the comparison with "Nyitott" fails, so a missing column does not
        // go unnoticed.
        if (auto *f = w->qrySearch->FindField(QStringLiteral("BID_STATUS_NAME")))
            status = f->AsString();
        subtitle = w->PrintSubtitle;
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseNcarBid(choice));
    EXPECT_TRUE(onSearch.answered());
    EXPECT_TRUE(datesEmpty);
    EXPECT_TRUE(chooseShown);
    // The quote is matched as it stands and the longer number is not taken.
    EXPECT_EQ(rows, 1);
    // The choice went in with a number alone and comes back with the id and the customer of the
    // row that was taken.
    EXPECT_EQ(choice.bidId, QStringLiteral("19011"));
    EXPECT_EQ(choice.bidNumber, QStringLiteral("AJ-19011'Q"));
    EXPECT_EQ(choice.customerId, 19011);
    EXPECT_EQ(subtitle, QStringLiteral("Napló szám = AJ-19011'Q"));
    // The state in the session's language, not the default print language's "Open".
    EXPECT_EQ(status, QStringLiteral("Nyitott"));

    // Under the other name the numbers come back through the pointers.
    RegisterNcarBidSearch();
    QString bidId, bidNumber, ownOrder, factoryOrder;
    int customer = 0;
    // Clicks no OK button, so the values checked below can come from the Escape key alone. The
    // reject() afterwards acts just when Escape has left the window open, and then the call's
    // result fails the test.
    OnModal<TfrmNcarBidSearch> again([&](TfrmNcarBidSearch *w) {
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        // Escape in a chooser takes the focused quotation.
        w->tvSearch->setFocus();
        QTest::keyClick(w->tvSearch, Qt::Key_Escape);
        if (w->isVisible())
            w->reject();
    });
    // The first argument is the number to search for, the last five are addresses that receive the
    // result. They travel as void pointers and carry no type, so their order and types must match
    // what the opener writes: four QString and then an int. The variables must live until the call
    // returns.
    EXPECT_TRUE(TModuleOpeners::Call(
        nullptr, QStringLiteral("ChooseVehicleOffer"),
        {QStringLiteral("AJ-190112"), QString(), QString(), 0, QVariant::fromValue<void *>(&bidId),
         QVariant::fromValue<void *>(&bidNumber), QVariant::fromValue<void *>(&ownOrder),
         QVariant::fromValue<void *>(&factoryOrder), QVariant::fromValue<void *>(&customer)},
        QStringLiteral("vehiclesales")));
    EXPECT_EQ(bidId, QStringLiteral("19012"));
    EXPECT_EQ(bidNumber, QStringLiteral("AJ-190112"));
    EXPECT_EQ(customer, 19011);
}

TEST_F(NcarBidSearchTest, NotRealisingAQuotationAsksFirstAndLeavesTheRowWithoutDelete)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19021, 'Státusz Vevő 19021')"));
    // Status 1 is an open quotation and 2 one not realised. Both numbers begin with AJ-1902, so
    // the preset below lists the two together.
    seedBid(19021, QStringLiteral("AJ-19021"), 1, 19021);
    seedBid(19022, QStringLiteral("AJ-19022"), 2, 19021);
    login();
    rights();
    // Steps through the rows until the window's own CurrentBidId matches, since the position of a
    // quotation depends on the sorting. It returns false when the id is not in the list, and the
    // last row is then focused.
    const auto focus = [](TfrmNcarBidSearch *w, const QString &id) {
        for (int row = 0; row < w->qrySearch->RecordCount(); ++row) {
            w->tvSearch->SetFocusedRowIndex(row);
            if (w->CurrentBidId == id)
                return true;
        }
        return false;
    };
    // The start values are the opposite of what is expected later, so a handler that stops early
    // cannot pass by leaving them untouched.
    bool deleteOnNotRealised = true, deleteOnOpen = false, deleteAfter = true;
    QString statusAfterNo;
    TNcarBidChoice choice;
    choice.bidNumber = QStringLiteral("AJ-1902");
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        ASSERT_EQ(w->qrySearch->RecordCount(), 2);
        ASSERT_TRUE(focus(w, QStringLiteral("19022")));
        deleteOnNotRealised = w->btnDelete->isEnabled();
        ASSERT_TRUE(focus(w, QStringLiteral("19021")));
        deleteOnOpen = w->btnDelete->isEnabled();
        // The answer has to be queued before the click, because the click itself brings up the
        // question and waits for it.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        // Read between the two answers: after the No the row must still have status 1, and the Yes
        // that follows would hide an early change.
        statusAfterNo = serverValue(QStringLiteral("select bid_status from ncar_bid where bid_id = 19021"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        // The search ran again and stands on the same quotation.
        EXPECT_EQ(w->CurrentBidId, QStringLiteral("19021"));
        // The row now has status 2, and the button must follow this new state although the focus
        // is on the same quotation as before.
        deleteAfter = w->btnDelete->isEnabled();
        w->reject();
    });
    EXPECT_FALSE(ChooseNcarBid(choice));
    EXPECT_TRUE(onSearch.answered());
    EXPECT_FALSE(deleteOnNotRealised);
    EXPECT_TRUE(deleteOnOpen);
    EXPECT_EQ(statusAfterNo, QStringLiteral("1"));
    EXPECT_FALSE(deleteAfter);
    // The delete button changes the status from 1 to 2, so the row itself must still be there
    // afterwards.
    EXPECT_EQ(serverValue(QStringLiteral("select bid_status from ncar_bid where bid_id = 19021")), QStringLiteral("2"));
    // Nothing is removed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_bid where bid_id in (19021, 19022)")),
              QStringLiteral("2"));
}

TEST_F(NcarBidSearchTest, NewQuotationsOfEachKindOpenTheQuotationWindowAndACancelledKindMakesNone)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19031, 'Új Ajánlat Vevő 19031')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid) values (19032, 19032, 'new', 1, 1, 1)"));
    login();
    rights();
    // Counts the whole table and not the test's own rows, because a quotation made by mistake
    // after a cancel would have an id the test does not know.
    const QString bidsBefore = serverValue(QStringLiteral("select count(*) from ncar_bid"));
    QList<TNcarBidDetail> opened;
    // Stands in for the quotation window: the request is noted and reported as successful, so the
    // test can look at what would have been opened.
    TSlotOverride detail(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&opened](TNcarBidDetail &r) {
        opened << r;
        return true;
    });
    QList<TNcarTypeSelection> catalogue;
    TSlotOverride typeCatalogue(TVehicleSalesServices::NewBidVehicleFromTypeCatalogueSlot(),
                                [&catalogue](TNcarTypeSelection &r) {
                                    // The request is copied before the answer is written into it,
                                    // so the list holds what the search window asked for, the
                                    // model preset included. The answer is the vehicle order 19032
                                    // seeded above.
                                    catalogue << r;
                                    r.basicDataId = QStringLiteral("19032");
                                    return true;
                                });
    // Prepares the answer to the next choice of kind. The radio button is given as a pointer to
    // member, because the form does not exist yet; nullptr means Cancel. Each answer is held in a
    // block of its own, so it is gone before the next one for the same form is set up.
    const auto kind = [](QRadioButton *Tncar_bid_choose_type_frm::*radio) {
        return std::make_unique<OnModal<Tncar_bid_choose_type_frm>>([radio](Tncar_bid_choose_type_frm *f) {
            if (!radio) {
                QTest::mouseClick(f->btn_cancel, Qt::LeftButton);
                return;
            }
            (f->*radio)->setChecked(true);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
    };
    QString bidsAfterCancel;
    TNcarBidChoice choice;
    choice.customerId = 19031;
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        ASSERT_TRUE(w->btnNewBid->isVisibleTo(w));
        {
            auto cancel = kind(nullptr);
            QTest::mouseClick(w->btnNewBid, Qt::LeftButton);
            EXPECT_TRUE(cancel->answered());
        }
        // Read inside the handler, before the next round makes a real quotation and changes the
        // count.
        bidsAfterCancel = serverValue(QStringLiteral("select count(*) from ncar_bid"));
        {
            auto plain = kind(&Tncar_bid_choose_type_frm::rbFictitiousVehicle);
            QTest::mouseClick(w->btnNewBid, Qt::LeftButton);
            EXPECT_TRUE(plain->answered());
        }
        // Set after the first two rounds, so that it is in place when the type catalogue is asked
        // for; the request must carry this text as its model.
        w->cmbeModel->setText(QStringLiteral("Modell 19031"));
        {
            auto fromCatalogue = kind(&Tncar_bid_choose_type_frm::rbNemMeglevo);
            QTest::mouseClick(w->btnNewBid, Qt::LeftButton);
            EXPECT_TRUE(fromCatalogue->answered());
        }
        w->reject();
    });
    ChooseNcarBid(choice);
    EXPECT_TRUE(onSearch.answered());
    EXPECT_EQ(bidsAfterCancel, bidsBefore);
    // Three clicks on the button but two openings: the cancelled round must not reach the
    // quotation window.
    ASSERT_EQ(opened.size(), 2);
    // Not for a specific vehicle: a quotation on a blank vehicle order of its own.
    EXPECT_EQ(opened.at(0).bidType, 3);
    EXPECT_TRUE(opened.at(0).origBasicDataId.isEmpty());
    EXPECT_TRUE(opened.at(0).editMode);
    EXPECT_EQ(opened.at(0).customerId, 19031);
    // Puts four values into one text: status 1, no quotation number, the bid flag 1 on the vehicle
    // order and no own order number, with '-' for NULL. The join also proves that the vehicle
    // order was made, since without it there would be no row.
    EXPECT_EQ(serverValue(QStringLiteral("select b.bid_status || ':' || nvl(b.bid_number, '-') || ':' || o.bid || ':' "
                                         "|| nvl(o.own_order_number, '-') from ncar_bid b join vehicle_order o on "
                                         "o.basic_data_id = b.ncar_basic_datas_id where b.ncar_basic_datas_id = %1")
                              .arg(opened.at(0).basicDataId)),
              QStringLiteral("1:-:1:-"));
    // From the type catalogue, with the model filter as its preset.
    EXPECT_EQ(opened.at(1).bidType, 1);
    // The id is the one the replaced type catalogue handed back, so this kind uses the vehicle
    // order chosen there.
    EXPECT_EQ(opened.at(1).basicDataId, QStringLiteral("19032"));
    ASSERT_EQ(catalogue.size(), 1);
    EXPECT_EQ(catalogue.at(0).model, QStringLiteral("Modell 19031"));
}

TEST_F(NcarBidSearchTest, AVehicleWithQuotationsShowsThemAndLeavingTheListMakesNoNewOne)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19041, 'Meglévő Vevő 19041')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status) values (19041, 19041, 'UJ-19041', "
                             "'new', 1, 1, 0), (19043, 19043, 'UJ-19043', 'new', 1, 1, 0)"));
    // The quotation stands on a vehicle order of its own, 19042. What ties it to the card 19041 is
    // the own order number UJ-19041; the card 19043 has a different number and so no quotations.
    seedBid(19042, QStringLiteral("AJ-19042"), 1, 19041, QStringLiteral("UJ-19041"));
    login();
    EXPECT_TRUE(ExistingBidsForVehicle(QStringLiteral("19041")));
    EXPECT_FALSE(ExistingBidsForVehicle(QStringLiteral("19043")));
    int listed = 0;
    QString listedNumber, listedStatus;
    OnModal<TfrmNcarBidMore> onList([&](TfrmNcarBidMore *w) {
        listed = w->qrySearch->RecordCount();
        listedNumber = w->qrySearch->FieldByName(QStringLiteral("BID_NUMBER"))->AsString();
        listedStatus = w->qrySearch->FieldByName(QStringLiteral("VHC_BID_STATUS_NAME"))->AsString();
        QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
    });
    // Leaving the list returns false. The button for a new quotation returns true further down, so
    // the caller learns from the result whether one is wanted.
    EXPECT_FALSE(ShowNcarBidMore(nullptr, QStringLiteral("19041")));
    EXPECT_TRUE(onList.answered());
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(listedNumber, QStringLiteral("AJ-19042"));
    // The state in the session's language, as the quotation window names it (the demo's
    // default print language is English).
    EXPECT_EQ(listedStatus, QStringLiteral("Nyitott"));
    OnModal<TfrmNcarBidMore> onNew([](TfrmNcarBidMore *w) { QTest::mouseClick(w->btnNewBid, Qt::LeftButton); });
    EXPECT_TRUE(ShowNcarBidMore(nullptr, QStringLiteral("19041")));
    // A quotation on the card copies it; the card stays as it was.
    const QString copy = InsertBidForVehicle(QStringLiteral("19041"));
    // The id is put into the next statement, where an empty one would give broken SQL, so the test
    // stops here if nothing was made.
    ASSERT_FALSE(copy.isEmpty());
    // The returned value is the basic data id of the copied vehicle order and not the quotation's
    // id, hence the search by ncar_basic_datas_id.
    EXPECT_EQ(serverValue(QStringLiteral("select own_order_number from ncar_bid where ncar_basic_datas_id = %1").arg(copy)),
              QStringLiteral("UJ-19041"));
}

TEST_F(NcarBidSearchTest, ASavedSetGivesItsFieldsAlwaysAndItsFiltersOnlyToTheMenusList)
{
    login();
    rights();
    // A single field, so that the list is plainly different from the default fields when the set
    // is loaded again.
    const QString chosenField = captions().at(3);
    QString setId;
    // The id is captured by reference because it is known only after saving. The set becomes the
    // user's default for this window, so if it stayed behind, windows opened by later tests would
    // start with its field and filters.
    const auto cleanup = qScopeGuard([&setId] {
        if (!setId.isEmpty() && setId != QLatin1String("<none>"))
            for (const char *table : {"saved_search_crit", "default_ssc_user"})
                serverSql(QStringLiteral("delete from %1 where %2 = '%3'")
                              .arg(QLatin1String(table),
                                   QLatin1String(qstrcmp(table, "saved_search_crit") == 0 ? "ssc_id" : "ssc_guid"), setId));
    });
    TNcarBidChoice browse;
    browse.browseOnly = true;
    OnModal<TfrmNcarBidSearch> onSave([&](TfrmNcarBidSearch *w) {
        w->eOwnOrderNum->setText(QStringLiteral("UJ-19051"));
        w->chb_bid_status_live->setChecked(true);
        w->lboxFields->clear();
        w->lboxFields->addItem(chosenField);
        // Changing the list of fields does not go through the user's dialog here, so the grid is
        // rebuilt by hand to match the list before the set is saved.
        w->BuildGridColumns();
        // This second handler is set up inside the first, since the save form opens on top of the
        // search window and must be answered before the click below returns.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Árajánlat halmaz 19051"));
            // The user's default set of the window.
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        w->reject();
    });
    ChooseNcarBid(browse);
    ASSERT_TRUE(onSave.answered());
    setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null and "
                                       "ssc_field_value = 'Árajánlat halmaz 19051'"));
    ASSERT_NE(setId, QStringLiteral("<none>"));

    struct TSeen
    {
        QString ownOrder;
        bool live = false;
        QStringList fields;
    };
    // Opens the window once and reports what it shows before anything is searched. The choice is
    // taken by value because ChooseNcarBid can write into it, and the caller's copy should stay as
    // it was.
    const auto open = [&](TNcarBidChoice choice) {
        TSeen seen;
        OnModal<TfrmNcarBidSearch> onOpen([&seen](TfrmNcarBidSearch *w) {
            seen.ownOrder = w->eOwnOrderNum->text();
            seen.live = w->chb_bid_status_live->isChecked();
            seen.fields = w->ChosenFields();
            w->reject();
        });
        ChooseNcarBid(choice);
        EXPECT_TRUE(onOpen.answered());
        return seen;
    };
    const TSeen menu = open(browse);
    EXPECT_EQ(menu.ownOrder, QStringLiteral("UJ-19051"));
    EXPECT_TRUE(menu.live);
    EXPECT_EQ(menu.fields, QStringList{chosenField});
    // A chooser keeps its caller's filters and takes only the fields.
    TNcarBidChoice chooser;
    chooser.bidNumber = QStringLiteral("AJ-19051");
    // The same saved set is the default here too, but the window was opened with a number. Its one
    // field is expected, while the order number and the status box from the set must stay out.
    const TSeen chosen = open(chooser);
    EXPECT_TRUE(chosen.ownOrder.isEmpty());
    EXPECT_FALSE(chosen.live);
    EXPECT_EQ(chosen.fields, QStringList{chosenField});
}

TEST_F(NcarBidSearchTest, AQuotationOnAStockCardShowsItsQuotationsFirstAndLeavingThemMakesNone)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19061, 'Készlet Vevő 19061')"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell) values "
                             "(19061, 'BID-CAR-19061', 'BID-061', 'WF0BIDSEARCH019061', 1, 'Kuga')"));
    // The order points to the car by its guid, which makes this a stock card. The quotation seeded
    // next has an order of its own and shares the number UJ-19061 with the card.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, car_guid, "
                             "new_used_flag, brand_id, site_id, customer_status) values (19061, 19061, 'UJ-19061', "
                             "'BID-CAR-19061', 'new', 1, 1, 0)"));
    seedBid(19062, QStringLiteral("AJ-19062"), 1, 19061, QStringLiteral("UJ-19061"));
    login();
    rights();
    QList<TNcarBidDetail> opened;
    TSlotOverride detail(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&opened](TNcarBidDetail &r) {
        opened << r;
        return true;
    });
    // Counting by own order number takes in the new quotation as well, because the copy keeps the
    // number of its card.
    const auto bids = [] {
        return serverValue(QStringLiteral("select count(*) from ncar_bid where own_order_number = 'UJ-19061'"));
    };
    // One round: the kind on a stock card, the card chosen, the existing quotations left or
    // taken with "Új árajánlat".
    const auto round = [&](bool takeNew) {
        // Reports back whether the list of existing quotations really came up with at least one
        // row, so both rounds can check it.
        bool listShown = false;
        // Each window is answered as it comes: the kind, the vehicle, its quotations.
        OnModal<TfrmNcarBidMore> onList([&](TfrmNcarBidMore *m) {
            listShown = m->qrySearch->RecordCount() >= 1;
            QTest::mouseClick(takeNew ? m->btnNewBid : m->btnKilepes, Qt::LeftButton);
        });
        // The handlers are set up in the reverse of the order in which the windows appear. They
        // must be in place before ChooseNcarBid, because one click on the new quotation button
        // runs through the kind, the vehicle and the list without coming back in between.
        OnModal<TfrmCarSearch> onCar([&](TfrmCarSearch *c) {
            c->eOwnOrderNo->setText(QStringLiteral("UJ-19061"));
            c->b_searchClick(true);
            // With any count but one the first row could be another vehicle, so the window is left
            // and the round fails with the number found.
            if (c->RowCount() != 1) {
                ADD_FAILURE() << "vehicles found: " << c->RowCount();
                c->reject();
                return;
            }
            c->tvSearch->SetFocusedRowIndex(0);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
            // The click on OK should close the window; if it is still visible it is rejected, so
            // that the calls waiting behind it can finish.
            if (c->isVisible())
                c->reject();
        });
        OnModal<Tncar_bid_choose_type_frm> onKind([](Tncar_bid_choose_type_frm *f) {
            f->rbMeglevo->setChecked(true);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
            QTest::mouseClick(w->btnNewBid, Qt::LeftButton);
            w->reject();
        });
        TNcarBidChoice choice;
        choice.customerId = 19061;
        ChooseNcarBid(choice);
        EXPECT_TRUE(onSearch.answered());
        EXPECT_TRUE(onKind.answered());
        EXPECT_TRUE(onCar.answered());
        EXPECT_TRUE(onList.answered());
        return listShown;
    };
    // First round, the list is left: no quotation window opens and the count stays at the one
    // seeded row. The second round starts from this state, so the two cannot be swapped.
    EXPECT_TRUE(round(false));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(bids(), QStringLiteral("1"));
    EXPECT_TRUE(round(true));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).bidType, 2);
    // The original id names the card that was chosen, while basicDataId, used in the query below,
    // belongs to the copy made for the quotation.
    EXPECT_EQ(opened.at(0).origBasicDataId, QStringLiteral("19061"));
    EXPECT_EQ(opened.at(0).customerId, 19061);
    EXPECT_EQ(bids(), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select own_order_number from ncar_bid where ncar_basic_datas_id = %1")
                              .arg(opened.at(0).basicDataId)),
              QStringLiteral("UJ-19061"));
}

// Rebuilding the list's columns stands under the shared wait window, its bar following the
// chosen fields; the window goes once the columns stand.
TEST_F(NcarBidSearchTest, RebuildingTheColumnsShowsTheWaitWindowAndClosesIt)
{
    login();
    rights();
    int chosen = 0, position = -1;
    QStringList shown;
    bool left = true;
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        chosen = w->lboxFields->count();
        // Created directly before the rebuild, so it records what this one call shows and nothing
        // from the opening of the window.
        vhcsalestest::TWaitWindowWatch watch;
        w->BuildGridColumns();
        shown = watch.shown;
        position = watch.position;
        left = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        w->reject();
    });
    ShowNcarBidSearch();
    ASSERT_TRUE(onSearch.answered());
    // With a single field the last position would be 0 and would not prove that the bar moved.
    ASSERT_GT(chosen, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The position counts from 0, so with ten fields the last value seen is 9.
    EXPECT_EQ(position, chosen - 1);
    EXPECT_FALSE(left);
}

TEST_F(NcarBidSearchTest, TheBuiltInFiltersComeBackWithTodaysQuotationsAndTheMainWindowsMake)
{
    login();
    rights();
    // The reset takes the brand from the main window, so a known one is set first; its name is
    // read from the server and not written into the test.
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    // None of these start values can be the result of a reset, so each check below depends on the
    // handler having read the window.
    QString ownOrder = QStringLiteral("unset"), brand;
    bool statusesOff = false, today = false, closed = false;
    int createPreset = -9, expiryPreset = -9;
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        w->eOwnOrderNum->setText(QStringLiteral("UJ-19071"));
        w->chb_bid_status_real->setChecked(true);
        w->cmbeBrand->setText(QStringLiteral("Másik"));
        // Dates typed by hand are no preset.
        w->deBidCreateDateFrom->setFocus();
        w->deBidCreateDateFrom->SetDate(qiro::ToDateTime(QDate(2026, 1, 1)));
        EXPECT_EQ(w->CreateDatePreset, -1);
        // Set directly to a value other than -1, so that the -1 expected after the click shows a
        // real reset.
        w->ExpiryDatePreset = 3;
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        ownOrder = w->eOwnOrderNum->text();
        brand = w->cmbeBrand->text();
        statusesOff = !w->chb_bid_status_live->isChecked() && !w->chb_bid_status_real->isChecked();
        // Today is the server's day, not the workstation's, since the two can differ around
        // midnight or with a wrong clock.
        const QDate day = dm->GetServerDateTime().date();
        today = qiro::ToOptionalQDate(w->deBidCreateDateFrom->Date()) == day &&
                qiro::ToOptionalQDate(w->deBidCreateDateTo->Date()) == day;
        createPreset = w->CreateDatePreset;
        expiryPreset = w->ExpiryDatePreset;
        // The old result no longer fits the filters, so the query must be closed by the reset and
        // not go on showing its rows.
        closed = !w->qrySearch->Active();
        w->reject();
    });
    TNcarBidChoice browse;
    browse.browseOnly = true;
    ChooseNcarBid(browse);
    ASSERT_TRUE(onSearch.answered());
    EXPECT_TRUE(ownOrder.isEmpty());
    EXPECT_EQ(brand, dm->CurrentBrandName());
    EXPECT_TRUE(statusesOff);
    EXPECT_TRUE(today);
    // Preset 0 goes with both creation dates on today; -1 on the expiry side means that no preset
    // is active there.
    EXPECT_EQ(createPreset, 0);
    EXPECT_EQ(expiryPreset, -1);
    EXPECT_TRUE(closed);
}

} // namespace

TEST_F(NcarBidSearchTest, TheGoSessionsTakeTheFocusedQuotationAndASuccessfulOneSearchesAgainOnTheSameRow)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19081, 'GO Vevő 19081')"));
    seedBid(19081, QStringLiteral("AJ-19081"), 1, 19081);
    seedBid(19082, QStringLiteral("AJ-19082"), 1, 19081);
    // Just the second quotation's order gets a contact, so the contact id checked at the end can
    // come from the focused row alone and not from the other one.
    serverSql(QStringLiteral("update vehicle_order set customer_contact_id = 19081 where basic_data_id = 19082"));
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
    // Takes the interface out again at the end, so that search windows of later tests do not see
    // it as installed.
    const auto cleanup =
        qScopeGuard([] { serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'")); });
    login();
    rights();
    QList<QVariant> built, ran;
    // One list for the documents the menu was built with, one for those an entry was run with. The
    // two are compared separately, because the menu is first built before a quotation is focused.
    TSlotOverride build(TVehicleSalesServices::MercedesGoBuildMenuSlot(), [&](QMenu *menu, const QVariant &doc) {
        built << doc;
        menu->addAction(QStringLiteral("Rendelés GO XML import"));
    });
    TSlotOverride run(TVehicleSalesServices::MercedesGoRunMenuFunctionSlot(), [&](QAction *, const QVariant &doc) {
        ran << doc;
        // The session made a third quotation; the search shows it only when it runs again.
        seedBid(19083, QStringLiteral("AJ-19083"), 1, 19081);
        return true;
    });
    bool shown = false;
    int rowsAfter = 0;
    QString focusedAfter;
    TNcarBidChoice choice;
    choice.bidNumber = QStringLiteral("AJ-1908");
    OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
        shown = w->btnGoFunctions->isVisibleTo(w);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        // Stops as soon as 19082 is focused or the rows run out; the check below tells the two
        // cases apart.
        for (int row = 0; row < w->qrySearch->RecordCount() && w->CurrentBidId != QStringLiteral("19082"); ++row)
            w->tvSearch->SetFocusedRowIndex(row);
        ASSERT_EQ(w->CurrentBidId, QStringLiteral("19082"));
        // Asked from the grid, because the loop's counter is gone after the loop and had already
        // moved one past the focused row.
        const int row = w->tvSearch->FocusedRowIndex();
        // The signal is sent by hand to fill the menu for the focused row. Opening the menu for
        // real would leave a popup waiting for the user.
        w->btnGoFunctions->menu()->aboutToShow();
        // The replaced builder adds one entry each time it is called, so a single entry proves
        // that the menu was emptied before it was filled again.
        ASSERT_EQ(w->btnGoFunctions->menu()->actions().size(), 1);
        w->btnGoFunctions->menu()->actions().at(0)->trigger();
        rowsAfter = w->qrySearch->RecordCount();
        // The position is kept, not the quotation: the third row may sort in before the old one,
        // which is why the id is checked just for not being empty.
        EXPECT_EQ(w->tvSearch->FocusedRowIndex(), row);
        focusedAfter = w->CurrentBidId;
        w->reject();
    });
    EXPECT_FALSE(ChooseNcarBid(choice));
    ASSERT_TRUE(onSearch.answered());
    EXPECT_TRUE(shown);
    // First built without a quotation, later for the focused one.
    ASSERT_GE(built.size(), 2);
    // Without a focused quotation the id is left out of the document altogether; it is not sent as
    // an empty value.
    EXPECT_FALSE(built.first().value<qiro::NamedValueDocument>().exists(QStringLiteral("offer_id")));
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(JsonReadStr(ran.first(), QStringLiteral("offer_id")), QStringLiteral("19082"));
    EXPECT_EQ(JsonReadStr(ran.first(), QStringLiteral("offer_number")), QStringLiteral("AJ-19082"));
    EXPECT_EQ(JsonReadInt(ran.first(), QStringLiteral("customer_id")), 19081);
    EXPECT_EQ(JsonReadInt(ran.first(), QStringLiteral("contact_id")), 19081);
    // Three rows show that the search ran again after the successful entry, since the third
    // quotation was made while the entry was running.
    EXPECT_EQ(rowsAfter, 3);
    EXPECT_FALSE(focusedAfter.isEmpty());
}
