// Customers' own part numbers against the reference server offscreen: from the part card
// the part is fixed and the list shown at once; a changed number alone asks nothing; a
// number the customer uses for another part is refused; a row moved onto a pair that has
// a number asks, and on Yes that pair's row takes the number while the opened row stays.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "partners/customerform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/customerparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using choosertest::OnModal;

namespace {

class CustomerPartsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (9791, 'Teszt Flotta Kft.')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (9791, 'T97-A', "
                                 "'Teszt szűrő'), (9792, 'T97-B', 'Teszt betét')"));
        serverSql(QStringLiteral("insert into cus_article (cus_id, art_id, cus_part_number) values "
                                 "(9791, 9791, 'FL-1'), (9791, 9792, 'FL-2')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    QString numberOf(int article)
    {
        return serverValue(
            QStringLiteral("select cus_part_number from cus_article where cus_id = 9791 and art_id = %1").arg(article));
    }
};

TEST_F(CustomerPartsTest, FromThePartCardANumberAloneChangesWithoutAQuestion)
{
    QStringList listed;
    bool articleFixed = false;
    int questions = -1;
    OnModal<Tcus_art_frm> user([&](Tcus_art_frm *w) {
        articleFixed = !w->ce_article->isEnabled();
        TZRpcClientDBQuery *q = w->q_list();
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            listed << q->ValueAt(r, q->FindField(QStringLiteral("CUS_PART_NUMBER"))).toString();
        OnModal<Tcus_art_insupd_frm> dialog([&](Tcus_art_insupd_frm *d) {
            d->e_cus_part_number->setText(QStringLiteral("fl-1x"));
            const int before = dialogs.records().size();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            questions = dialogs.records().size() - before;
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TCustomerPartDataRequest request;
    request.articleId = 9791;
    request.articleText = QStringLiteral("T97-A Teszt szűrő");
    request.editable = request.searchOnShow = true;
    EXPECT_TRUE(TPartsServices::OpenCustomerPartData(request));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(articleFixed);
    EXPECT_EQ(listed, QStringList{QStringLiteral("FL-1")});
    EXPECT_EQ(questions, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(numberOf(9791), QStringLiteral("FL-1X"));
}

TEST_F(CustomerPartsTest, AnotherPartsNumberIsRefusedAndAPairWithANumberAsksFirst)
{
    Tcus_art_insupd_frm dialog;
    dialog.customerId = dialog.storedCustomerId = 9791;
    dialog.articleId = dialog.storedArticleId = 9791;
    dialog.e_cus_part_number->setText(QStringLiteral("FL-2")); // the customer's number of the other part
    dialog.btn_OkClick();
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Ez a cikkszám már használatban van!"));
    EXPECT_EQ(numberOf(9791), QStringLiteral("FL-1"));

    // Moved onto the other part, which has a number: asked, and on Yes that row is written.
    dialog.articleId = 9792;
    dialog.e_cus_part_number->setText(QStringLiteral("FL-22"));
    dialogs.answerNext(mrYes);
    dialog.btn_OkClick();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(numberOf(9792), QStringLiteral("FL-22"));
    EXPECT_EQ(numberOf(9791), QStringLiteral("FL-1"));
}

} // namespace

// A pair chosen by the button is checked as the field is left, not only at "Rendben": a
// part that already has the customer's number asks there, and No keeps the focus in it.
TEST_F(CustomerPartsTest, LeavingAPartChosenByItsButtonAsksAboutAPairThatHasANumber)
{
    QStringList asked;
    QString focusAfterNo;
    OnModal<Tcus_art_insupd_frm> dialog([&](Tcus_art_insupd_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->storedCustomerId = 9791;
        d->storedArticleId = 9791;
        d->ce_article->setFocus();
        d->ce_article->selectAll();
        QTest::keyClicks(d->ce_article, QStringLiteral("T97-B"));
        QTest::mouseClick(d->ce_articleButton, Qt::LeftButton);
        EXPECT_EQ(d->articleId, 9792);
        d->ce_article->setFocus();
        const int before = int(dialogs.messages().size());
        dialogs.answerNext(mrNo);
        QTest::keyClick(d->ce_article, Qt::Key_Tab);
        // The question may come once the focus has moved on; the case goes on without it.
        (void)QTest::qWaitFor([&] { return dialogs.messages().size() > before; }, 5000);
        asked = dialogs.messages().mid(before);
        focusAfterNo = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        d->reject();
    });
    EditCustomerPart(9791, 9791, QStringLiteral("T97-A Teszt szűrő"), QStringLiteral("FL-1"), true, true);
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(asked, QStringList{GetLangText(1011339, QStringLiteral("A vevőnek már van saját cikkszáma ehhez a "
                                                                      "cikkhez. Felülírja?"))})
        << asked.join(u'|').toStdString();
    EXPECT_EQ(focusAfterNo, QStringLiteral("ce_article"));
    EXPECT_EQ(numberOf(9792), QStringLiteral("FL-2"));
}

// Typing the set number of characters of a customer's name into the filter, or into the
// edit dialog's customer, opens the customer chooser by itself.
TEST_F(CustomerPartsTest, TheCustomerFilterSearchesAsItIsTyped)
{
    const int setting =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(setting, 0);
    bool chooserOpened = false;
    OnModal<Tcus_art_frm> user([&](Tcus_art_frm *w) {
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            chooserOpened = true;
            c->reject();
        });
        w->ce_customer->setFocus();
        QTest::keyClicks(w->ce_customer, QString(setting, u'T'));
        w->reject();
    });
    TCustomerPartDataRequest request;
    request.editable = true;
    TPartsServices::OpenCustomerPartData(request);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(chooserOpened);

    bool dialogChooserOpened = false;
    OnModal<Tcus_art_insupd_frm> dialog([&](Tcus_art_insupd_frm *d) {
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            dialogChooserOpened = true;
            c->reject();
        });
        d->ce_customer->clear();
        d->ce_customer->setFocus();
        QTest::keyClicks(d->ce_customer, QString(setting, u'T'));
        d->reject();
    });
    EditCustomerPart(0, 9791, QStringLiteral("T97-A Teszt szűrő"), QString(), true, false);
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(dialogChooserOpened);
}
