// The warnings of a partner's groups against the reference server: a partner of the
// fleet group gets its warning in the window; a partner without warnings gets no window.

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "crm/custypewarnings.h"
#include "crmregisterfixture.h"
#include "partners/customerselect.h"
#include "shell/moduleopeners.h"

#include <memory>

#include <QAbstractItemModel>
#include <QFont>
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
    bool messageBold = false, groupBold = true;
    OnModalWindow<TfrmWarningMessages> shown([&](TfrmWarningMessages *w) {
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            groups << w->tv->CellText(row, 0);
            messages << w->tv->CellText(row, 1);
        }
        // The message stands out in bold; the group's name does not.
        if (w->tv->RowCount() > 0) {
            QAbstractItemModel *model = w->tv->model();
            messageBold = model->data(model->index(0, 1), Qt::FontRole).value<QFont>().bold();
            groupBold = model->data(model->index(0, 0), Qt::FontRole).value<QFont>().bold();
        }
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ShowCusTypeWarnings(nullptr, dunakanyarId()); // in the fleet group
    ASSERT_TRUE(shown.answered()) << dialogs.texts.join(u'|').toStdString() << programErrors.join(u'|').toStdString()
                                  << methodsSinceLastLook().join(u'|').toStdString();
    EXPECT_EQ(groups, QStringList{"Flottaügyfél"});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("Flottaszerződés szerinti árak!"));
    EXPECT_TRUE(messageBold);
    EXPECT_FALSE(groupBold);

    OnModalWindow<TfrmWarningMessages> none([](TfrmWarningMessages *w) { w->reject(); });
    ShowCusTypeWarnings(nullptr, kovacsJanosId()); // no group with a warning
    EXPECT_FALSE(none.answered());
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("customer_type.get_warning_messages")));
}


// The partner chooser asked to show the warnings of the chosen partner's groups shows
// them once a partner is chosen; not asked, it shows none.
TEST_F(CusTypeWarnings, TheChooserShowsTheChosenPartnersGroupWarningsWhenAsked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into custype_link (cus_id, custype_id) values (105, 3)"));
    // As the CRM module registers it in the program (this test program does not
    // register the whole module).
    TModuleOpeners::Register(QStringLiteral("ShowCusTypeWarnings"), [](QWidget *owner, const QVariantList &a) {
        ShowCusTypeWarnings(owner, a.value(0).toInt());
        return true;
    });
    const std::unique_ptr<void, void (*)(void *)> unregister(
        this, [](void *) { TModuleOpeners::Unregister(QStringLiteral("ShowCusTypeWarnings")); });
    const auto choose = [](bool warnings) {
        TZComboEdit edit;
        edit.setText(QStringLiteral("Tóth és Társa B"));
        TCustomerChooseOptions options;
        options.CallerEdit = &edit;
        options.ShowTypeWarnings = warnings;
        int id = 0;
        EXPECT_TRUE(ChooseCustomer(id, options));
        EXPECT_EQ(id, 105);
    };
    QStringList groups;
    OnModalWindow<TfrmWarningMessages> shown([&](TfrmWarningMessages *w) {
        for (int row = 0; row < w->tv->RowCount(); ++row)
            groups << w->tv->CellText(row, 0);
        w->accept();
    });
    choose(true);
    ASSERT_TRUE(shown.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(groups, QStringList{QStringLiteral("Flottaügyfél")});

    OnModalWindow<TfrmWarningMessages> none([](TfrmWarningMessages *w) { w->reject(); });
    choose(false);
    EXPECT_FALSE(none.answered());
}
