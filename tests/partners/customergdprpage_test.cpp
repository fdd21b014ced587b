// The partner card's consents per data controller against the reference server: one
// row per controller, the consent window opened to change or look, the statement cells
// coloured, and the statement template of the row or of the partner type.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "partners/customergdprpage.h"
#include "partners/customerpdppage.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/moduleopeners.h"

#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;

} // namespace

// Drives the consent page of the card of partner 101 and checks what it shows, opens and prints. A
// test first writes its rows to the server, then opens the page through openGdpr, so the page
// loads them. The consent window and the printing are replaced by callbacks that record what the
// page hands over, so no window waits for an answer. Those callbacks sit in static registries
// shared by the whole test program, so they must be taken out when a test ends.
class CustomerGdprPageTest : public PartnerRegisterTest
{
protected:
    TCusGdprDataPage *openGdpr(bool modify)
    {
        // The parameter is changed in the server's table, behind the client's back, so the reload
        // must come after the update and before the card opens; otherwise the card would go by the
        // values cached earlier.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = "
                                 "'customer_gdpr_multi_data_management_active'"));
        dm->ReloadSysParamCache();
        return openKovacsPage(&TfrmCustomer::ts_customer_gdpr_data, modify);
    }
    // The callbacks capture local variables of the test body by reference. Left in place, they
    // would write to destroyed lists as soon as a later test opened a consent or printed.
    void TearDown() override
    {
        CustomerPdpConsentHook() = {};
        TModuleOpeners::Unregister(QStringLiteral("PrintDotTemplate"));
        PartnerRegisterTest::TearDown();
    }
    void focusController(TCusGdprDataPage *page, const QString &name)
    {
        const int row = int(GridFieldColumn(page->tv_customer_gdpr_data, "DATA_CONTROLLER_NAME").indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        page->tv_customer_gdpr_data->setFocus();
        page->tv_customer_gdpr_data->SetFocusedRowIndex(row);
    }
};

TEST_F(CustomerGdprPageTest, EachControllersConsentOpensInTheConsentWindow)
{
    // Kovács Péter consented to the own company's e-mails.
    serverSql(QStringLiteral("insert into customer_gdpr_data (partner_id, controller_id, pdp_statement_exists, "
                             "pdp_licence_begin_date, pdp_marketing_email) values (101, 1, 'Y', "
                             "'2025-04-01 00:00:00', 'Y')"));
    TCusGdprDataPage *page = openGdpr(true);
    ASSERT_TRUE(window->pc_others->isTabVisible(window->pc_others->indexOf(page)));
    EXPECT_FALSE(window->pc_others->isTabVisible(window->pc_others->indexOf(window->ts_personal_data_protection)));
    const QStringList controllers = GridFieldColumn(page->tv_customer_gdpr_data, "DATA_CONTROLLER_NAME");
    // The test inserts a single consent, for controller 1, yet expects two rows: the list follows
    // the controllers, not the consents.
    ASSERT_EQ(controllers.size(), 2);
    EXPECT_EQ(GridFieldColumn(page->tv_customer_gdpr_data, "DATA_CONTROLLER_SELF_FLAG").first(), QStringLiteral("Y"));

    QList<TCusPdpConsent> opened;
    CustomerPdpConsentHook() = [&](TCusPdpConsent &c) {
        opened << c;
        return true;
    };
    page->tv_customer_gdpr_data->setFocus();
    page->tv_customer_gdpr_data->SetFocusedRowIndex(0);
    ASSERT_TRUE(page->btn_customer_gdpr_data_mod->isEnabled());
    // Ctrl+Enter asks for a change and arrives as mode 1; Enter alone asks for a look and arrives
    // as mode 2. The order of the two key presses fixes which entry of opened is which.
    pressKey(page->tv_customer_gdpr_data, Qt::Key_Return, Qt::ControlModifier);
    pressKey(page->tv_customer_gdpr_data, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].mode, 1);
    EXPECT_EQ(opened[1].mode, 2);
    EXPECT_EQ(opened[0].partnerId, 101);
    EXPECT_TRUE(opened[0].ownCompany);
    EXPECT_TRUE(opened[0].statement);
    // The insert sets just the e-mail consent, so index 1 must be set while its neighbour at index
    // 0 stays clear.
    EXPECT_TRUE(opened[0].marketing[1]);
    EXPECT_FALSE(opened[0].marketing[0]);
    EXPECT_EQ(opened[0].beginDate, QDate(2025, 4, 1));
    // The inserted row gives no retention time, so the 1825 days have to come from other data on
    // the server.
    EXPECT_EQ(opened[0].retentionDays, 1825);

    // The statement cells: green where a statement was made, red elsewhere.
    int statementColumn = -1;
    for (int c = 0; c < page->tv_customer_gdpr_data->ColumnCount(); ++c)
        if (page->tv_customer_gdpr_data->GetColumn(c)->FieldName() == QLatin1String("PDP_STATEMENT_EXISTS"))
            statementColumn = c;
    ASSERT_GE(statementColumn, 0);
    for (int r = 0; r < page->tv_customer_gdpr_data->RowCount(); ++r) {
        QColor text, brush;
        // Both colours start out invalid, and an invalid colour equals neither green nor red, so a
        // handler that leaves the cell unpainted fails here too.
        page->tv_customer_gdpr_data->OnCustomDrawCell(r, statementColumn, false, text, brush);
        EXPECT_EQ(brush, page->tv_customer_gdpr_data->CellText(r, statementColumn) == QLatin1String("Y")
                             ? QColor(Qt::green)
                             : QColor(Qt::red));
    }
}

