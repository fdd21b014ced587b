// The partner card's bank account numbers against the reference server: a Hungarian
// number whose check digit is wrong is refused in the editor, a right one is listed
// and stored with the card, and saving the card keeps the numbers it holds.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "partners/bankaccountedit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

TEST_F(PartnerRegisterTest, ABankAccountWithAWrongCheckDigitIsRefusedARightOneIsStored)
{
    serverSql(QStringLiteral("update customer set bank_accountno = '10000001-10000000' where cus_id = 112"));
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Kiss M"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kiss Márta"));
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    w->pc_others->setCurrentWidget(w->ts_finance);
    ASSERT_EQ(w->BankAccounts(), QStringList{QStringLiteral("10000001-10000000")});

    // Insert on the list opens the editor; the groups of eight move on by themselves.
    bool refusedStayedOpen = false;
    choosertest::OnModal<Tbankaccount_edit_frm> edit([&](Tbankaccount_edit_frm *d) {
        EXPECT_TRUE(d->pnlThree->isVisibleTo(d));
        EXPECT_FALSE(d->pnlCz->isVisibleTo(d));
        d->ebxTeljes_szam.at(0)->setFocus();
        typeText(d->ebxTeljes_szam.at(0), QStringLiteral("11773017"));
        EXPECT_EQ(d->focusWidget(), d->ebxTeljes_szam.at(1)); // the full group moved on
        typeText(d->ebxTeljes_szam.at(1), QStringLiteral("11111018"));
        click(d->b_ok);
        refusedStayedOpen = d->isVisible();
        d->ebxTeljes_szam.at(0)->selectAll();
        typeText(d->ebxTeljes_szam.at(0), QStringLiteral("11773016"));
        click(d->b_ok);
        if (d->isVisible())
            d->reject();
    });
    w->m_finance_bank_accounts->setFocus();
    pressKey(w->m_finance_bank_accounts, Qt::Key_Insert);
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("11773017-11111018")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->BankAccounts(),
              (QStringList{QStringLiteral("10000001-10000000"), QStringLiteral("11773016-11111018")}));

    // Delete empties the current row and closes the gap.
    w->m_finance_bank_accounts->setCurrentRow(0);
    pressKey(w->m_finance_bank_accounts, Qt::Key_Delete);
    EXPECT_EQ(w->BankAccounts(), QStringList{QStringLiteral("11773016-11111018")});
    EXPECT_EQ(w->m_finance_bank_accounts->count(), 1);

    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select bank_accountno from customer where cus_id = 112")),
              QStringLiteral("11773016-11111018"))
        << dialogs.messages().join(u'|').toStdString();
}
