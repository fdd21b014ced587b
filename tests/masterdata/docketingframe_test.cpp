// The docketing frame of a document against the reference server: the invoice's filing
// entries and the e-mail about it in date order, the buttons by the row, delete and
// restore under the right and the lock, the filing register opened in its three modes,
// and an unsaved invoice.

#include "registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/registers/docketingframe.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace registertest;

namespace {

// Places the docketing frame in a bare host window and works it through its grid, buttons and keys
// against the server. SetUp adds two filing entries for invoice 1; a test then logs in and calls
// open, which builds the window and loads an invoice. The helpers column, rowOfSubject and buttons
// read the state back from the grid and the buttons. The filing register itself is not opened:
// requests to it go through a hook shared by the whole program, which a test may replace and
// TearDown puts back.
class DocketingFrameTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // DocketingHook gives access to the shared hook itself, so its present value is kept
        // before a test can overwrite it.
        m_previousHook = TNeighbourServices::DocketingHook();
        // Two filing entries of invoice KSZ-2024/000041 beside the e-mail the demo sent about it.
        serverSql(QStringLiteral(
            "insert into docketing (docketing_id, docketing_type_id, docketing_folder_id, cus_id, subject, filing_prefix, "
            "filing_year, filing_serial, inv_id, inout_type, docketing_date, usr_to_accept, accepted_usr, accepted_date, "
            "external_number, usr_id, last_modified_date) values "
            "(10, 2, 1, 1, 'Számla kiküldése postán', 'IKT', 2026, 15, 1, 2, '2026-02-27 09:00:00', null, null, null, "
            "null, 2, '2026-02-27 09:05:00'), "
            "(11, 1, 1, 1, 'Ügyfél észrevétele a számlához', 'IKT', 2026, 21, 1, 1, '2026-03-04 14:30:00', 1, 1, "
            "'2026-03-05 08:00:00', 'K-2026/118', 2, '2026-03-05 08:00:00')"));
    }
    void TearDown() override
    {
        // A test's hook may refer to that test's local variables, which no longer exist at this
        // point; leaving it in place would let a later call reach them.
        TNeighbourServices::DocketingHook() = m_previousHook;
        // A plain pointer that is not deleted here; it is cleared before the host window goes, so
        // that nothing keeps using it.
        frame = nullptr;
        // The window goes before the base class cleans up, in the reverse order of set-up.
        host.reset();
        RegisterTest::TearDown();
    }
    void open(int invoiceId)
    {
        host = std::make_unique<QWidget>();
        auto *panel = new QWidget(host.get());
        auto *layout = new QVBoxLayout(host.get());
        layout->addWidget(panel);
        frame = new Tdocketing_frame_frm(host.get(), panel, invoiceId, true, true);
        host->resize(900, 300);
        ASSERT_TRUE(qiro::test::showAndActivate(host.get()));
        // Both permissions depend on the invoice being saved: open(1) passes true and true,
        // open(0) passes false and false.
        frame->LoadDocketing(invoiceId, invoiceId != 0, invoiceId != 0);
    }
    // Gives the texts of one field from the top row down, as the grid displays them; the column is
    // found by field name, so its position does not matter. An empty grid gives an empty list.
    QStringList column(const QString &field) const
    {
        QStringList out;
        const int c = frame->gridDBTView->ColumnByFieldName(field)->Index();
        for (int r = 0; r < frame->gridDBTView->RowCount(); ++r)
            out << frame->gridDBTView->CellText(r, c);
        return out;
    }
    // Gives -1 when no displayed row has this subject, which the delete test uses as proof that
    // the row is gone.
    int rowOfSubject(const QString &subject) const { return int(column(QStringLiteral("SUBJECT")).indexOf(subject)); }
    // One digit for each button in the order New, Show, Modify, Delete, with 1 for enabled: "1101"
    // means that only Modify is off.
    QString buttons() const
    {
        QString s;
        for (TZButton *b : {frame->btnNew, frame->btnShow, frame->btnModify, frame->btnDelete})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    std::unique_ptr<QWidget> host;
    Tdocketing_frame_frm *frame = nullptr;

private:
    // Kept for the length of one test, from SetUp to TearDown.
    std::function<bool(const TDocketingRequest &)> m_previousHook;
};

