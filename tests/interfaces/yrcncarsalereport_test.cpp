// What the dealer reports to the importer per delivered vehicle, against the stand-in
// importer: the expected-sale entry (pre-contract data read from the importer, the dates
// shown only for a contracted vehicle, the manual rule, the checks before sending) and the
// sale entry (the retail date's checks, the row written, a closed or foreign row refused,
// view-only rows).

#include "base/programerror.h"
#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "base/clock.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/importer/yrcncarsalereport.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

namespace {

using choosertest::OnModal;
using Expected = Tfrmcar_expected_sell_reportInsUpd;
using Sale = Tfrmcar_sell_reportInsUpd;

// Ties the cases together: the fixture's row 41951 and the entries opened on the demo dealer's
// vehicle carry this id. Its SR-TEST- prefix is what TearDown matches, so a new test vehicle needs
// the same prefix to be cleaned up.
const QString kVehicle = QStringLiteral("{SR-TEST-41951}");

// Each case starts logged in as admin with two fresh sale rows that differ in dealer, 7301 and
// 7302. The cases drive the real windows and then read the importer's tables directly, so they
// check what was written and not only what was shown.
class YrcNcarSaleReport : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropPortalConnection();
        // A delivered vehicle of the demo dealer (7301), open, and one of another dealer.
        serverSql(QStringLiteral("insert into yrc_ncar_sell_report (id, report_type, basic_data_id, cus_id, site_id, "
                                 "order_no, vin, customer_status, new_used_flag, model) values (41951, 'S', '%1', "
                                 "7301, 11, 'IMP-T-41951', 'TMAH351AGSJ241951', 0, 'new', 'Tucson'), (41952, 'S', "
                                 "'{SR-TEST-41952}', 7302, 41002, 'IMP-T-41952', 'TMAH351AGSJ241952', 0, 'new', "
                                 "'Kona')")
                      .arg(kVehicle));
    }
    // Expected-sale rows are deleted by prefix rather than by id, because a save can create one
    // whose id the test never chose. The base class comes last, since the deletes still need its
    // server.
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from yrc_ncar_expected_sell_report where basic_data_id like '{SR-TEST-%'"));
        serverSql(QStringLiteral("delete from yrc_ncar_sell_report where id in (41951, 41952)"));
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // An empty field comes back as an invalid QDate, which is how the cases tell a cleared date
    // from a set one.
    static QDate day(const TZDateEdit *e) { return qiro::ToOptionalQDate(const_cast<TZDateEdit *>(e)->Date()); }
    // A radio button takes the click on its circle and caption only.
    static void choose(TZRadioGroup *group, int item)
    {
        // The item counts from 0. The click lands 6 pixels from the left at half height, so a
        // button 30 pixels high is hit at (6, 15); the centre of a wide button could miss the
        // caption.
        QAbstractButton *b = group->Buttons().at(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }
    // Builds the smallest pre-contract entry. Site 11 matches the vehicle's sale row, and salesman
    // 41001 should appear in the window's combo and later in contract_dealer_usr_id.
    TExpectedSellReportEntry preContract()
    {
        TExpectedSellReportEntry e;
        e.basicDataId = kVehicle;
        e.preContract = true;
        e.siteId = 11;
        e.salesmanUserId = 41001;
        return e;
    }
    // The argument is pasted into the query as an SQL expression, so a case can join several
    // columns into one string. A null makes the whole joined value null, so columns that may be
    // empty need coalesce.
    QString stored(const char *columns)
    {
        return serverValue(QStringLiteral("select %1 from yrc_ncar_expected_sell_report where basic_data_id = '%2'")
                               .arg(QLatin1String(columns), kVehicle));
    }
};

