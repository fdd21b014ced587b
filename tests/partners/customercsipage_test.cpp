// The partner card's satisfaction surveys against the reference server: the list, a
// new survey with its checks (the grade 0 to 5, 0 stored as none), deleting and taking
// a deletion back under the record lock, and a viewed card only looking.

#include "partnerregisterfixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zstdctrls.h"
#include "partners/customercsipage.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

void csitChoose(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    // findText gives -1 for a missing entry. The fatal check leaves just this helper, not the
    // calling test, but keeps the index from being set to -1.
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
}

} // namespace

class CustomerCsiPageTest : public PartnerRegisterTest
{
protected:
    // The page is named by a pointer to the tab's member; modify tells a card opened for changing
    // from one opened for viewing.
    TCusCsiPage *openCsi(bool modify) { return openKovacsPage(&TfrmCustomer::ts_customer_csi_data, modify); }
    QStringList memos(TCusCsiPage *page) { return GridFieldColumn(page->tv_customer_csi_data, "memo"); }
};

// The handler plays the user inside the modal editor. OK is pressed four times, three refused and
// the last accepted; then the stored row and the list are checked.
TEST_F(CustomerCsiPageTest, ANewSurveyIsCheckedAndWritten)
{
    TCusCsiPage *page = openCsi(true);
    EXPECT_EQ(memos(page), (QStringList{QStringLiteral("Az ajánlat későn érkezett."),
                                       QStringLiteral("Gyors és pontos szerviz.")}));
    QStringList refusals;
    // Registered before the Insert key further down, which opens the editor and does not return
    // until it is closed. refusals is declared first, because the handler fills it by reference.
    choosertest::OnModal<Tcus_csi_insupd_frm> editor([&](Tcus_csi_insupd_frm *d) {
        EXPECT_EQ(d->cmbe_user->text(), QStringLiteral("Rendszergazda"));
        EXPECT_EQ(qiro::partners::CardPageDate(d->de_date), qiro::ClockToday());
        // The checks report one fault at a time in the order branch, satisfaction, grade. A
        // refused OK leaves the editor open, so the next step can go on in it.
        click(d->b_ok); // no branch
        csitChoose(d->dbcmb_branch, QStringLiteral("Szerviz"));
        csitChoose(d->dbcmb_category, QStringLiteral("Semleges"));
        csitChoose(d->dbcmb_channel, QStringLiteral("E-mail"));
        click(d->b_ok); // neither yes nor no
        click(d->rb_satisfied_yes);
        d->e_rate->setFocus();
        d->e_rate->clear();
        typeText(d->e_rate, QStringLiteral("6"));
        click(d->b_ok);
        // Copied before the last OK, so the list holds the three refusals and nothing that a later
        // step might add.
        refusals = dialogs.messages();
        d->e_rate->clear();
        typeText(d->e_rate, QStringLiteral("0"));
        d->m_memo->setPlainText(QStringLiteral("Telefonos megkeresés"));
        click(d->b_ok);
        // Should the last OK be refused as well, the editor would stay open and the key press
        // would never return. Rejecting it turns a hang into an ordinary failure.
        if (d->isVisible())
            d->reject();
    });
    pressKey(page->tv_customer_csi_data, Qt::Key_Insert);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Ágazat kötelező!"), QStringLiteral("Elégedettség kötelező!"),
                                     QStringLiteral("Osztályzat kötelező!")}));
    // The grade is wrapped in coalesce because a null would make the whole joined string null. The
    // typed 0 is stored as null and reads as "-", hence "Y/-/2/1".
    EXPECT_EQ(serverValue(QStringLiteral("select satisfied || '/' || coalesce(rate, '-') || '/' || branch_id || '/' || "
                                         "user_id from customer_csi_data where memo = 'Telefonos megkeresés'")),
              QStringLiteral("Y/-/2/1"));
    EXPECT_EQ(memos(page).size(), 3);
    EXPECT_EQ(page->q_customer_csi_data()->FieldByName(QStringLiteral("memo"))->AsString(),
              QStringLiteral("Telefonos megkeresés"));
}

