// Stock financing of a deal's vehicle against the reference server: the statement keeps
// every typed value bound and compares amount bounds as whole numbers (halves to even);
// docked in a deal's tab the list ignores loads while hidden, shows the deal's own kind
// only, keeps Modify and Delete off without the deal's edit flag, offers undeletion on a
// marked row (taken under the record lock, released afterwards); its dialog refuses a
// record without a begin date naming the field and stores an empty end date as null.

#include "../vehicles/vhcsalesfixture.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "framework/searchconditions.h"
#include "partners/customerform.h"
#include "rpc/memtable.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcrecordsql.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "vehiclesales/records/vhcstockfinancing.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace qiro::vhcrecords;
using qiro::test::OnModal;

// The table pairs show which rounding is meant: 1234.5 gives 1234 and 1235.5 gives 1236, so
// neither rounding halves up nor cutting the fraction passes. The negative rows rule out cutting
// towards zero, since -2.6 must become -3.
TEST(VhcStockFinancingSql, AmountBoundsAreWholeNumbersWithHalvesToEvenAndZeroIsNoBound)
{
    const struct
    {
        double bound;
        qint64 compared;
    } cases[] = {{1234.5, 1234}, {1235.5, 1236}, {1234.4, 1234}, {-7.5, -8}, {-2.6, -3}};
    // Each bound goes through the rounding helper and then through the statement builder, so the
    // builder is held to the same whole number as the helper.
    for (const auto &c : cases) {
        EXPECT_EQ(qiro::SearchWholeBoundEven(c.bound), c.compared) << c.bound;
        TVhcStockFinancingCriteria criteria;
        criteria.creditFrom = c.bound;
        const TVhcRecordQuery q = BuildVhcStockFinancingSearch(criteria, {});
        // The parameter's name is part of the expected text, so a change in how the builder
        // numbers its parameters shows up here. Stopping on failure keeps the next check from
        // reading an unrelated or missing first parameter.
        ASSERT_TRUE(q.sql.contains(QStringLiteral("vhc_sfin.FINANCING_CREDIT_AMOUNT >= :pflt1"))) << c.bound;
        EXPECT_EQ(q.params.value(0).second.toLongLong(), c.compared);
    }
    // Default criteria must leave no condition and no parameter. The empty column list matters,
    // because the check looks for the column name anywhere in the statement, not just in its
    // conditions.
    const TVhcRecordQuery none = BuildVhcStockFinancingSearch({}, {});
    EXPECT_FALSE(none.sql.contains(QStringLiteral("FINANCING_CREDIT_AMOUNT")));
    EXPECT_TRUE(none.params.isEmpty());
}

TEST(VhcStockFinancingSql, TypedTextsAreBoundAndEachKindJoinsItsOwnKey)
{
    TVhcStockFinancingCriteria criteria;
    // The memo holds the two characters that can go wrong: a quote, which would end an SQL literal
    // if pasted into the statement, and a percent sign, which LIKE reads as a wildcard.
    criteria.memo = QStringLiteral("O'Brien 50%");
    // Kind 2 must join through the ucar key alone. It picks the join column and adds no parameter,
    // which is why just one parameter is expected below.
    criteria.vehicleKind = 2;
    const TVhcRecordQuery q = BuildVhcStockFinancingSearch(criteria, VhcStockFinancingDefaultColumns(true));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("vhc_sfin.ucar_basic_data_id = vhc.basic_data_id")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("ncar_basic_data_id")));
    ASSERT_EQ(q.params.size(), 1);
    // The outer percent signs make it a "contains" search, while the typed one is escaped: 50%
    // becomes 50\% in the bound value, and the closing wildcard follows it.
    EXPECT_EQ(q.params[0].second.toString(), QStringLiteral("%O'Brien 50\\%%"));
    // The order number is the first column of a search window only.
    EXPECT_EQ(VhcStockFinancingDefaultColumns(true).size(), VhcStockFinancingDefaultColumns(false).size() + 1);
}

class VhcStockFinancingTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, and the test framework calls only the override,
        // so the base preparation has to be called here explicitly.
        VhcSalesSuite::SetUp();
        RegisterVhcRecordLists();
    }
    // A new-vehicle deal with its car and records: live (id), marked deleted (id + 1), and
    // one of a used-vehicle deal under the same key (id + 2).
    static void seedDealWithRecords(int id)
    {
        // One number serves as car, order and deal key, and the text C plus that number links the
        // order to its car. A call uses up three consecutive record ids, so callers must pass
        // starting numbers at least three apart.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial, brand_id) values "
                                 "(%1, 'C%1', 'VIN%1', 'MOT%1', 1)")
                      .arg(id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                                 "own_order_number, new_used_flag, brand_id, site_id) values (%1, 'C%1', "
                                 "%1, 'SF-%1', 'new', 1, 1)")
                      .arg(id));
        // Chained arg calls fill the lowest remaining marker each time, so their order has to
        // follow %1, %2, %3. For 19711 the rows are 19711, 19712 and 19713, all carrying 19711 as
        // deal key, the last one in the used-vehicle column. A list that overlooked the kind would
        // therefore show the third row too.
        serverSql(QStringLiteral(
            "insert into vhc_stock_financing (id, guid, deleted, ncar_basic_data_id, ucar_basic_data_id, "
            "financier_id, financing_date_begin, usr_id, financing_credit_amount, financing_cost_amount, memo, "
            "site_id) values (%1, 'G%1', NULL, '%1', NULL, 19701, sysdate - 30, 2, 1000000, 15000, "
            "'Élő %1', 1), (%2, 'G%2', 'y', '%1', NULL, 19701, sysdate - 60, 2, 500000, 7000, "
            "'Törölt %2', 1), (%3, 'G%3', NULL, NULL, '%1', 19701, sysdate - 10, 2, 1, 1, "
            "'Használt %3', 1)")
                      .arg(id)
                      .arg(id + 1)
                      .arg(id + 2));
    }
    // Reads the texts from the grid's cells and not from the dataset, so the tests compare what
    // the user is shown. Without a MEMO column the result is an empty list.
    static QStringList memos(TfrmVhcStockFinancingFrame *f)
    {
        QStringList out;
        TZcxGridDBColumn *column = f->tvSearch->ColumnByFieldName(QStringLiteral("MEMO"));
        for (int row = 0; column && row < f->tvSearch->RowCount(); ++row)
            out << f->tvSearch->CellText(row, column->Index());
        // Sorting makes the result independent of the grid's order. It goes by character code, so
        // "Törölt" comes before "Élő"; expected lists have to be written that way.
        out.sort();
        return out;
    }
    // Builds the load that matches seedDealWithRecords for the same number: key, order number SF-
    // and engine number MOT. The one flag switches both modifying and inserting.
    static TVhcDealSectionLoad deal(int id, bool editable)
    {
        TVhcDealSectionLoad load;
        load.basicDataId = QString::number(id);
        load.ownOrderNumber = QStringLiteral("SF-%1").arg(id);
        load.motorSerial = QStringLiteral("MOT%1").arg(id);
        load.modifyAllowed = load.insertAllowed = editable;
        return load;
    }
    // Counts the table's lock rows whatever case the name was stored in. The count comes back as
    // text, so it is compared with "0".
    static QString locks()
    {
        return serverValue(
            QStringLiteral("select count(*) from lock_table where upper(table_name) = 'VHC_STOCK_FINANCING'"));
    }
};