TEST_F(DocketingFrameTest, TheInvoicesFilingEntriesAndItsEmailInDateOrder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    open(1);
    EXPECT_EQ(column(QStringLiteral("SUBJECT")),
              (QStringList{"szamla@demo.example", "Számla kiküldése postán", "Ügyfél észrevétele a számlához"}));
    // The expected number is built by the server's own function, so the test does not fix its
    // format. On a list that is too short, value(1) gives an empty text and the comparison simply
    // fails.
    EXPECT_EQ(column(QStringLiteral("FILING_NUMBER")).value(1),
              serverValue(QStringLiteral("select prefix_str('IKT', 2026, 15) from dual")));
    EXPECT_EQ(column(QStringLiteral("DOCKETING_TYPE_DESC")),
              (QStringList{"Számla e-mailben", "Kimenő levél", "Bejövő levél"}));
    EXPECT_EQ(column(QStringLiteral("EXTERNAL_NUMBER")).value(2), QStringLiteral("K-2026/118"));
    // The column exists but stays hidden while deleted entries are not being shown.
    EXPECT_FALSE(frame->gridDBTView->ColumnByFieldName(QStringLiteral("DELETED"))->Visible());
    // On the e-mail only New; on a filing entry everything.
    frame->gridDBTView->SetFocusedRowIndex(0);
    EXPECT_EQ(buttons(), QStringLiteral("1000"));
    frame->gridDBTView->SetFocusedRowIndex(2);
    EXPECT_EQ(buttons(), QStringLiteral("1111"));
    // The id follows the cursor: the third row, dated 2026-03-04, is entry 11.
    EXPECT_EQ(frame->DocketingId(), 11);
    // Another invoice has none of them.
    frame->LoadDocketing(3, true, true);
    EXPECT_EQ(frame->gridDBTView->RowCount(), 0);
    // With no row under the cursor New still works, because the load allowed it; the other three
    // need an entry.
    EXPECT_EQ(buttons(), QStringLiteral("1000"));
}