TEST_F(YrcNcarSaleReport, APreContractReadsTheImportersDataAndStockClearsTheDates)
{
    // The row starts as contracted with both dates filled, so the later clearing is a real change.
    // The stored status is one above the radio index: 2 shows as item 1, and choosing item 0
    // stores 1.
    serverSql(QStringLiteral("insert into yrc_ncar_expected_sell_report (id, basic_data_id, cus_id, site_id, vin, "
                             "dlr_customer_status, dlr_vegszerzodes_date, dlr_expected_release_date, "
                             "dlr_expected_release_memo, vhc_location_name, order_no, manual) values (41951, '%1', "
                             "7301, 11, 'TMAH351AGSJ241951', 2, '2026-11-20 00:00:00', '2027-02-15 00:00:00', "
                             "'Ügyfél várja', 'Győr, udvar', 'IMP-T-41951', 'y')")
                  .arg(kVehicle));
    TExpectedSellReportEntry entry = preContract();
    // The expectations inside the callback run only if the window opens. Without this flag, a
    // window that never came up would skip them unnoticed.
    bool checked = false;
    OnModal<Expected> window([&](Expected *w) {
        checked = true;
        EXPECT_EQ(w->g_dlr_customer_status->ItemIndex(), 1);
        EXPECT_EQ(day(w->de_dlr_vegszerzodes_date), QDate(2026, 11, 20));
        EXPECT_EQ(day(w->de_dlr_expected_release_date), QDate(2027, 2, 15));
        EXPECT_EQ(w->mdlrexpected_release_memo->toPlainText(), QStringLiteral("Ügyfél várja"));
        EXPECT_EQ(w->eVin->text(), QStringLiteral("TMAH351AGSJ241951"));
        EXPECT_EQ(w->elocation->text(), QStringLiteral("Győr, udvar"));
        EXPECT_TRUE(w->chkManual->isChecked());
        // Entered by hand: the status and contract date stay editable under the module.
        EXPECT_FALSE(w->g_dlr_customer_status->SoftDisabled());
        EXPECT_EQ(w->dbc_salesman_id->KeyValue().toInt(), 41001);
        EXPECT_TRUE(w->de_dlr_vegszerzodes_date->isVisibleTo(w));
        // "Raktár": both dates hidden and cleared.
        choose(w->g_dlr_customer_status, 0);
        // Visibility is asked relative to the window, so the answer depends on the field and its
        // parents inside it, not on whether the window itself is on screen.
        EXPECT_FALSE(w->de_dlr_vegszerzodes_date->isVisibleTo(w));
        EXPECT_FALSE(day(w->de_dlr_expected_release_date).isValid());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TInterfacesServices::ShowExpectedSellReportEntry(entry)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(checked);
    // Confirms that both dates were also cleared in the table: null reads as '-', giving
    // 1|-|-|y|y|41001. The contract date's clearing is checked only here, as the window check
    // looks at its visibility alone.
    EXPECT_EQ(stored("dlr_customer_status || '|' || coalesce(dlr_vegszerzodes_date, '-') || '|' || "
                     "coalesce(dlr_expected_release_date, '-') || '|' || precontract || '|' || manual || '|' || "
                     "contract_dealer_usr_id"),
              QStringLiteral("1|-|-|y|y|41001"));
}

// The importer's pre-contract data are read member by member: a reply lacking one says which
// in the program-error box and reads it as empty; a whole reply says nothing.
TEST_F(YrcNcarSaleReport, APreContractReplyLackingAMemberSaysWhichAndReadsItEmpty)
{
    serverSql(QStringLiteral("insert into yrc_ncar_expected_sell_report (id, basic_data_id, cus_id, site_id, vin, "
                             "dlr_customer_status, dlr_expected_release_memo, vhc_location_name, order_no) values "
                             "(41951, '%1', 7301, 11, 'TMAH351AGSJ241951', 1, 'Ügyfél várja', 'Győr, udvar', "
                             "'IMP-T-41951')")
                  .arg(kVehicle));
    QStringList errors;
    // The handler is global to the program, so the previous one is kept and put back by the guard
    // even when an ASSERT leaves early. The guard is declared after the list and therefore runs
    // first, before the list the handler writes to is destroyed.
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&errors](const QString &message) { errors << message; });
    const auto restore = qScopeGuard([&previous] { qiro::setProgramErrorHandler(previous); });
    // The order matters because the error list is not emptied between passes: the whole reply must
    // leave it at 0 and the lacking one bring it to 1.
    for (const bool lacking : {false, true}) {
        // Only the reply is altered; the stored row keeps its location. An empty location in the
        // second pass can therefore come only from the missing member, while the memo must still
        // arrive.
        if (lacking)
            server.injectFault(QStringLiteral("merge_reply"), 1, 0, QStringLiteral(R"({"vhc_location_name": null})"),
                               0, QStringLiteral("YRCDealerNcarGetDatasForPrecontract"));
        QString location, memo;
        OnModal<Expected> window([&](Expected *w) {
            location = w->elocation->text();
            memo = w->mdlrexpected_release_memo->toPlainText();
            // Cancelling leaves the stored row as it was, so the second pass reads the same data
            // as the first.
            QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        });
        TExpectedSellReportEntry entry = preContract();
        TInterfacesServices::ShowExpectedSellReportEntry(entry);
        EXPECT_TRUE(window.answered());
        EXPECT_EQ(memo, QStringLiteral("Ügyfél várja")) << lacking;
        EXPECT_EQ(location, lacking ? QString() : QStringLiteral("Győr, udvar"));
        ASSERT_EQ(errors.size(), lacking ? 1 : 0) << errors.join(u'|').toStdString();
        if (lacking) {
            EXPECT_TRUE(errors.first().contains(QStringLiteral("\"vhc_location_name\""))) << errors.first().toStdString();
        }
    }
}

