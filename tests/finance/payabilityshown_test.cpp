// The customer account window as the program's start leaves it: where supplier invoices
// are not payable by default, the payability filter, its band and "Kifizethetőség" show;
// elsewhere they stay hidden. The areas are joined as the program joins them, so the
// answer comes from the area that owns the setting, not from the test.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "finance/accounts/customeraccounts.h"
#include "programmodules.h"
#include "widgets/widgettestsupport.h"

#include <QPushButton>

using namespace choosertest;

namespace {

class PayabilityShownTest : public ChooserSessionTest
{
};

TEST_F(PayabilityShownTest, TheAccountWindowShowsPayabilityOnlyWhereSupplierInvoicesAreNotPayableByDefault)
{
    RegisterProgramModules();
    for (const bool on : {false, true}) {
        serverSql(QStringLiteral("UPDATE system_params SET flag = %1 WHERE code = "
                                 "'supplier_invoices_not_payable_by_default'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TujfolyszForm w(nullptr, TAccountWindowMode{});
        w.show();
        EXPECT_EQ(w.RG_payable->isVisible(), on) << on;
        EXPECT_EQ(w.grid->Bands(7)->Visible(), on) << on;
        EXPECT_EQ(w.kifizethetoBtn->isVisible(), on) << on;
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
}

} // namespace
