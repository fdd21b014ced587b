// The warranty claims search against the reference server offscreen: the request carries
// only the filters that are set (dates in the server's text form, to dates to the end of
// their day) and always the state captions; the states and the repair-order link decide
// View and Modify; a claim saved in the claim window is searched again and selected.
// Counts only the claims it seeds (plates "T14…").

#include "chooserfixture.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/warranty/guarsearch.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "widgets/widgettestsupport.h"
#include "workshop/owsguarrequest.h"

#include <QDate>
#include <QJsonObject>
#include <QMenu>
#include <QTest>

#include <memory>

using choosertest::OnModal;

namespace {

// The five seeded claims cover the states and the repair-order link: being recorded, sent, linked,
// cancelled and closed. Tests change filters, call search(), then read the grid through listed()
// or the outgoing call through lastRequest().
class GuarSearch : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The seeded claims carry brand_id 1, so the session must stand on the same make.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
        // Plate, VIN and creation day are derived from the id: 14803 gives plate T14-14803, VIN
        // WF0T14XXGCB14803 and, from 14803 % 100 + 1 = 4 padded to two digits, 2026-05-04. A null
        // sent or wkf becomes an SQL NULL. The repair-order number is also built from the claim's
        // id, not from wkf.
        const auto claim = [&](int id, const char *number, const char *sent, const char *wkf) {
            serverSql(QStringLiteral("insert into guar_temp (voucher_id, site_id, dealer_code, guar_request, repair_date, "
                                     "send_date, lic_plate_num, vin_number, wkf_number, wkf_id, cre_date, brand_id, "
                                     "status) values (%1, 1, 'H1234', '%2', '2026-05-10 00:00:00', %3, 'T14-%1', "
                                     "'WF0T14XXGCB%1', %4, %5, '2026-05-%6 09:00:00', 1, 0)")
                          .arg(id)
                          .arg(QLatin1String(number))
                          .arg(sent ? QStringLiteral("'%1'").arg(QLatin1String(sent)) : QStringLiteral("NULL"))
                          .arg(wkf ? QStringLiteral("'MUN/2026/%1'").arg(id) : QStringLiteral("NULL"))
                          .arg(wkf ? QLatin1String(wkf) : QLatin1String("NULL"))
                          .arg(id % 100 + 1, 2, 10, QLatin1Char('0')));
        };
        claim(14801, "T14-A1", nullptr, nullptr);               // being recorded
        claim(14802, "T14-A2", "2026-05-12 10:00:00", nullptr); // sent
        // Not sent, so its state stays the same as that of T14-A1; only the link tells the two
        // apart.
        claim(14803, "T14-A3", nullptr, "14890");               // of a repair order
        claim(14804, "T14-A4", "2026-05-13 10:00:00", nullptr); // sent, then cancelled
        // The claim has a send date as well, so this row's storno_date has to outweigh it for the
        // state to read cancelled.
        serverSql(QStringLiteral("insert into guar_sent_head (voucher_id, guar_temp_id, guar_request, send_date, "
                                 "storno_date) values (14804, 14804, 'T14-A4', '2026-05-13 10:00:00', "
                                 "'2026-05-14 08:00:00')"));
        // Sent, and the manufacturer answered every job: closed.
        claim(14805, "T14-A5", "2026-05-13 11:00:00", nullptr);
        // Without this row 14805 would look just like the sent claim 14802. It is the claim's
        // single job, so one answer covers them all.
        serverSql(QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, ows_status_id) "
                                 "values (14805, 14805, 1, 2)"));
    }

    // The claim numbers listed, in the grid's order, with their state names.
    static QStringList listed(Tguar_search_frm &w)
    {
        // Grid rows and dataset rows are numbered separately: RowPosition turns the i-th grid row
        // into its place in the dataset, which keeps the order the user sees.
        QStringList out;
        TZRpcClientDBDataset *q = w.q_wkf();
        if (!q->Active())
            return out;
        for (int i = 0; i < w.tv->RowCount(); ++i) {
            const int at = w.tv->RowPosition(i);
            out << q->ValueAt(at, q->FindField(QStringLiteral("GUAR_REQUEST"))).toString() + u'=' +
                       q->ValueAt(at, q->FindField(QStringLiteral("STATUS_NAME"))).toString();
        }
        return out;
    }

    // The button goes off after a search, and a disabled button ignores the click, so a test must
    // change a filter before it searches again.
    static void search(Tguar_search_frm &w)
    {
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
    }

    // The buttons View and Modify of the focused row: "11", "10", "00".
    static QString viewModify(Tguar_search_frm &w)
    {
        // View comes first, then Modify: "10" means the claim can be opened but not changed.
        return QString(w.viewbtn->isEnabled() ? u'1' : u'0') + (w.btn_modify->isEnabled() ? u'1' : u'0');
    }

    // Moves the focus with a real click, so the buttons follow as they do for a user. The dataset
    // is read at RowPosition(i), while the click uses grid row i; visualRect gives viewport
    // coordinates, hence the click on the viewport.
    static void focusClaim(Tguar_search_frm &w, const QString &number)
    {
        TZRpcClientDBDataset *q = w.q_wkf();
        for (int i = 0; i < w.tv->RowCount(); ++i)
            if (q->ValueAt(w.tv->RowPosition(i), q->FindField(QStringLiteral("GUAR_REQUEST"))).toString() == number) {
                const QPoint at = w.tv->visualRect(w.tv->model()->index(i, 0)).center();
                QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        // Reached only when no row matched. The failure does not stop the caller, which goes on
        // with the old focus.
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }

    // Returns the filter object, the first parameter of the latest search call. Taking the calls
    // also clears them, so each search is read once. Without a call the result is an empty object,
    // and the checks for keys that must be present then fail.
    QJsonObject lastRequest()
    {
        const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("service.get_guar_requests"));
        return calls.isEmpty() ? QJsonObject() : calls.constLast().at(0).toObject();
    }
};