TEST_F(CustomerGdprPageTest, AViewedCardOnlyLooksAndPrintsTheStatementOfTheRow)
{
    TCusGdprDataPage *page = openGdpr(false);
    QVariantList printed;
    // The arguments arrive by position: the partner's id at 0 and the template's name at 1.
    TModuleOpeners::Register(QStringLiteral("PrintDotTemplate"), [&](QWidget *, const QVariantList &a) {
        printed = a;
        return true;
    });
    ASSERT_GT(page->tv_customer_gdpr_data->RowCount(), 1);
    page->tv_customer_gdpr_data->SetFocusedRowIndex(0);
    EXPECT_FALSE(page->btn_customer_gdpr_data_mod->isEnabled());
    EXPECT_TRUE(page->btn_customer_gdpr_data_view->isEnabled());
    // The own company's row carries its template.
    click(page->btn_customer_gdpr_data_print_dot);
    // If the opener was never called, printed is empty and value(1) yields an invalid variant, so
    // the comparison fails without reading out of range.
    EXPECT_EQ(printed.value(1).toString(), QStringLiteral("cus_pdp_statement_priv"));
    EXPECT_EQ(printed.value(0).toInt(), 101);
}

// The consents come with the own company's first, then by the controller's name.
TEST_F(CustomerGdprPageTest, TheOwnCompanyComesFirstThenTheControllersByName)
{
    // The new controller has the highest id of the three but a name that sorts before the other
    // outside controller, so ordering by id would give a different list from ordering by name.
    serverSql(QStringLiteral("insert into data_controller (controller_id, data_controller_id, self_flag, "
                             "default_retention_time) values (3, 104, NULL, 365)"));
    const QString own = serverValue(QStringLiteral("select cus_name from customer where cus_id = 1"));
    const QString later = qiro::test::kDunakanyarFlotta;
    const QString earlier = serverValue(QStringLiteral("select cus_name from customer where cus_id = 104"));
    // Guards the test data: if the two names did not sort this way, the expected order below would
    // prove nothing.
    ASSERT_LT(QString::localeAwareCompare(earlier, later), 0) << earlier.toStdString() << " " << later.toStdString();
    TCusGdprDataPage *page = openGdpr(false);
    EXPECT_EQ(GridFieldColumn(page->tv_customer_gdpr_data, "DATA_CONTROLLER_NAME"), (QStringList{own, earlier, later}));
}
