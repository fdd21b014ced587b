// The external invoice item identifiers over the reference server: a new code with its
// refusals and the claim type a title without claim divisions clears, modifying and
// deleting only with booking_codes, and a deleted code restored with its title and type.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/creditnotelink.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

// Puts one known code into the table and replaces the claim-type chooser with one that answers at
// once and counts its calls. The tests compare what the list shows, through rowOf, with what the
// server holds, through link.
class CreditNoteLinkTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        serverSql(QStringLiteral("insert into credit_note_link (code, description, book_id, claim_type_id, deleted_ind) "
                                 "values ('TESZT-A', 'Teszt azonosító', 37571, 19101, 'n')"));
        // The slot is shared by the whole process, so the function found there is kept and put
        // back in TearDown. The replacement captures this fixture and must not outlive it.
        previousChooser = TVehicleSalesServices::ChooseVhcClaimTypeSlot();
        // The claim-type chooser of the vehicle sales: the user picks the bank's commission.
        TVehicleSalesServices::ChooseVhcClaimTypeSlot() = [this](TVhcClaimTypeChoice &c) {
            ++chooserCalls;
            c.claimTypeId = 19101;
            c.name = QStringLiteral("Erste Bank finanszírozási jutalék");
            return true;
        };
    }
    void TearDown() override
    {
        TVehicleSalesServices::ChooseVhcClaimTypeSlot() = previousChooser;
        ChooserSessionTest::TearDown();
    }

    // Finds the row by the text shown in the CODE column. It returns -1 when the code is not
    // listed, which the tests use to tell that a deleted code is hidden.
    static int rowOf(TMasterRegisterForm *w, const QString &code)
    {
        const int column = w->tv->ColumnByFieldName(QStringLiteral("CODE"))->Index();
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->CellText(r, column) == code)
                return r;
        return -1;
    }

    // Puts a record into one text as description/title/claim type/deleted mark. An empty claim
    // type is shown as a dash, since joining with NULL could blank the whole text.
    QString link(const QString &code)
    {
        return serverValue(QStringLiteral("select description || '/' || book_id || '/' || nvl(claim_type_id, '-') || '/' "
                                          "|| deleted_ind from credit_note_link where code = '") + code + u'\'');
    }

    // Selects the title by the id stored with the entry, so the test does not depend on the
    // wording or order of the list.
    static void chooseBooking(TMasterEditDialog *d, int bookId)
    {
        auto *books = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cdb_book")));
        books->setCurrentIndex(books->findData(bookId));
    }

    TVehicleSalesServices::ChooseVhcClaimTypeFn previousChooser;
    int chooserCalls = 0;
};

} // namespace

// Presses OK with one more field filled each time, so each refusal names the next missing field.
// Only the fourth press is accepted.
TEST_F(CreditNoteLinkTest, ANewCodeIsRefusedUntilCompleteAndATitleWithoutDivisionsClearsTheClaimType)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool claimOffForPlainTitle = false;
    QString claimTextAfterPlain;
    // The two start values differ, so the comparison at the end cannot hold by accident.
    int focusedRow = -2, savedRow = -1;
    OnModal<Tcredit_note_link_frm> list([&](Tcredit_note_link_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            QTest::keyClicks(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_code"))), QStringLiteral("uj-kod"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            QTest::keyClicks(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_desc"))),
                             QStringLiteral("  Uj joviras  "));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before a title is chosen, so only the three refusals are in it.
            refusals = dialogs.messages();
            // A dividing title takes a claim type from the chooser; a plain title drops it.
            chooseBooking(d, 37571);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btn_claim_type")), Qt::LeftButton);
            // Title 1 has no claim divisions; switching to it must drop the claim type just
            // chosen.
            chooseBooking(d, 1);
            auto *claim = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("cmbeClaimType")));
            claimTextAfterPlain = claim->text();
            claimOffForPlainTitle = !claim->isEnabled() || claim->isReadOnly();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        focusedRow = w->tv->FocusedRowIndex();
        savedRow = rowOf(w, QStringLiteral("UJ-KOD"));
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_credit_note_link"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    // The order matters: code first, then description, then title.
    EXPECT_EQ(refusals, (QStringList{GetLangText(1002034, QStringLiteral("A kód megadása kötelező!")),
                                     GetLangText(1003431, QStringLiteral("Megnevezés kötelező!")),
                                     GetLangText(1004388, QStringLiteral("Jogcím kötelező!"))}));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(claimTextAfterPlain.isEmpty());
    EXPECT_TRUE(claimOffForPlainTitle);
    // The stored record shows the clean-up on saving: uj-kod is found as UJ-KOD, the blanks around
    // the description are gone and the claim type is empty.
    EXPECT_EQ(link(QStringLiteral("UJ-KOD")), QStringLiteral("Uj joviras/1/-/n"));
    EXPECT_GE(savedRow, 0);
    // After saving, the list must stand on the new code, wherever sorting has put it.
    EXPECT_EQ(focusedRow, savedRow);
}

// Uses a login without the booking_codes right. The Delete key is tried besides reading the
// buttons, as the key must not do what the disabled button refuses; the unchanged record proves
// it.
TEST_F(CreditNoteLinkTest, WithoutBookingCodesOnlyNewIsOpen)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool newOn = false, modifyOn = true, deleteOn = true;
    OnModal<Tcredit_note_link_frm> list([&](Tcredit_note_link_frm *w) {
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("TESZT-A")));
        newOn = w->b_new_rec->isEnabled();
        modifyOn = w->b_mod_rec->isEnabled();
        deleteOn = w->b_del_rec->isEnabled();
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Delete);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_credit_note_link"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(newOn);
    EXPECT_FALSE(modifyOn);
    EXPECT_FALSE(deleteOn);
    EXPECT_EQ(link(QStringLiteral("TESZT-A")), QStringLiteral("Teszt azonosító/37571/19101/n"));
}

// One button does both jobs: on a live code it deletes, on a deleted code it restores. Each click
// asks first, so a yes is queued before each.
TEST_F(CreditNoteLinkTest, ADeletedCodeIsRestoredWithItsTitleAndClaimType)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString afterDelete;
    bool hiddenAfterDelete = false;
    OnModal<Tcredit_note_link_frm> list([&](Tcredit_note_link_frm *w) {
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("TESZT-A")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        afterDelete = link(QStringLiteral("TESZT-A"));
        // With deleted codes hidden the row must be gone from the list, although the record still
        // exists with mark y.
        hiddenAfterDelete = rowOf(w, QStringLiteral("TESZT-A")) < 0;
        // Brings the deleted code back into view; rowOf would otherwise return -1 and there would
        // be no row to restore.
        w->cbx_deleted_too->click();
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("TESZT-A")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_credit_note_link"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(afterDelete, QStringLiteral("Teszt azonosító/37571/19101/y"));
    EXPECT_TRUE(hiddenAfterDelete);
    EXPECT_EQ(link(QStringLiteral("TESZT-A")), QStringLiteral("Teszt azonosító/37571/19101/n"));
    // Neither the deletion nor the restoring may leave a record lock behind.
    EXPECT_TRUE(serverValue(QStringLiteral("select count(*) from lock_table")) == QStringLiteral("0"));
}