TEST_F(GuarSearch, TheRequestCarriesTheFiltersThatAreSetAndAlwaysTheStateCaptions)
{
    Tguar_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Throws away whatever was sent while logging in and opening the window.
    takeSent();
    search(w);
    QJsonObject doc = lastRequest();
    // Defaults: the two state boxes checked, nothing else narrows.
    EXPECT_EQ(doc.value(QStringLiteral("chk_not_ready")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("chk_sent")).toString(), QStringLiteral("y"));
    for (const char *absent : {"chk_storno", "site_id", "lic_plate_num", "guar_request", "vin_number", "cre_date_from",
                               "cre_date_to", "voucher_date_from", "send_date_to"})
        EXPECT_FALSE(doc.contains(QLatin1String(absent))) << absent;
    // The window supplies the state names; the same texts are expected back in STATUS_NAME of the
    // listed rows.
    EXPECT_EQ(doc.value(QStringLiteral("not_ready")).toString(), QStringLiteral("Rögzítés alatt"));
    EXPECT_EQ(doc.value(QStringLiteral("storno")).toString(), QStringLiteral("Törölt"));
    EXPECT_EQ(doc.value(QStringLiteral("sent")).toString(), QStringLiteral("Feladott"));
    EXPECT_EQ(doc.value(QStringLiteral("closed")).toString(), QStringLiteral("Lezárt"));

    // Typed filters (upper-cased where the edit says so) and one end of two intervals.
    w.e_lic_plate_num->setFocus();
    // Typed in lower case on purpose: the request below must carry "T14". Key by key typing is
    // needed here, as the conversion belongs to the edit.
    qiro::test::typeText(w.e_lic_plate_num, QStringLiteral("t14"));
    EXPECT_TRUE(w.btn_search->isEnabled());
    w.e_vin->setFocus();
    qiro::test::typeText(w.e_vin, QStringLiteral("wf0t14"));
    // One interval gets only its start and the other only its end, to show that an open end leaves
    // its key out of the request.
    w.di_cre_date->SetFromDate(qiro::ToDateTime(QDate(2026, 5, 2)));
    w.di_send_date->SetToDate(qiro::ToDateTime(QDate(2026, 5, 13)));
    w.chk_not_ready->setChecked(false);
    w.chk_sent->setChecked(false);
    w.chk_storno->setChecked(true);
    search(w);
    doc = lastRequest();
    EXPECT_EQ(doc.value(QStringLiteral("lic_plate_num")).toString(), QStringLiteral("T14"));
    EXPECT_EQ(doc.value(QStringLiteral("vin_number")).toString(), QStringLiteral("WF0T14"));
    EXPECT_EQ(doc.value(QStringLiteral("cre_date_from")).toString(), QStringLiteral("2026.05.02 00:00:00"));
    EXPECT_FALSE(doc.contains(QStringLiteral("cre_date_to")));
    EXPECT_EQ(doc.value(QStringLiteral("send_date_to")).toString(), QStringLiteral("2026.05.13 23:59:59"));
    EXPECT_FALSE(doc.contains(QStringLiteral("send_date_from")));
    EXPECT_FALSE(doc.contains(QStringLiteral("chk_not_ready")));
    EXPECT_FALSE(doc.contains(QStringLiteral("chk_sent")));
    EXPECT_EQ(doc.value(QStringLiteral("chk_storno")).toString(), QStringLiteral("y"));
    // T14-A4 was created on 5 May, after the start of 2 May, and sent on 13 May at 10:00. It is
    // found because the end date goes out as 23:59:59; midnight would have cut it off.
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("T14-A4=Törölt")});

    // No state box: no state key, and the server lists every state.
    w.chk_storno->setChecked(false);
    EXPECT_FALSE(w.q_wkf()->Active()); // a changed filter closes the list
    // Zero empties a date edit, and its key then disappears from the request.
    w.di_cre_date->SetFromDate(0);
    w.di_send_date->SetToDate(0);
    search(w);
    doc = lastRequest();
    for (const char *absent : {"chk_not_ready", "chk_sent", "chk_storno", "cre_date_from", "send_date_to"})
        EXPECT_FALSE(doc.contains(QLatin1String(absent))) << absent;
    // The typed plate and VIN still apply, which keeps other claims of the database out of this
    // exact comparison.
    EXPECT_EQ(listed(w), (QStringList{"T14-A1=Rögzítés alatt", "T14-A2=Feladott", "T14-A3=Rögzítés alatt",
                                      "T14-A4=Törölt", "T14-A5=Lezárt"}));
    // Off until a filter changes again.
    EXPECT_FALSE(w.btn_search->isEnabled());
}

