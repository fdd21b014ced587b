// The change log of the used-vehicle cards: the statement its filters make (every typed
// value bound, a user typed but not chosen no filter, a "to" date up to the end of its
// day), and the window against the reference server: the saved states of the opened
// card alone, the order-number filter kept by clearing, chosen columns and a saved set
// that brings the columns and the cell merging back.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"
#include "rpc/dataset.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "vehiclesales/core/ucarhistoryfields.h"
#include "vehiclesales/usedcard/ucarhistory.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using qiro::vehiclesales::BuildUcarHistorySearch;
using qiro::vehiclesales::TUcarHistoryCriteria;
using vhcsalestest::VhcSalesSuite;

namespace {

// Gives the value of the first parameter with that name. A missing one comes back as "<unbound>",
// so it cannot be mistaken for a parameter bound to null or to an empty text.
QVariant paramOf(const qiro::vehiclesales::TUcarHistoryStatement &s, const QString &name)
{
    for (const auto &p : s.params)
        if (p.first == name)
            return p.second;
    return QStringLiteral("<unbound>");
}

// Works on the statement builder alone, without a server. The same criteria are used twice: first
// with an unchosen user and a "to" date, then with a chosen user and no date.
TEST(UcarHistorySearch, TheFiltersBindTheirValuesAndOnlyAChosenUserFilters)
{
    TUcarHistoryCriteria c;
    // The apostrophe would end a quoted text if the key were pasted into the statement, so it
    // shows that the key is bound.
    c.cardKey = QStringLiteral("ab'12");
    c.ownOrderNumber = QStringLiteral("hv-2024");
    c.userText = QStringLiteral("Kiss");
    // An id of 0 with a text beside it stands for a name that was typed but not chosen.
    c.userId = 0;
    c.to = QDate(2026, 3, 31);
    c.orderLabel = QStringLiteral("Saját rendeléssz.");
    c.userLabel = QStringLiteral("Ügyintéző");
    c.dateLabel = QStringLiteral("Ut. mód. dát.");
    c.toText = QStringLiteral("2026.03.31.");
    const auto s = BuildUcarHistorySearch(qiro::vehiclesales::UcarHistoryDefaultFields(), c, 2);
    const QString sql = s.sql.join(u'\n');
    // Typed texts reach the statement only as bound values, upper-cased.
    EXPECT_FALSE(sql.contains(QStringLiteral("ab'12"), Qt::CaseInsensitive));
    // The search ignores case, because the values are upper-cased on their way and a pasted
    // "HV-2024" has to be caught too.
    EXPECT_FALSE(sql.contains(QStringLiteral("hv-2024"), Qt::CaseInsensitive));
    EXPECT_EQ(paramOf(s, QStringLiteral("pbasic_data_id")).toString(), QStringLiteral("AB'12"));
    EXPECT_EQ(paramOf(s, QStringLiteral("pown_order_number")).toString(), QStringLiteral("HV-2024"));
    // A user typed but not chosen: no condition and no words.
    EXPECT_FALSE(sql.contains(QStringLiteral("LAST_MODIFICATION_USR_ID =")));
    EXPECT_FALSE(s.description.contains(QStringLiteral("Kiss")));
    // Only "to": up to the end of that day, the "from" part of the words empty.
    EXPECT_TRUE(sql.contains(QStringLiteral("tbl.LAST_MODIFICATION_DATE <= :pdate_to + 0.99999")));
    EXPECT_FALSE(sql.contains(QStringLiteral(":pdate_from")));
    // The words keep the text as typed, "hv-2024", although the bound value is upper-cased.
    EXPECT_EQ(s.description, QStringLiteral("Saját rendeléssz. = hv-2024, Ut. mód. dát. = -2026.03.31."));
    // The five default columns: the two always selected add nothing; the status names
    // come in the user's language.
    EXPECT_EQ(sql.count(QStringLiteral(" AS ")), 1 + 3);
    EXPECT_TRUE(sql.contains(QStringLiteral("AS CUSTOMER_STATUS_NAME")));
    // The language is bound because the status name is read in it; the last check of this test
    // shows the opposite case.
    EXPECT_EQ(paramOf(s, QStringLiteral("plang")).toInt(), 2);

    // A chosen user filters and is named; an unknown caption adds nothing.
    c.userId = 7;
    c.to = QDate();
    // The date's text is cleared along with the date, so the words of the second statement hold no
    // date part.
    c.toText.clear();
    const auto u = BuildUcarHistorySearch({QStringLiteral("Piaci ár"), QStringLiteral("Nincs ilyen")}, c, 1);
    const QString usql = u.sql.join(u'\n');
    EXPECT_TRUE(usql.contains(QStringLiteral("tbl.LAST_MODIFICATION_USR_ID = :pusr_id")));
    EXPECT_EQ(paramOf(u, QStringLiteral("pusr_id")).toInt(), 7);
    // The parts stand in the fixed order of order number and user, and a filter that is not set
    // leaves no gap or stray comma.
    EXPECT_EQ(u.description, QStringLiteral("Saját rendeléssz. = hv-2024, Ügyintéző = Kiss"));
    // One " AS " belongs to the fixed part of the statement and one to the market price; the
    // unknown caption would have made a third.
    EXPECT_EQ(usql.count(QStringLiteral(" AS ")), 1 + 1);
    EXPECT_TRUE(usql.contains(QStringLiteral("tbl.MARKET_PRICE AS MARKET_PRICE")));
    // No chosen column needs a name in a language, so the language parameter is left out even
    // though a language was passed.
    EXPECT_EQ(paramOf(u, QStringLiteral("plang")).toString(), QStringLiteral("<unbound>"));
}

// Seeds cards with a known history, opens their log with the test's own steps, and reads columns
// of the result.
class UcarHistoryTest : public VhcSalesSuite
{
protected:
    // A used card of this test changed twice (1 000 then 2 000 planned), as a save does.
    static void seedChangedCard(int id)
    {
        // The first price, 500, is not expected in the log: the tests count the two updates below
        // and not this insert.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, planned_price_br) values "
                                 "(%1, '%1', 'HV-H-%1', 'used', 1, 1, 1, 500)")
                      .arg(id));
        serverSql(QStringLiteral("update vehicle_order set planned_price_br = 1000 where vehicle_order_id = %1").arg(id));
        // The second change also moves the status from 1 to 2, so the two logged rows differ in
        // price and in status name.
        serverSql(QStringLiteral("update vehicle_order set planned_price_br = 2000, customer_status = 2 where "
                                 "vehicle_order_id = %1")
                      .arg(id));
    }

    // The log over a card window of that caption, opened on the card.
    bool openLog(int id, const std::function<void(TfmrUcarHistory *)> &steps)
    {
        // The caption of the log is made from that of its owner, so the card needs a title here.
        QWidget card;
        card.setWindowTitle(QStringLiteral("Használt jármű karbantartás"));
        // The steps may close the window themselves or stop at a failed ASSERT, which leaves only
        // their own lambda. In the second case the window is still visible and is closed here, so
        // that ShowUcarHistory can return.
        OnModal<TfmrUcarHistory> user([&](TfmrUcarHistory *w) {
            steps(w);
            if (w->isVisible())
                w->reject();
        });
        // The seed stores the id as the card's key and builds the order number from it, so both
        // can be derived from the id again.
        ShowUcarHistory(&card, QString::number(id), QStringLiteral("HV-H-%1").arg(id));
        return user.answered();
    }

    // Reads one field of all found rows as texts. An empty list means a search without a hit,
    // while "<no column>" means that there is no open result or no such field.
    static QStringList column(TfmrUcarHistory *w, const QString &field)
    {
        QStringList out;
        const TField *f = w->mdSearch->Active() ? w->mdSearch->FindField(field) : nullptr;
        if (!f)
            return {QStringLiteral("<no column>")};
        for (int r = 0; r < w->mdSearch->RecordCount(); ++r)
            out << w->mdSearch->ValueAt(r, f).toString();
        return out;
    }
};

