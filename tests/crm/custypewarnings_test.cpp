// The warnings of a partner's groups against the reference server: a partner of the
// fleet group gets its warning in the window; a partner without warnings gets no window.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/custypewarnings.h"

#include <QLabel>
#include <QTest>

using namespace crmregistertest;

namespace {

class CusTypeWarnings : public CrmRegisterSuite
{
};

} // namespace

TEST_F(CusTypeWarnings, APartnerOfAWarnedGroupSeesTheWarningOthersSeeNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList groups, messages;
    OnModalWindow<TfrmWarningMessages> shown([&](TfrmWarningMessages *w) {
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            groups << w->tv->CellText(row, 0);
            messages << w->tv->CellText(row, 1);
        }
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ShowCusTypeWarnings(nullptr, 2); // in the fleet group
    ASSERT_TRUE(shown.answered()) << dialogs.texts.join(u'|').toStdString() << programErrors.join(u'|').toStdString()
                                  << methodsSinceLastLook().join(u'|').toStdString();
    EXPECT_EQ(groups, QStringList{"Flottaügyfél"});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("Flottaszerződés szerinti árak!"));

    OnModalWindow<TfrmWarningMessages> none([](TfrmWarningMessages *w) { w->reject(); });
    ShowCusTypeWarnings(nullptr, 1); // no group with a warning
    EXPECT_FALSE(none.answered());
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("customer_type.get_warning_messages")));
}