TEST_F(YrcNcarSaleReport, AContractedVehicleNeedsItsContractDateAndTheReleaseDateOnlyWithALocation)
{
    // No expected-sale row is inserted here, so saving has to create the one that is read back at
    // the end.
    TExpectedSellReportEntry entry = preContract();
    bool refused = false;
    OnModal<Expected> window([&](Expected *w) {
        // Read from the delivered vehicle: stock, no dates, nothing by hand, so the
        // new-vehicle module keeps the status and contract date read-only.
        EXPECT_EQ(w->g_dlr_customer_status->ItemIndex(), 0);
        EXPECT_TRUE(w->g_dlr_customer_status->SoftDisabled());
        click(w->chkManual);
        EXPECT_FALSE(w->g_dlr_customer_status->SoftDisabled());
        EXPECT_FALSE(w->de_dlr_vegszerzodes_date->SoftDisabled());
        choose(w->g_dlr_customer_status, 1);
        // Inside the callback an ASSERT leaves only the callback, not the test, so the checks
        // after the call still run.
        ASSERT_EQ(w->g_dlr_customer_status->ItemIndex(), 1);
        EXPECT_TRUE(w->de_dlr_vegszerzodes_date->isVisibleTo(w));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // Taken before the second OK, while the message list can hold only the first refusal. The
        // exact comparison also fails if another message was shown besides it.
        refused = w->isVisible() && dialogs.messages() == QStringList{QStringLiteral("Zadajte dátum zmluvy!")};
        // Only the contract date is filled in. The release date stays empty and the save must
        // still go through, which the '-' in the stored row confirms.
        w->de_dlr_vegszerzodes_date->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TInterfacesServices::ShowExpectedSellReportEntry(entry));
    EXPECT_TRUE(refused);
    // The first ten characters drop the time part, so '2026-11-20 00:00:00' would compare as
    // 2026-11-20.
    EXPECT_EQ(stored("dlr_customer_status || '|' || substr(dlr_vegszerzodes_date, 1, 10) || '|' || "
                     "coalesce(dlr_expected_release_date, '-') || '|' || manual"),
              QStringLiteral("2|%1|-|y").arg(qiro::ClockToday().toString(Qt::ISODate)));
}

TEST_F(YrcNcarSaleReport, ASaleRowsRetailDateIsCheckedAndTheRowWritten)
{
    TSellReportEntry entry;
    entry.reportRowId = 41951;
    entry.basicDataId = kVehicle;
    entry.vin = QStringLiteral("TMAH351AGSJ241951");
    // -1 leaves both radio groups without a choice, so the values stored at the end come from the
    // selections made in the window.
    entry.customerTypeIndex = -1;
    entry.salesTypeIndex = -1;
    QStringList told;
    OnModal<Sale> window([&](Sale *w) {
        // Under the new-vehicle module the invoice data come from the deal's invoice.
        EXPECT_TRUE(w->gbInvoiceDatas->SoftDisabled());
        EXPECT_FALSE(w->ce_cus_inv_car_value->isEnabled());
        EXPECT_FALSE(w->bgRetail->SoftDisabled());
        EXPECT_FALSE(w->chkSpecialProgram->isEnabled());
        // Tomorrow is the nearest day that must be refused, and today the latest that may pass, so
        // the two tries test both sides of the limit.
        w->de_retail_date->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(1)));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // Today is accepted as a day, but not without the invoice's data.
        w->de_retail_date->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // Copied after the two refused tries and before the successful one, so the list must hold
        // exactly those two messages in that order.
        told = dialogs.messages();
        // The invoice fields are set from code because their group is disabled for the user in
        // this mode.
        w->e_cus_inv_number->setText(QStringLiteral("SZ-T-41951"));
        w->de_cus_inv_date->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-2)));
        w->ce_cus_inv_car_value->SetValue(11250000);
        w->ce_cus_inv_accesrs_value->SetValue(185000);
        w->g_custype->SetItemIndex(2);
        w->rgrpSALES_TYPE->SetItemIndex(1);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TInterfacesServices::ShowSellReportEntry(entry));
    EXPECT_EQ(told, (QStringList{QStringLiteral("A lejentes nem lehet a jovoben!"),
                                 QStringLiteral("A lejelentes datumat nem lehet megadni a szamla adatok nelkul!")}));
    // The same id coming back shows that the existing row was written and no new one was added.
    EXPECT_EQ(entry.writtenRowId, 41951);
    // Here the radio indexes are stored unchanged, 2 and 1, unlike the expected-sale status, which
    // is stored one higher.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_inv_number || '|' || substr(retail_date, 1, 10) || '|' || "
                                         "cus_inv_car_value || '|' || cus_firm_flag || '|' || cus_sale_type from "
                                         "yrc_ncar_sell_report where id = 41951")),
              QStringLiteral("SZ-T-41951|%1|11250000|2|1").arg(qiro::ClockToday().toString(Qt::ISODate)));
}