TEST_F(GuarSearch, SentOrLinkedClaimsCanBeViewedButNotModified)
{
    Tguar_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_lic_plate_num->setText(QStringLiteral("T14"));
    // Cancelled claims are left out by default; with the box checked all five seeded claims are
    // listed.
    w.chk_storno->setChecked(true);
    search(w);
    ASSERT_EQ(listed(w).size(), 5);
    // Being sent (A2) or linked to a repair order (A3) each blocks Modify by itself. A4 was sent
    // too, but its cancellation makes it changeable again.
    for (const auto &[number, expected] : {std::pair{"T14-A1", "11"}, std::pair{"T14-A2", "10"},
                                           std::pair{"T14-A3", "10"}, std::pair{"T14-A4", "11"}}) {
        focusClaim(w, QLatin1String(number));
        EXPECT_EQ(viewModify(w), QLatin1String(expected)) << number;
    }
    // View opens the claim read only; nothing saved, no new search.
    focusClaim(w, QStringLiteral("T14-A2"));
    // Drops the request of the search above, so the check after the window closes sees only what
    // viewing caused.
    takeSent();
    // Both start values are wrong answers: if the handler did not run, the checks below would
    // fail. readOnlyOk holds whether the OK button is visible, so false is the expected result.
    int shownId = -1;
    bool readOnlyOk = true;
    OnModal<Tford_ows_guar_request_frm> window([&](Tford_ows_guar_request_frm *c) {
        shownId = c->RequestId();
        readOnlyOk = c->b_ok->isVisible();
        c->reject();
    });
    QTest::mouseClick(w.viewbtn, Qt::LeftButton);
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(shownId, 14802);
    EXPECT_FALSE(readOnlyOk);
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("service.get_guar_requests")).isEmpty());
    // An empty list: neither View nor Modify.
    w.e_lic_plate_num->setText(QStringLiteral("T14-NINCS"));
    search(w);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(viewModify(w), QStringLiteral("00"));
}

TEST_F(GuarSearch, TypingInTheListFindsAPlateWhileTheStateColumnStaysOutOfTheFieldChooser)
{
    Tguar_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_lic_plate_num->setText(QStringLiteral("T14"));
    search(w);
    // Four, not five: the box for cancelled claims is off by default, so T14-A4 is missing.
    ASSERT_EQ(listed(w).size(), 4);
    // The rows stand in the order of the claim numbers, but the user types a plate.
    EXPECT_EQ(listed(w).constFirst(), QStringLiteral("T14-A1=Rögzítés alatt"));
    w.tv->setFocus();
    // All listed plates begin with "T14-1480", so only the last key decides. The claim numbers
    // share just "T14-" with this text, so a search in that column could not reach the row.
    QTest::keyClicks(w.tv, QStringLiteral("T14-14803"));
    TZRpcClientDBDataset *q = w.q_wkf();
    // The focused grid row is mapped to its dataset row before reading; the plate T14-14803
    // belongs to claim T14-A3.
    EXPECT_EQ(q->ValueAt(w.tv->RowPosition(w.tv->FocusedRowIndex()), q->FindField(QStringLiteral("GUAR_REQUEST")))
                  .toString(),
              QStringLiteral("T14-A3"));
    // The state code is the window's own: the field chooser offers the seven shown columns only.
    std::unique_ptr<QMenu> menu(w.tv->CreateHeaderMenu(0, &w));
    QStringList offered;
    // Only an entry with a submenu of this title counts. If it were absent, offered would stay
    // empty and the size check would fail.
    for (const QAction *a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("Mezőválasztó"))
            for (const QAction *field : a->menu()->actions())
                offered << field->text();
    EXPECT_EQ(offered.size(), 7) << offered.join(u'|').toStdString();
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("STATUS"))->VisibleForCustomization());
}