// The second card has the same kind of history, so rows of 17302 would show up in the lists if the
// log were not limited to the opened card.
TEST_F(UcarHistoryTest, TheLogOfACardListsItsSavedStatesAndClearingKeepsTheCard)
{
    seedChangedCard(17301);
    seedChangedCard(17302);
    login();
    QString title;
    bool readOnly = false;
    QStringList prices, statuses, users, afterClear, fieldsAfterClear;
    QString order;
    ASSERT_TRUE(openLog(17301, [&](TfmrUcarHistory *w) {
        title = w->windowTitle();
        readOnly = w->cmbeOwnOrderNumber->isReadOnly();
        ASSERT_EQ(w->ChosenFields(), qiro::vehiclesales::UcarHistoryDefaultFields());
        // No search before "Keres".
        EXPECT_FALSE(w->mdSearch->Active());
        // The default columns do not include the planned price, so it is added. The columns are
        // built again before the search, and five plus one gives the 6 checked below.
        w->SetChosenFields(w->ChosenFields() << QStringLiteral("Terv.elad ár"));
        w->build_columns();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        prices = column(w, QStringLiteral("PLANNED_PRICE_BR"));
        statuses = column(w, QStringLiteral("CUSTOMER_STATUS_NAME"));
        users = column(w, QStringLiteral("MODIFY_USER_NAME"));
        // The count is taken from the grid and not from the field list, so it proves that the
        // added field became a column.
        EXPECT_EQ(w->tvSearch->ColumnCount(), 6);
        // Clearing keeps the opened card and its read-only order number, and the five columns.
        w->chkCellMerging->setChecked(true);
        // Clearing must undo the added field, the ticked merging and the open result, but not the
        // order number.
        QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
        order = w->cmbeOwnOrderNumber->text();
        fieldsAfterClear = w->ChosenFields();
        EXPECT_FALSE(w->chkCellMerging->isChecked());
        EXPECT_FALSE(w->mdSearch->Active());
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        // Searching again after the clearing must still give the two rows of 17301 and none of the
        // other card.
        afterClear = column(w, QStringLiteral("OWN_ORDER_NUMBER"));
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(title, QStringLiteral("Használt jármű karbantartás napló"));
    EXPECT_TRUE(readOnly);
    // The states come oldest first.
    EXPECT_EQ(prices, (QStringList{QStringLiteral("1000"), QStringLiteral("2000")}));
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Szabad"), QStringLiteral("Foglalt")}));
    // Stops here if the size is wrong, because the next line reads the first element.
    ASSERT_EQ(users.size(), 2);
    EXPECT_FALSE(users[0].isEmpty());
    EXPECT_EQ(order, QStringLiteral("HV-H-17301"));
    EXPECT_EQ(fieldsAfterClear, qiro::vehiclesales::UcarHistoryDefaultFields());
    EXPECT_EQ(afterClear, (QStringList{QStringLiteral("HV-H-17301"), QStringLiteral("HV-H-17301")}));
}

// Covers the two ways in which a search ends without rows: nothing matches, or there is no column
// to show.
TEST_F(UcarHistoryTest, ADateBeforeTheChangesFindsNothingAndNoChosenFieldIsRefused)
{
    seedChangedCard(17311);
    login();
    QStringList messages;
    bool found = true, refused = true;
    ASSERT_TRUE(openLog(17311, [&](TfmrUcarHistory *w) {
        // The changes are made while the test runs, so an end date of 1 January 2000 lies before
        // all of them.
        w->deDateTo->SetDate(qiro::ToDateTime(QDate(2000, 1, 1)));
        found = w->search();
        // The date filter stays set, but with no field chosen the search must stop with its own
        // message.
        w->SetChosenFields({});
        refused = !w->search();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(found);
    EXPECT_TRUE(refused);
    // search() gives false in both cases, so the messages tell which reason applied.
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Nem talált adatot"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nincs megjelenítendő mező kiválasztva"))) << shown.toStdString();
}

// Opens the log twice. The first window saves its settings as the user's default set, and the
// second must show them without any step of the test choosing the set.
TEST_F(UcarHistoryTest, ASavedDefaultSetBringsTheColumnsAndTheCellMergingBack)
{
    const QString name = QStringLiteral("Árváltozások 17321");
    // The row with no field id holds the set's name and gives its ssc_id. The user default goes
    // first: after the second delete the subquery would find no set any more. The guard also runs
    // after a failed ASSERT.
    const auto cleanup = qScopeGuard([name] {
        const QString set = QStringLiteral("(select ssc_id from saved_search_crit where ssc_form_id = 127 and "
                                           "ssc_field_id is null and ssc_field_value = '%1')")
                                .arg(name);
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_guid in %1").arg(set));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_id in %1").arg(set));
    });
    seedChangedCard(17321);
    login();
    // The market price stands before the customer name here, but the reopened window must give
    // them the other way round.
    const QStringList chosen{QStringLiteral("Rendelés szám"), QStringLiteral("Piaci ár"), QStringLiteral("Vevő név")};
    ASSERT_TRUE(openLog(17321, [&](TfmrUcarHistory *w) {
        w->SetChosenFields(chosen);
        w->build_columns();
        w->chkCellMerging->setChecked(true);
        // The column is used at once without a null check, so build_columns has to have made it by
        // now.
        w->tvSearch->ColumnByFieldName(QStringLiteral("MARKET_PRICE"))->SetWidth(155);
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, name);
            // This tick makes the set the user's default, which is why the second window loads it
            // by itself.
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        // The click returns after the save dialog has closed, so the answer can be checked right
        // away.
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    })) << dialogs.messages().join(u'|').toStdString();
    QStringList fields;
    bool merging = false;
    int width = 0;
    ASSERT_TRUE(openLog(17321, [&](TfmrUcarHistory *w) {
        fields = w->ChosenFields();
        merging = w->chkCellMerging->isChecked();
        // Without the column the width stays 0 and the check for 155 fails, instead of a null
        // pointer being used.
        if (TZcxGridDBColumn *c = w->tvSearch->ColumnByFieldName(QStringLiteral("MARKET_PRICE")))
            width = c->Width();
    })) << dialogs.messages().join(u'|').toStdString();
    // The set keeps the fields by their place in the catalogue, and the columns' layout.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Rendelés szám"), QStringLiteral("Vevő név"),
                                   QStringLiteral("Piaci ár")}));
    EXPECT_EQ(width, 155);
    EXPECT_TRUE(merging);
}

} // namespace

