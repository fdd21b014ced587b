// The importer data-supply limitation list over the reference server: the filter document
// and the slow-search question, a deleted limitation viewed but not changed, and a change
// made in the limitation window searched again.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "crm/importerpdp.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/pdplimitations.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <utility>

using namespace choosertest;

namespace {

// Exercises the limitation list through its real window: cases open it with the module opener, and
// OnModal handlers fill filters, press buttons and close it while the opener's call is still
// running. Two seeded rows, one live and one deleted, carry a memo prefix by which the helpers
// tell them from the demo's own rows. What a search sent is read from the recorded calls, what it
// found from the grid, and what was saved from the server. Values are copied out of the handlers
// into locals and mostly checked after the window has closed.
class PdpLimitationListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        // The rows differ in what the filters look at: 937901 has the transmission flag and is
        // live, 937902 has the customer data flag and is deleted.
        serverSql(QStringLiteral(
            "insert into importer_pdp_limitation (id, guid, pdp_disable_data_transmission, pdp_hide_customer_data, "
            "memo, deleted, repair_order_id, repair_order_number) values "
            "(937901, 'A0000000-0000-4000-8000-000000937901', 'y', null, 'TESZT-PDP egy', null, 15, 'M2600015'), "
            "(937902, 'A0000000-0000-4000-8000-000000937902', null, 'y', 'TESZT-PDP ketto', 'y', 15, 'M2600015')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Returns the seeded memos in grid order and skips other rows, so the expectations hold
    // whatever else the demo data lists.
    static QStringList memos(Timporter_pdp_limitation_frm *w)
    {
        QStringList out;
        const int column = w->grid->ColumnByFieldName(QStringLiteral("memo"))->Index();
        for (int r = 0; r < w->grid->RowCount(); ++r)
            if (w->grid->CellText(r, column).startsWith(QLatin1String("TESZT-PDP")))
                out << w->grid->CellText(r, column);
        return out;
    }

    // Needs the exact memo text and gives the first match, or -1 when no row has it.
    static int rowOf(Timporter_pdp_limitation_frm *w, const QString &memo)
    {
        const int column = w->grid->ColumnByFieldName(QStringLiteral("memo"))->Index();
        for (int r = 0; r < w->grid->RowCount(); ++r)
            if (w->grid->CellText(r, column) == memo)
                return r;
        return -1;
    }
};

} // namespace

// Runs a table of filter settings, each in a newly opened window so that no setting leaks into the
// next, and compares whether the question came and what the request held. A ticked box, a memo or
// an order number narrows enough to go without the question; a user or an unticked box does not,
// though both of those are still sent.
TEST_F(PdpLimitationListTest, OnlySelectiveFiltersSpareTheSlowSearchQuestion)
{
    struct Case
    {
        const char *name;
        std::function<void(Timporter_pdp_limitation_frm *)> set;
        bool asked;
        const char *document; // the members sent, sorted, name=value
    } cases[] = {
        {"nothing", [](Timporter_pdp_limitation_frm *) {}, true, ""},
        {"a user name alone",
         [](Timporter_pdp_limitation_frm *w) {
             // A typed name without a choice has no user id behind it, so nothing goes into the
             // document.
             QTest::keyClicks(w->cmbe_record_create_user, QStringLiteral("Admin"));
         },
         true, ""},
        {"a user chosen by the typed text",
         [](Timporter_pdp_limitation_frm *w) {
             QTest::keyClicks(w->cmbe_record_create_user, QStringLiteral("Adm"));
             // The button hands the typed "Adm" to the chooser hook below, which returns 1; that
             // id is sent, not the name.
             w->cmbe_record_create_user->ClickButton();
         },
         true, "record_create_user_id=1"},
        {"a chosen user typed over",
         [](Timporter_pdp_limitation_frm *w) {
             QTest::keyClicks(w->cmbe_record_modify_user, QStringLiteral("Adm"));
             w->cmbe_record_modify_user->ClickButton();
             // One more character after the choice makes the text differ from the chosen user, so
             // the id must be gone from the document.
             QTest::keyClicks(w->cmbe_record_modify_user, QStringLiteral("x"));
         },
         true, ""},
        {"a box unticked",
         [](Timporter_pdp_limitation_frm *w) { w->cb_hide_customer->setCheckState(Qt::Unchecked); }, true,
         "list_importer_pdp_limitation_hide_customer_data=N"},
        {"a box ticked",
         [](Timporter_pdp_limitation_frm *w) { w->cb_disable_transmission->setCheckState(Qt::Checked); },
         false, "list_importer_pdp_limitation_disable_data_transmission=Y"},
        {"the memo",
         [](Timporter_pdp_limitation_frm *w) { QTest::keyClicks(w->eb_memo, QStringLiteral("TESZT-PDP")); },
         false, "memo=TESZT-PDP"},
        {"a repair order typed in lower case",
         [](Timporter_pdp_limitation_frm *w) {
             // The typed "m26" is sent as "M26".
             QTest::keyClicks(w->eb_repair_order_number, QStringLiteral("m26"));
         },
         false, "repair_order_number=M26"},
    };
    // The worker chooser as the admin area gives it: the demo's administrator for "Adm".
    QStringList chooserTexts;
    // Has to be a reference: both the replacement and the restore must reach the hook that the
    // windows call.
    auto &chooser = TNeighbourServices::WorkerChooserHook();
    // Puts the test's chooser in place and keeps the former one. The new one holds references to
    // locals of this case, so it must not outlive them.
    const auto ownChooser = std::exchange(chooser, [&](QWidget *, const QString &text, QString &name) {
        chooserTexts << text;
        name = QStringLiteral("Administrator");
        // An id of 0 means that nobody was chosen; "Adm" gives 1.
        return text == QLatin1String("ADM") || text == QLatin1String("Adm") ? 1 : 0;
    });
    // Declared after chooserTexts, so it runs before that list is destroyed, and it also runs when
    // an ASSERT leaves the case early.
    const auto restore = qScopeGuard([&] { chooser = ownChooser; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        QString sent;
        QStringList shown;
        OnModal<Timporter_pdp_limitation_frm> list([&](Timporter_pdp_limitation_frm *w) {
            c.set(w);
            // Clearing the messages and the recorded calls after the filter is set leaves just
            // what the search click causes.
            dialogs.clear();
            // No is the answer that lets the search go on, so the request can be examined in the
            // asked cases too.
            dialogs.setDefaultAnswer(mrNo);
            takeSent();
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            asked = dialogs.messages();
            // Turns the first parameter of the search request into sorted name=value text. A
            // ticked transmission box, for example, gives
            // "list_importer_pdp_limitation_disable_data_transmission=Y", and a document without
            // members gives an empty text.
            for (const Sent &s : takeSent())
                if (s.method.endsWith(QLatin1String("get_importer_pdp_limitation_data"))) {
                    QStringList members;
                    const QJsonObject doc = s.params.at(0).toObject();
                    for (auto it = doc.begin(); it != doc.end(); ++it)
                        members << it.key() + u'=' + it.value().toVariant().toString();
                    members.sort();
                    sent = members.join(u',');
                }
            shown = memos(w);
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_importer_pdp_limitation"), {},
                                         QStringLiteral("exchange")));
        ASSERT_TRUE(list.answered());
        EXPECT_EQ(!asked.isEmpty(), c.asked) << asked.join(u'|').toStdString();
        EXPECT_EQ(sent, QLatin1String(c.document));
        // Only the first seeded row has the transmission flag, so the second must drop out.
        if (QLatin1String(c.name) == QLatin1String("a box ticked")) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("TESZT-PDP egy")});
        }
        // The deleted row is expected as well: a search without a filter on it does not hide
        // deleted limitations.
        if (QLatin1String(c.name) == QLatin1String("nothing") || QLatin1String(c.name) == QLatin1String("the memo")) {
            EXPECT_EQ(shown, (QStringList{QStringLiteral("TESZT-PDP egy"), QStringLiteral("TESZT-PDP ketto")}));
        }
    }
    // The chooser had the text as typed, once per choice.
    EXPECT_EQ(chooserTexts, (QStringList{QStringLiteral("Adm"), QStringLiteral("Adm")}));

    // Yes to the question stops the search: the user adds filters.
    bool searched = true;
    // The flag starts as true and is lowered inside the handler, so a window that never opened
    // cannot look like a stopped search.
    OnModal<Timporter_pdp_limitation_frm> stop([&](Timporter_pdp_limitation_frm *w) {
        dialogs.setDefaultAnswer(mrYes);
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Messages after the click are answered with OK again, not with the Yes meant for the
        // question.
        dialogs.setDefaultAnswer(mrOk);
        searched = false;
        for (const Sent &s : takeSent())
            searched = searched || s.method.endsWith(QLatin1String("get_importer_pdp_limitation_data"));
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_importer_pdp_limitation"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(stop.answered());
    EXPECT_FALSE(searched);
}

// Works through one open list: the deleted row is opened for viewing, then the live row is
// changed, and the list is read again without another click on search.
TEST_F(PdpLimitationListTest, ADeletedLimitationIsViewedOnlyAndAChangeIsSearchedAgain)
{
    bool deletedModifiable = true, viewed = false;
    QStringList afterSave;
    OnModal<Timporter_pdp_limitation_frm> list([&](Timporter_pdp_limitation_frm *w) {
        // The new memo set below still begins with this text, so the changed row stays within the
        // filter when the list is searched again.
        QTest::keyClicks(w->eb_memo, QStringLiteral("TESZT-PDP"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->grid->SetFocusedRowIndex(rowOf(w, QStringLiteral("TESZT-PDP ketto")));
        deletedModifiable = w->b_modify->isEnabled();
        {
            // Must exist before the key press, because the press returns only after the modal
            // window has closed. The block ends this handler before the next one for the same
            // window type is set up.
            OnModal<Timporter_pdp_limitation_show_frm> view([&](Timporter_pdp_limitation_show_frm *d) {
                // Any one of three signs counts as view only: the memo disabled, the memo
                // read-only, or the OK button disabled.
                viewed = !d->m_memo->isEnabled() || d->m_memo->isReadOnly() || !d->b_ok->isEnabled();
                d->reject();
            });
            w->grid->setFocus();
            QTest::keyClick(w->grid, Qt::Key_Return);
            EXPECT_TRUE(view.answered());
        }
        w->grid->SetFocusedRowIndex(rowOf(w, QStringLiteral("TESZT-PDP egy")));
        OnModal<Timporter_pdp_limitation_show_frm> edit([&](Timporter_pdp_limitation_show_frm *d) {
            d->m_memo->setPlainText(QStringLiteral("TESZT-PDP egy javítva"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        EXPECT_TRUE(edit.answered());
        // Read right after the edit window closes; the new memo can be here only if the list
        // refreshed itself.
        afterSave = memos(w);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_importer_pdp_limitation"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    EXPECT_FALSE(deletedModifiable);
    EXPECT_TRUE(viewed);
    EXPECT_EQ(afterSave, (QStringList{QStringLiteral("TESZT-PDP egy javítva"), QStringLiteral("TESZT-PDP ketto")}));
    // The user id written by the save is that of the logged-in admin, 1.
    EXPECT_EQ(serverValue(QStringLiteral("select record_modify_user_id from importer_pdp_limitation where id = 937901")),
              QStringLiteral("1"));
    // Neither the viewing nor the finished edit may leave a record lock behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

// A used vehicle chosen in the vehicle search filters the limitations by its order number;
// typing over the chosen number drops it from the filter.
TEST_F(PdpLimitationListTest, AChosenVehicleOrderFiltersByItsNumber)
{
    serverSql(
        QStringLiteral("insert into importer_pdp_limitation (id, guid, memo, used_vehicle_order_no) values "
                       "(937911, 'PDP-937911', 'TESZT-PDP használt', 'HV-2023-0042')"));
    QString chosenFilter, typedOverFilter;
    QStringList shown;
    // Reads the filter from the window without sending a search, so the state can be checked
    // between two steps.
    const auto filterOf = [](Timporter_pdp_limitation_frm *w) {
        return JsonReadStr(w->FilterDocument(), QStringLiteral("used_vehicle_order_no"));
    };
    // The number is typed in lower case and the vehicle is then picked in the search window opened
    // by the button. The filter is taken twice: after the choice it holds "HV-2023-0042", and
    // after one more typed character it holds nothing.
    OnModal<Timporter_pdp_limitation_frm> list([&](Timporter_pdp_limitation_frm *w) {
        QTest::keyClicks(w->cmbe_used_vehicle_order_no, QStringLiteral("hv-2023-0042"));
        OnModal<TfrmCarSearch> search([](TfrmCarSearch *c) {
            c->b_searchClick(true);
            // Picks a vehicle only when the search is unambiguous. Otherwise the failure is
            // recorded without leaving the handler, so the window can still be closed below.
            if (c->RowCount() == 1) {
                c->tvSearch->SetFocusedRowIndex(0);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "vehicles found: " << c->RowCount();
            }
            // Choosing may have closed the window already; if it is still open, it must be closed
            // or the click that opened it would not return.
            if (c->isVisible())
                c->reject();
        });
        QTest::mouseClick(w->b_used_order_search, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
        chosenFilter = filterOf(w);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        shown = memos(w);
        // Adds a character behind the chosen number, which no longer names the chosen vehicle.
        QTest::keyClicks(w->cmbe_used_vehicle_order_no, QStringLiteral("1"));
        typedOverFilter = filterOf(w);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_importer_pdp_limitation"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(chosenFilter, QStringLiteral("HV-2023-0042"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("TESZT-PDP használt")});
    EXPECT_TRUE(typedOverFilter.isEmpty()) << typedOverFilter.toStdString();
}

// Checks the handover in both directions: the typed text must arrive in the search window, and
// cancelling that window must leave the field as it was.
TEST_F(PdpLimitationListTest, TheOrderNumberButtonsOpenTheVehicleSearchFromTheTypedText)
{
    QString searched;
    bool opened = false;
    QString kept;
    OnModal<Timporter_pdp_limitation_frm> list([&](Timporter_pdp_limitation_frm *w) {
        QTest::keyClicks(w->cmbe_used_vehicle_order_no, QStringLiteral("h26"));
        OnModal<TfrmCarSearch> search([&](TfrmCarSearch *s) {
            opened = true;
            // Looks through the text fields at any depth of the window, so the check does not
            // depend on which field receives the number. The "h26" typed above is expected as
            // "H26"; searched stays empty if no field has it.
            for (QLineEdit *e : s->findChildren<QLineEdit *>())
                if (e->text() == QLatin1String("H26"))
                    searched = e->text();
            s->reject();
        });
        QTest::mouseClick(w->b_used_order_search, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
        kept = w->cmbe_used_vehicle_order_no->text();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_importer_pdp_limitation"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(opened);
    EXPECT_EQ(searched, QStringLiteral("H26"));
    // Nothing chosen: the typed text stays.
    EXPECT_EQ(kept, QStringLiteral("H26"));
}