TEST_F(YrcNcarSaleReport, AnotherDealersRowIsRefusedAndAViewOnlyRowIsReadOnly)
{
    TSellReportEntry foreign;
    foreign.reportRowId = 41952;
    foreign.basicDataId = QStringLiteral("{SR-TEST-41952}");
    bool stayed = false;
    OnModal<Sale> window([&](Sale *w) {
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // A refused save must leave the window open and unsaved. The Cancel that follows is needed
        // to end the modal call.
        stayed = w->isVisible() && !w->Saved();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(TInterfacesServices::ShowSellReportEntry(foreign));
    EXPECT_TRUE(stayed);
    // The fixture leaves usr_id null, so 0 shows that the refused save put no user on the other
    // dealer's row.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(usr_id, 0) from yrc_ncar_sell_report where id = 41952")),
              QStringLiteral("0"));

    TSellReportEntry view;
    view.reportRowId = 41951;
    // Mode 2 opens the row for viewing. It is the demo dealer's own row, so the locked groups come
    // from the mode and not from ownership; the retail group shows this best, being open in the
    // editing case.
    view.mode = 2;
    view.basicDataId = kVehicle;
    bool readOnly = false;
    OnModal<Sale> shown([&](Sale *w) {
        readOnly = w->gbInvoiceDatas->SoftDisabled() && w->bgRetail->SoftDisabled() && w->g_custype->SoftDisabled() &&
                   w->rgrpSALES_TYPE->SoftDisabled();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(TInterfacesServices::ShowSellReportEntry(view));
    EXPECT_TRUE(readOnly);
}

} // namespace