TEST_F(VhcStockFinancingTest, TheDealsTabListsItsKindOnlyAndUndeletesAMarkedRowUnderTheLock)
{
    seedDealWithRecords(19711);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    auto *hiddenPanel = new QWidget(&host);
    new QVBoxLayout(hiddenPanel);
    // Both frames below are created from the same request and so share this counter; the final
    // count covers the hidden one as well.
    int changes = 0;
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::StockFinancing;
    request.owner = &host;
    request.panel = panel;
    request.changed = [&changes] { ++changes; };
    auto *frame = qobject_cast<TfrmVhcStockFinancingFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    request.panel = hiddenPanel;
    auto *hidden = qobject_cast<TfrmVhcStockFinancingFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(hidden, nullptr);
    // Hidden explicitly before the host is shown: Qt shows child widgets together with their
    // parent unless they were hidden by a call.
    hiddenPanel->hide();
    ASSERT_TRUE(qiro::test::showAndActivate(&host));

    // A hidden frame takes nothing of the load.
    TVehicleSalesServices::LoadVhcDealSection(hidden, TVhcDealSectionKind::StockFinancing, deal(19711, true));
    EXPECT_FALSE(hidden->mdSearch->Active());
    EXPECT_TRUE(hidden->cmbeOwnOrderNo->text().isEmpty());
    // Asked relative to the frame, because a plain visibility test would be false anyway inside a
    // hidden panel and would prove nothing about the search panel itself.
    EXPECT_FALSE(hidden->pSearch->isVisibleTo(hidden));

    // Without the deal's edit flag Modify and Delete stay off, and the key does nothing.
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::StockFinancing, deal(19711, false));
    EXPECT_EQ(memos(frame), QStringList{QStringLiteral("Élő 19711")});
    EXPECT_FALSE(frame->btnModify->isEnabled());
    EXPECT_FALSE(frame->btnDelete->isEnabled());
    EXPECT_FALSE(frame->btnNew->isEnabled());
    EXPECT_TRUE(frame->btnShow->isEnabled());
    frame->tvSearch->setFocus();
    QTest::keyClick(frame->tvSearch, Qt::Key_Delete);
    // No message at all means the key was ignored before any question was put to the user.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::StockFinancing, deal(19711, true));
    // Clicked near the left edge because a check box reacts only over its box and label, and the
    // middle of a wide one may be empty space. The click alone must refresh the list, as no search
    // is started before the next check.
    QTest::mouseClick(frame->cbDeletedToo, Qt::LeftButton, {}, QPoint(6, frame->cbDeletedToo->height() / 2));
    EXPECT_EQ(memos(frame), (QStringList{QStringLiteral("Törölt 19712"), QStringLiteral("Élő 19711")}));
    ASSERT_TRUE(frame->mdSearch->Locate(QStringLiteral("ID"), 19712, {}));
    // Record numbers start at one and grid rows at zero, so record 2 is row 1. Focusing the row is
    // what has to update CurrentId and the buttons checked next.
    frame->tvSearch->SetFocusedRowIndex(frame->mdSearch->RecNo() - 1);
    EXPECT_EQ(frame->CurrentId, 19712);
    // On a marked row Delete stands for undeletion and stays available, while modifying has to
    // wait until the mark is gone.
    EXPECT_FALSE(frame->btnModify->isEnabled());
    ASSERT_TRUE(frame->btnDelete->isEnabled());
    // Declined: nothing changes.
    dialogs.answerNext(mrNo);
    QTest::keyClick(frame->tvSearch, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_stock_financing where id = 19712")),
              QStringLiteral("y"));
    // The answer is queued before the key press, since the question is put and answered while the
    // key is being handled.
    dialogs.answerNext(mrYes);
    QTest::keyClick(frame->tvSearch, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))));
    // The mark is cleared to null, which nvl turns into a dash so that it can be compared as text.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_stock_financing where id = 19712")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_stock_financing where id = 19713")),
              QStringLiteral("-"));
    EXPECT_EQ(locks(), QStringLiteral("0"));
    // Just the accepted undeletion reports a change; the loads, the check box and the declined
    // question must not.
    EXPECT_EQ(changes, 1);
    // The refreshed list has to come back to the same record, with the buttons worked out anew
    // from its cleared mark.
    EXPECT_EQ(frame->CurrentId, 19712);
    EXPECT_TRUE(frame->btnModify->isEnabled());
}