namespace {

// Replaces the chooser of workers by a hook whose answer the test sets, then searches once by the
// user who made the changes and once by another.
TEST_F(UcarHistoryTest, ATypedUserIsLookedUpOnLeavingAndFiltersByTheUserChosen)
{
    seedChangedCard(17331);
    login();
    // The hook outlives the test and the lambda put into it holds references to local variables,
    // so the previous hook has to be put back before the test is left.
    auto &hook = TNeighbourServices::WorkerChooserHook();
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    QString searched;
    int answer = 0;
    // The returned number is taken as the chosen user's id, and the name written back replaces
    // what was typed.
    hook = [&](QWidget *, const QString &text, QString &name) {
        searched = text;
        name = answer == 1 ? QStringLiteral("Rendszergazda") : QStringLiteral("Kiss Anna");
        return answer;
    };
    QStringList mine, others;
    QString criteria;
    ASSERT_TRUE(openLog(17331, [&](TfmrUcarHistory *w) {
        // The changes were made by the administrator (user 1).
        answer = 1;
        w->cmbeUser->setFocus();
        qiro::test::typeText(w->cmbeUser, QStringLiteral("rendsz"));
        // The lookup hangs on this signal. Emitting it by hand plays the leaving of the field
        // without depending on the focus.
        Q_EMIT w->cmbeUser->editingFinished();
        EXPECT_EQ(w->cmbeUser->CustomValue().toInt(), 1);
        w->search();
        mine = column(w, QStringLiteral("OWN_ORDER_NUMBER"));
        // Taken before the second user is typed. It must hold the full name from the chooser and
        // not the typed "rendsz".
        criteria = w->CriteriaText;
        answer = 2;
        w->cmbeUser->setFocus();
        // Everything is selected so that the new text replaces the first name instead of being
        // added to it.
        w->cmbeUser->selectAll();
        qiro::test::typeText(w->cmbeUser, QStringLiteral("kiss"));
        Q_EMIT w->cmbeUser->editingFinished();
        w->search();
        others = column(w, QStringLiteral("OWN_ORDER_NUMBER"));
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(searched, QStringLiteral("kiss"));
    EXPECT_EQ(mine.size(), 2);
    EXPECT_TRUE(criteria.contains(QStringLiteral("Ügyintéző = Rendszergazda"))) << criteria.toStdString();
    // Empty means that the search ran and found nothing; a result that was not open would have
    // given "<no column>".
    EXPECT_TRUE(others.isEmpty()) << others.join(u',').toStdString();
}

} // namespace