TEST_F(CustomerCsiPageTest, ADeletedSurveyComesBackWithTheDeletedOnes)
{
    TCusCsiPage *page = openCsi(true);
    const int row = int(memos(page).indexOf(QStringLiteral("Gyors és pontos szerviz.")));
    ASSERT_GE(row, 0);
    page->tv_customer_csi_data->setFocus();
    page->tv_customer_csi_data->SetFocusedRowIndex(row);
    // The answer is queued before the key press, since the question is asked while the key is
    // handled.
    dialogs.answerNext(mrYes);
    pressKey(page->tv_customer_csi_data, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from customer_csi_data where id = 8601")), QStringLiteral("y"));
    EXPECT_EQ(memos(page), QStringList{QStringLiteral("Az ajánlat későn érkezett.")});
    click(page->chk_customer_csi_data_deleted);
    ASSERT_EQ(memos(page).size(), 2);
    // Looked up again by its memo: the list has been refilled with the deleted survey, so the
    // earlier row number may not fit.
    page->tv_customer_csi_data->SetFocusedRowIndex(int(memos(page).indexOf(QStringLiteral("Gyors és pontos szerviz."))));
    dialogs.answerNext(mrYes);
    // On a deleted row the same button takes the deletion back, which the question's text
    // confirms.
    click(page->btn_customer_csi_data_del);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from customer_csi_data where id = 8601")),
              QStringLiteral("-"));
}

TEST_F(CustomerCsiPageTest, AViewedCardOnlyLooks)
{
    TCusCsiPage *page = openCsi(false);
    page->tv_customer_csi_data->SetFocusedRowIndex(0);
    EXPECT_FALSE(page->btn_customer_csi_data_ins->isEnabled());
    EXPECT_FALSE(page->btn_customer_csi_data_mod->isEnabled());
    EXPECT_FALSE(page->btn_customer_csi_data_del->isEnabled());
    EXPECT_TRUE(page->btn_customer_csi_data_view->isEnabled());
    EXPECT_TRUE(page->btn_customer_csi_data_log->isEnabled());
    // The viewer shows the stored values with the branch list disabled. OK closes it, and
    // answered() below proves that it did open.
    choosertest::OnModal<Tcus_csi_insupd_frm> viewed([](Tcus_csi_insupd_frm *d) {
        EXPECT_FALSE(d->dbcmb_branch->isEnabled());
        EXPECT_EQ(d->dbcmb_branch->currentText(), QStringLiteral("Értékesítés"));
        EXPECT_TRUE(d->rb_satisfied_no->isChecked());
        EXPECT_EQ(d->e_rate->text(), QStringLiteral("2"));
        click(d->b_ok);
    });
    pressKey(page->tv_customer_csi_data, Qt::Key_Return);
    EXPECT_TRUE(viewed.answered());
}

// The editor's three lists come from the server as rows of an id and a name.
TEST_F(CustomerCsiPageTest, TheSurveyCodeListsComeAsIdsAndNames)
{
    for (const char *method : {"PartyInterface.get_customer_csi_category", "PartyInterface.get_customer_csi_branch",
                               "PartyInterface.get_customer_gdpr_channel"}) {
        TZRpcClientDBDataset rows;
        rows.LoadJsonResult(dm->GetAppSession()->Call(QString::fromLatin1(method), {}));
        // Fatal, because the first row's name is read below; an empty list would have no row 0.
        ASSERT_GT(rows.RecordCount(), 0) << method;
        const TField *name = rows.FindField(QStringLiteral("name"));
        ASSERT_NE(name, nullptr) << method;
        EXPECT_FALSE(rows.ValueAt(0, name).toString().isEmpty()) << method;
        EXPECT_NE(rows.FindField(QStringLiteral("id")), nullptr) << method;
    }
}