TEST_F(DocketingFrameTest, DeleteMarksTheEntryUnderTheCursorAndTheDeletedAreShownAndRestoredOnRequest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    open(1);
    // The cursor goes to entry 11 first and then to entry 10, so a delete acting on an earlier
    // position would mark the wrong row. The two queries below tell these cases apart.
    frame->gridDBTView->SetFocusedRowIndex(2);
    frame->gridDBTView->SetFocusedRowIndex(rowOfSubject(QStringLiteral("Számla kiküldése postán")));
    dialogs.answerNext(mrYes);
    qiro::test::pressKey(frame->gridDBTView, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from docketing where docketing_id = 10")), QStringLiteral("y"));
    // A null in the deleted column reads as an empty text, which means not deleted.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from docketing where docketing_id = 11")), QString());
    EXPECT_EQ(rowOfSubject(QStringLiteral("Számla kiküldése postán")), -1);
    EXPECT_EQ(frame->gridDBTView->RowCount(), 2);
    // Shown again with the deleted ones: no Modify, and Delete restores it.
    qiro::test::click(frame->cb_deleted);
    ASSERT_EQ(frame->gridDBTView->RowCount(), 3);
    // The row is looked up again by subject, because the reloaded list has other positions.
    frame->gridDBTView->SetFocusedRowIndex(rowOfSubject(QStringLiteral("Számla kiküldése postán")));
    EXPECT_EQ(buttons(), QStringLiteral("1101"));
    dialogs.answerNext(mrYes);
    // The same button restores when the current entry is deleted; the other question asked shows
    // which way it went.
    qiro::test::click(frame->btnDelete);
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from docketing where docketing_id = 10")), QString());
    // A "No" changes nothing.
    dialogs.answerNext(mrNo);
    qiro::test::click(frame->btnDelete);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from docketing where docketing_id = 10")), QString());
}

TEST_F(DocketingFrameTest, WithoutTheRightNothingIsDeleted)
{
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    open(1);
    frame->gridDBTView->SetFocusedRowIndex(rowOfSubject(QStringLiteral("Számla kiküldése postán")));
    // The button depends on the row and not on the user's right, so the right has to be checked
    // when it is clicked.
    ASSERT_TRUE(frame->btnDelete->isEnabled());
    // Yes is queued so that, if the question did come up, the deletion would go through and be
    // noticed below.
    dialogs.answerNext(mrYes);
    qiro::test::click(frame->btnDelete);
    // The report may arrive as a message or as an error, so both are counted together; exactly one
    // is expected.
    EXPECT_EQ(dialogs.messages().size() + errors.size(), 1) << "the missing right, no question";
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from docketing where docketing_id = 10")), QString());
}

TEST_F(DocketingFrameTest, NewDetailsAndModifyOpenTheFilingRegisterAndReload)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TDocketingRequest> requests;
    TNeighbourServices::DocketingHook() = [&](const TDocketingRequest &r) {
        requests << r;
        // The register wrote a new entry for the invoice.
        if (r.mode == 0)
            serverSql(QStringLiteral("insert into docketing (docketing_id, docketing_type_id, subject, inv_id, "
                                     "docketing_date) values (12, 1, 'Fizetési felszólítás', 1, '2026-04-01 10:00:00')"));
        return true;
    };
    // The hook is already in place when the frame is opened and loaded.
    open(1);
    // Every call reloads the list (the cursor then stands on its first row).
    const auto onRemark = [this] {
        // Found by subject, since a new entry or a reload can move the row.
        frame->gridDBTView->SetFocusedRowIndex(rowOfSubject(QStringLiteral("Ügyfél észrevétele a számlához")));
    };
    onRemark();
    qiro::test::pressKey(frame->gridDBTView, Qt::Key_Return);
    onRemark();
    qiro::test::pressKey(frame->gridDBTView, Qt::Key_Return, Qt::ControlModifier);
    onRemark();
    qiro::test::pressKey(frame->gridDBTView, Qt::Key_Insert);
    // The requests stand in the order of the keys: Enter asks for mode 2 (details), Ctrl+Enter for
    // mode 1 (modify) and Insert for mode 0 (new). The assertion protects the at() calls below.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(0).mode, 2);
    EXPECT_EQ(requests.at(0).docketingId, 11);
    EXPECT_EQ(requests.at(1).mode, 1);
    EXPECT_EQ(requests.at(2).mode, 0);
    EXPECT_EQ(requests.at(2).invoiceId, 1);
    EXPECT_TRUE(requests.at(2).allowNew && requests.at(2).allowModify);
    // The hook wrote this row after the list had been loaded, so seeing it proves the reload; its
    // date, 2026-04-01, is the latest and puts it last.
    EXPECT_EQ(column(QStringLiteral("SUBJECT")).last(), QStringLiteral("Fizetési felszólítás"));
    // On the e-mail row Enter opens nothing.
    frame->gridDBTView->SetFocusedRowIndex(0);
    // The e-mail is not a filing entry, so the number of requests has to stay at three.
    qiro::test::pressKey(frame->gridDBTView, Qt::Key_Return);
    EXPECT_EQ(requests.size(), 3);
}

TEST_F(DocketingFrameTest, AnUnsavedInvoiceAllowsNothingAndTheRegisterMayBeMissing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    open(0);
    // Nothing is filed for a document not yet written.
    EXPECT_EQ(frame->gridDBTView->RowCount(), 0);
    // Even New is off here, unlike for a saved invoice with an empty list.
    EXPECT_EQ(buttons(), QStringLiteral("0000"));
    // Without the filing register: the function is not available.
    TNeighbourServices::DocketingHook() = nullptr;
    // A saved invoice is loaded with both permissions, because New must be enabled for the click
    // to get as far as the absent register.
    frame->LoadDocketing(1, true, true);
    qiro::test::click(frame->btnNew);
    // Messages and errors are joined, so the check holds whichever way the text is reported.
    const QString shown = (dialogs.messages() + errors).join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("This function is not available in this version."))) << shown.toStdString();
}

} // namespace