TEST_F(VhcStockFinancingTest, ANewRecordNeedsItsBeginDateAndKeepsAnEmptyEndDateNull)
{
    seedDealWithRecords(19721);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Read after login, because it is compared with the user id stored in the new record.
    const int user = dm->LoggedUserData().id;
    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::StockFinancing;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmVhcStockFinancingFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::StockFinancing, deal(19721, true));
    const QDate today = qiro::ClockNow().date();
    bool refusedWhileOpen = false, vehicleFixed = false;
    // Has to be set up before New is clicked: the dialog is modal, so that click returns only once
    // the dialog has closed, and this handler is what works it meanwhile.
    OnModal<TfrmVhcStockFinancingInsUpd> onDialog([&](TfrmVhcStockFinancingInsUpd *d) {
        // The vehicle comes from the deal, so its order number is filled in and locked against
        // editing.
        vehicleFixed = !d->ceOrderNo->isEnabled() && d->ceOrderNo->text() == u"SF-19721";
        d->cueFinancingCreditAmount->setFocus();
        QTest::keyClicks(d->cueFinancingCreditAmount, QStringLiteral("2500000"));
        // The amount is given but the begin date is not, so this first OK must leave the dialog
        // open.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        refusedWhileOpen = d->isVisible();
        d->deFinancingDateBegin->setFocus();
        // The date is typed as eight digits without separators, so typing has to start at the very
        // beginning of the field.
        d->deFinancingDateBegin->setCursorPosition(0);
        QTest::keyClicks(d->deFinancingDateBegin, today.toString(QStringLiteral("yyyyMMdd")));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(vehicleFixed);
    EXPECT_TRUE(refusedWhileOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Fin. kezdete kötelező!")))
        << dialogs.messages().join(u'|').toStdString();
    // Joins the stored fields into one text, with nulls made visible as a dash or 0. The excluded
    // ids are the seeded rows under this key; the third seeded row has no ncar key and cannot
    // match, so only the new record is left.
    const QString stored = serverValue(
        QStringLiteral("select ncar_basic_data_id || '/' || nvl(ucar_basic_data_id, '-') || '/' || "
                       "substr(financing_date_begin, 1, 10) || '/' || nvl(financing_date_end, '-') || '/' || "
                       "financing_credit_amount || '/' || usr_id || '/' || nvl(financier_id, 0) from "
                       "vhc_stock_financing where ncar_basic_data_id = '19721' and id not in (19721, 19722)"));
    // Reading the expected text in order: deal key, no used-vehicle key, today, no end date, the
    // typed amount, the logged-in user and no financier.
    EXPECT_EQ(stored, QStringLiteral("19721/-/%1/-/2500000/%2/0").arg(today.toString(Qt::ISODate)).arg(user));
    // The seeded live record and the new one; the marked row and the used-vehicle row stay out.
    EXPECT_EQ(memos(frame).size(), 2);
}

// The dialog seeks the deal's vehicle on every site without the transfer filters or the
// intake, and the list's order filter the same with its list always shown; the dialog's
// financier is any partner (the list's filter offers the financiers' group).
TEST_F(VhcStockFinancingTest, TheVehicleIsSoughtOnEverySiteAndTheDialogsFinancierIsAnyPartner)
{
    // A partner outside the financiers' group (code 70).
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg) values (19751, 'T19 Csoport "
                             "Nélküli Bank Zrt.', 'T')"));
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code) values (19752, '70', "
                             "'T19 Finanszírozók', 70)"));
    // The guard removes both rows on every way out of the test, a failed assertion included.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from customer where cus_id = 19751"));
        serverSql(QStringLiteral("delete from custype where custype_id = 19752"));
    });
    seedDealWithRecords(19741);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList offered;
    // Presses the field's button, notes how the vehicle search was set up and closes it without a
    // choice. The handler must exist before the press, which does not return while the search is
    // open.
    const auto look = [&](TZComboEdit *edit, const char *where) {
        OnModal<TfrmCarSearch> onSearch([&](TfrmCarSearch *w) {
            offered << QStringLiteral("%1 other sites %2, received %3, handed over %4, intake %5")
                           .arg(QLatin1String(where))
                           .arg(w->chb_other_site->isChecked())
                           .arg(w->chbAtvett->isVisible())
                           .arg(w->chbAtadott->isVisible())
                           .arg(w->btnInsertHGK->isVisible());
            w->reject();
        });
        edit->ClickButton();
        EXPECT_TRUE(onSearch.answered()) << where;
    };
    // Starts at -1 so that a handler that never ran can be told from a field with no partner
    // chosen, which reads as 0.
    int financier = -1;
    QString byEngine;
    OnModal<TfrmVhcStockFinancingInsUpd> onDialog([&](TfrmVhcStockFinancingInsUpd *d) {
        // Closes the dialog on every way out of the handler; otherwise the modal call that opened
        // it would never return.
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        look(d->ceOrderNo, "dialog");
        // The engine number's button seeks by the engine number alone, whatever stands in
        // the order number: its one vehicle is taken.
        // An order number left in its field (set, not typed: leaving a typed one would seek it).
        d->ceOrderNo->setText(QStringLiteral("SF-NINCS"));
        d->ceMotorSerialNumber->setFocus();
        QTest::keyClicks(d->ceMotorSerialNumber, QStringLiteral("MOT19741"));
        {
            // Should a vehicle list open after all, it is closed with nothing chosen, so the test
            // goes on and the comparison of the order field fails instead of the run hanging.
            OnModal<TfrmCarSearch> unexpected([](TfrmCarSearch *w) { w->reject(); }, 3000);
            d->ceMotorSerialNumber->ClickButton();
        }
        // Expects SF-19741/19741: the leftover SF-NINCS is replaced by the found vehicle's order
        // number, and its key is set along with it.
        byEngine = d->ceOrderNo->text() + u'/' + d->ceOrderNo->CustomValue().toString();
        // Left open when the chooser shows a list instead of taking the one partner.
        OnModal<TfrmCustomer> anyList([](TfrmCustomer *w) { w->reject(); }, 3000);
        d->cmbeFinancier->setFocus();
        // The text is the beginning of one partner's name, so the button can take that partner
        // without a list, although it belongs to no group.
        d->cmbeFinancier->insert(QStringLiteral("T19 Csoport Nélküli Bank"));
        d->cmbeFinancier->ClickButton();
        financier = d->cmbeFinancier->CustomValue().toInt();
    });
    TVhcStockFinancingEdit request;
    // Opened without a deal, so unlike the dialog of a deal's tab the order field can be edited
    // and its search button used.
    request.searchMode = true;
    request.vehicleKind = 1;
    // False because the handler's guard rejects the dialog; nothing is saved.
    EXPECT_FALSE(EditVhcStockFinancing(request));
    ASSERT_TRUE(onDialog.answered());
    OnModal<TfrmVhcStockFinancingFrame> onList([&](TfrmVhcStockFinancingFrame *f) {
        const auto closeLeftOpen = qScopeGuard([f] { if (f->isVisible()) f->reject(); });
        f->cmbeOwnOrderNo->setFocus();
        // One vehicle answers the typed number: its list is shown all the same.
        QTest::keyClicks(f->cmbeOwnOrderNo, QStringLiteral("SF-19741"));
        look(f->cmbeOwnOrderNo, "filter");
        // The filter's chooser lists the financiers' group only: the partner is not among them.
        OnModal<TfrmCustomer> financiers([](TfrmCustomer *w) { w->reject(); });
        f->cmbeFinancier->setFocus();
        f->cmbeFinancier->insert(QStringLiteral("T19 Csoport Nélküli Bank"));
        f->cmbeFinancier->ClickButton();
        // Here the chooser has to open: the same text that found the partner in the dialog matches
        // nobody in the group, and closing the chooser leaves the field's value at 0.
        EXPECT_TRUE(financiers.answered());
        EXPECT_EQ(f->cmbeFinancier->CustomValue().toInt(), 0);
    });
    QStringList ids;
    // Blocks until the handler above closes the window. The chosen ids are not looked at, since
    // the window is left without a choice.
    ChooseVhcStockFinancings(VhcRecordSearchWindow(1), ids);
    ASSERT_TRUE(onList.answered());
    // The order is fixed by the run: the dialog's search comes first, the list filter's second.
    EXPECT_EQ(offered, QStringList({QStringLiteral("dialog other sites 1, received 0, handed over 0, intake 0"),
                                    QStringLiteral("filter other sites 1, received 0, handed over 0, intake 0")}));
    EXPECT_EQ(financier, 19751);
    EXPECT_EQ(byEngine, QStringLiteral("SF-19741/19741"));
}

} // namespace