TEST_F(GuarSearch, ASavedNewClaimIsSearchedAgainAndSelected)
{
    Tguar_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_lic_plate_num->setText(QStringLiteral("T14"));
    search(w);
    ASSERT_EQ(listed(w).size(), 4);
    // The focus starts on a row in the middle, so the final checks show that saving moved it to
    // the new claim.
    focusClaim(w, QStringLiteral("T14-A3"));
    OnModal<Tford_ows_guar_request_frm> window([&](Tford_ows_guar_request_frm *c) {
        // A new claim has no id yet; the server's value is read back after the save.
        EXPECT_EQ(c->RequestId(), 0);
        c->lc_site->setFocus();
        c->lc_site->SetKeyValue(1);
        c->ce_lic_plate->setFocus();
        // The plate begins with T14 so that the filter still set in the search window finds the
        // new claim.
        qiro::test::typeText(c->ce_lic_plate, QStringLiteral("T14-NEW"));
        c->ce_vin->setFocus();
        qiro::test::typeText(c->ce_vin, QStringLiteral("wf0t14xxgcb14899"));
        // Only digits are typed, from the first position, as year, month and day: 20260515 is 15
        // May 2026.
        for (auto [edit, digits] : {std::pair{c->de_repair_date, "20260515"}, std::pair{c->de_cre_date, "20260514"}}) {
            edit->setFocus();
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, QLatin1String(digits));
        }
        c->e_guar_request->setFocus();
        qiro::test::typeText(c->e_guar_request, QStringLiteral("T14-A9"));
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        // Saving leaves the window open, so it takes a second click to close it and let the click
        // on New return.
        QTest::mouseClick(c->b_close, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_new, Qt::LeftButton);
    ASSERT_TRUE(window.answered());
    const QString newId = serverValue(QStringLiteral("select voucher_id from guar_temp where guar_request = 'T14-A9'"));
    ASSERT_NE(newId, QStringLiteral("<none>"));
    ASSERT_EQ(listed(w).size(), 5) << dialogs.messages().join(u'|').toStdString();
    // The list is searched again and its cursor stands on the new claim, not the first row.
    EXPECT_EQ(w.q_wkf()->FieldByName(QStringLiteral("VOUCHER_ID"))->AsString(), newId);
    // RowPosition counts from 0 and RecNo from 1, hence the + 1. The focused grid row and the
    // dataset cursor must point at the same claim.
    EXPECT_EQ(w.tv->RowPosition(w.tv->FocusedRowIndex()) + 1, w.q_wkf()->RecNo());
    // The new claim is neither sent nor linked, so it can be viewed and modified.
    EXPECT_EQ(viewModify(w), QStringLiteral("11"));
}

TEST_F(GuarSearch, TheSiteBoxOfAMultiSiteInstallationShowsTheDealerCodeAndNarrowsTheSearch)
{
    // A second login replaces the one from SetUp, so the brand has to be set again.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // The search window takes the visibility of its site box from the main window's box, so this
    // is set before each window is built. The first window is not even shown: isHidden() tells an
    // explicitly hidden widget from one not yet on screen.
    form->e_site->setVisible(false);
    {
        Tguar_search_frm single;
        EXPECT_TRUE(single.dbc_site->isHidden());
        EXPECT_TRUE(single.lb_site->isHidden());
    }
    form->e_site->setVisible(true);
    Tguar_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_FALSE(w.dbc_site->isHidden());
    EXPECT_TRUE(w.eDealerCode->text().isEmpty());
    w.dbc_site->SetKeyValue(1);
    // The code follows the chosen site at once, before any search.
    EXPECT_EQ(w.eDealerCode->text(), QStringLiteral("H1234"));
    takeSent();
    search(w);
    EXPECT_EQ(lastRequest().value(QStringLiteral("site_id")).toInt(), 1);
    EXPECT_FALSE(w.btn_search->isEnabled());
    // Zero stands for no site: it empties the dealer code and takes site_id out of the next
    // request.
    w.dbc_site->SetKeyValue(0);
    EXPECT_TRUE(w.eDealerCode->text().isEmpty());
    EXPECT_TRUE(w.btn_search->isEnabled()); // a changed site closes the list
    search(w);
    EXPECT_FALSE(lastRequest().contains(QStringLiteral("site_id")));
}

} // namespace
