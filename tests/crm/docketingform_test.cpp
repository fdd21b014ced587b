// The document register against the reference server: the site's live filings searched
// by direction, subject (from its start or anywhere), filing number, invoice and the
// deleted ones on request; a new filing refused without its type, then filed under the
// next number of the docketing prefix, which becomes the search; a filing deleted and
// restored under its lock; a filing shown read only in dialog mode.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "crmmodal.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "crm/docketingform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/registers/docketing.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// Every case gets a restarted server, an admin session and a freshly opened window. Server-side
// checks go through serverRow and serverSql, so a case can compare what the window shows with what
// was really stored.
class Docketing : public CrmServerSuite
{
protected:
    // The order matters: the restart comes before the login, because the session belongs to the
    // running server, and the window is built only once somebody is logged in. A failed assertion
    // in here keeps the body of the case from running at all.
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The cases file, approve and delete filings: each starts from the seed data.
        RestartServer();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        window = std::make_unique<Tdocketing_frm>();
        window->resize(1200, 800);
        window->show();
        // The cases click at real positions inside the list, so the window has to be on screen and
        // laid out before the first click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The chooser hook is global and outlives the case that sets it, so it is emptied here. The
    // window is destroyed before the base class takes its own part down.
    void TearDown() override
    {
        TNeighbourServices::CustomerChooserHook() = nullptr;
        window.reset();
        CrmServerSuite::TearDown();
    }
    // Sorting makes the comparison independent of the order in which the list shows its rows, so
    // an expected list must itself be written in QString's sort order. It reads the fixture's
    // window only; cases that open another window collect their rows themselves.
    QStringList subjects() const
    {
        QStringList out;
        for (const QVariantMap &row : window->Rows())
            out << row.value(QStringLiteral("SUBJECT")).toString();
        out.sort();
        return out;
    }
    // Finds the row by its ID and clicks its first cell as a user would, so the window's own
    // selection handling runs. It relies on row r of Rows() being row r of the table. An ID that
    // is not listed fails the case without stopping it, and the earlier selection then stays.
    void select(int id)
    {
        for (int r = 0; r < window->Rows().size(); ++r)
            if (window->Rows().at(r).value(QStringLiteral("ID")).toInt() == id) {
                const QRect cell = window->tv->visualItemRect(window->tv->item(r, 0));
                QTest::mouseClick(window->tv->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << "filing " << id << " is not listed";
    }
    // A pointer rather than a plain member, so that a case can destroy the window and build
    // another one after changing a setting on the server.
    std::unique_ptr<Tdocketing_frm> window;
};

} // namespace

// The attachments of a filing offer their import as an invoice only where the installation
// imports single invoices.
TEST_F(Docketing, TheInvoiceImportOfAnAttachmentShowsWhereSingleInvoicesAreImported)
{
    // Both values are set explicitly, so the case does not depend on what the seed data holds for
    // the setting.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        const qiro::test::FlagSetting flag(s_server->port(), QStringLiteral("enable_invoice_import"), on);
        // The window from SetUp was built under the earlier setting. It goes first, then a new
        // login and a new window follow, so that the changed flag is in force for both.
        window.reset();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        window = std::make_unique<Tdocketing_frm>();
        window->show();
        ASSERT_NE(window->attachment_frame, nullptr);
        // isVisibleTo asks whether the button would show if the frame did. The plain isVisible
        // would be false for both settings while the frame sits on a tab page that is not in
        // front.
        EXPECT_EQ(window->attachment_frame->btnImportInvoice->isVisibleTo(window->attachment_frame), on);
    }
}

// The criteria, the list and the filing's data fit a small screen.
TEST_F(Docketing, FitsASmallScreen)
{
    // An empty text means that nothing sticks out; otherwise the text returned is printed with the
    // failure.
    EXPECT_EQ(qiro::test::SmallScreenOverflow(window.get()), QString());
}

TEST_F(Docketing, TheSitesLiveFilingsAreSearchedByTheirCriteria)
{
    // The first argument is the filing to open; with 0 the window starts on its search instead.
    window->Prepare(0, QString(), true, true, true, 0);
    EXPECT_TRUE(window->Rows().isEmpty()) << "nothing was filed today";
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    // The search button doubles as the sign of a pending search: clearing the criteria enables it,
    // and running the search disables it again, which is checked further down.
    EXPECT_TRUE(window->b_search->isEnabled());
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    // Written in the order subjects() sorts to, as are the expected lists of the cases below.
    // Adding the deleted filing at the end keeps that order, since R sorts after K.
    const QStringList live{"Ajánlat a flotta bővítésére", "Flotta keretszerződés 2026", "Kovács János garanciális igénye"};
    EXPECT_EQ(subjects(), live) << "the other site's and the deleted filing are left out";
    EXPECT_TRUE(window->b_other->isHidden()) << "the demo does not approve filings";
    EXPECT_TRUE(window->cbx_not_accepted->isHidden());
    EXPECT_FALSE(window->b_search->isEnabled());
    // Each entry changes the criteria by real clicks and typing, starting from a cleared form, and
    // names the subjects that must come back. A new entry must therefore not count on what an
    // earlier one left set.
    const struct
    {
        const char *what;
        std::function<void(Tdocketing_frm *)> set;
        QStringList expected;
    } cases[] = {
        {"deleted too", [](Tdocketing_frm *w) { QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton); },
         live + QStringList{"Reklamáció: olajcsere számlája"}},
        {"incoming", [](Tdocketing_frm *w) { QTest::mouseClick(w->cbx_incoming, Qt::LeftButton); },
         {"Flotta keretszerződés 2026", "Kovács János garanciális igénye"}},
        {"both directions: no condition",
         [](Tdocketing_frm *w) {
             // Ticking both directions must give the same three filings as ticking neither. Were
             // the two conditions joined with "and", no filing could match and the list would be
             // empty.
             QTest::mouseClick(w->cbx_incoming, Qt::LeftButton);
             QTest::mouseClick(w->cbx_outgoing, Qt::LeftButton);
         },
         live},
        {"subject from its start", [](Tdocketing_frm *w) { typeText(w->e_subject_crit, QStringLiteral("flotta")); },
         {"Flotta keretszerződés 2026"}},
        {"subject anywhere",
         [](Tdocketing_frm *w) {
             // The typed word is in lower case while one subject begins with "Flotta", so the
             // match ignores case. From the start it finds only that subject; with the box ticked
             // it also finds the one that has the word in the middle.
             typeText(w->e_subject_crit, QStringLiteral("flotta"));
             QTest::mouseClick(w->cbx_by_part, Qt::LeftButton);
         },
         {"Ajánlat a flotta bővítésére", "Flotta keretszerződés 2026"}},
        {"filing number", [](Tdocketing_frm *w) { typeText(w->e_number_from, QStringLiteral("IKT-2026/000013")); },
         {"Kovács János garanciális igénye"}},
        {"invoiced", [](Tdocketing_frm *w) { QTest::mouseClick(w->cbx_invoiced, Qt::LeftButton); },
         {"Ajánlat a flotta bővítésére"}},
    };
    for (const auto &c : cases) {
        QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
        c.set(window.get());
        // Clearing empties the list, and changing a criterion must not fill it again. This also
        // proves that the rows compared below come from this entry's search and not from the
        // previous one.
        EXPECT_TRUE(window->Rows().isEmpty()) << c.what << ": the list waits for the search";
        QTest::mouseClick(window->b_search, Qt::LeftButton);
        // Texts of dialogs that came up so far are added to the failure message, because a refused
        // search would otherwise look just like an empty result.
        EXPECT_EQ(subjects(), c.expected) << c.what << ' ' << dialogs.texts.join(u'|').toStdString();
    }
}

TEST_F(Docketing, ANewFilingNeedsItsDataAndTakesTheNextNumber)
{
    // This year's last number so far is 40, at the other site; last year's numbers went
    // further but do not count.
    const int year = qiro::ClockToday().year();
    // The rows separate the possible ways of counting. The expected number is 41, one after the 40
    // of site 2. Counting last year's row as well would give 91, and counting only the user's own
    // site would miss the 40. One arg() call fills all places of its marker, so %1 and %2 may
    // repeat.
    serverSql(QStringLiteral("insert into docketing (docketing_id, docketing_type_id, docketing_folder_id, cus_id, "
                             "subject, filing_prefix, filing_year, filing_serial, inout_type, usr_id, docketing_date, "
                             "site_id) values (9901, 1, 3, 3, 'Bérleti díj módosítása', 'IKT', %1, 40, 1, 11, "
                             "'%1-01-01 08:00:00', 2), (9902, 1, 3, 3, 'Éves elszámolás', 'IKT', %2, 90, 1, 11, "
                             "'%2-12-30 08:00:00', 1)")
                  .arg(year)
                  .arg(year - 1));
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    ASSERT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::DataPage));
    ASSERT_NE(window->gb_attachment, nullptr) << "the demo keeps attachments";
    EXPECT_TRUE(window->gb_attachment->isHidden()) << "a filing has attachments once it is filed";
    // What the save asks for stands out: type, folder, partner and subject (the date box
    // always holds a date).
    for (QWidget *field : std::initializer_list<QWidget *>{window->ce_type, window->ce_folder, window->ce_partner,
                                                          window->m_subject}) {
        // The marker is tested for null before it is asked, so a field that has none fails the
        // check instead of crashing the case.
        const TZCustomRequiredField *marker = GetRequiredField(field);
        EXPECT_TRUE(marker && marker->Required()) << field->objectName().toStdString();
    }
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    // With nothing filled in there is still just one message: the check stops at the first missing
    // field, and the type comes first. Once type, folder and partner are set, the same button asks
    // for the subject.
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Docketing type required !")});

    // The handler has to be in place before the click, because the click opens a modal window and
    // does not return until that window closes. An assertion inside the handler leaves only the
    // handler, which is why answered() is asserted afterwards in the case itself.
    OnModalWindow<Tdocketing_type_frm> type([](Tdocketing_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CODE"), QStringLiteral("BEJ")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_type, Qt::LeftButton);
    ASSERT_TRUE(type.answered());
    OnModalWindow<Tdocketing_folder_frm> folder([](Tdocketing_folder_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CODE"), QStringLiteral("D2026-02")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_folder, Qt::LeftButton);
    ASSERT_TRUE(folder.answered());
    // Stands in for the customer chooser: it fills in the name and returns 1. That 1 is the cus_id
    // expected in the stored row below.
    TNeighbourServices::CustomerChooserHook() = [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Kovács János");
        return 1;
    };
    QTest::mouseClick(window->b_partner, Qt::LeftButton);
    // The texts pile up over the whole case and are compared as an exact list, so they are emptied
    // before each step whose messages matter.
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Docketing subject required !")});
    window->m_subject->setFocus();
    typeText(window->m_subject, QStringLiteral("Kovács János: kártérítési igény"));
    QTest::mouseClick(window->rb_outgoing, Qt::LeftButton);
    typeText(window->e_external, QStringLiteral("KJ-2026/07"));
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    // The window leaves new mode only when the save went through. If it did not, the messages
    // shown explain why, and the checks below would have no filing to look at.
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int id = window->CurrentId();
    const QJsonArray stored = serverRow(
        QStringLiteral("select filing_prefix, filing_year, filing_serial, docketing_type_id, docketing_folder_id, "
                       "cus_id, inout_type, external_number, site_id, usr_id from docketing where docketing_id = %1")
            .arg(id));
    // In the order of the select: the prefix, this year, serial 41 after the inserted 40, type 1
    // and folder 2 as picked by their codes, customer 1 from the hook, 2 for outgoing, the
    // external number as typed, then the site and the user of the session.
    EXPECT_EQ(stored, (QJsonArray{"IKT", year, 41, 1, 2, 1, 2, "KJ-2026/07", 1, 1}));
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The user learns the number from this message, so it has to end with the same number the
    // window shows for the filing.
    EXPECT_TRUE(dialogs.texts.first().endsWith(window->CurrentNumber())) << dialogs.texts.first().toStdString();
    // The search is now exactly the new filing.
    EXPECT_EQ(window->e_number_from->text(), window->CurrentNumber());
    // A date limit left in the criteria would narrow the search further, so it must be gone for
    // the number alone to decide.
    EXPECT_FALSE(window->de_date_from->HasDateText());
    EXPECT_EQ(subjects(), QStringList{QStringLiteral("Kovács János: kártérítési igény")});
    EXPECT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::SearchPage));
}

TEST_F(Docketing, AFilingIsDeletedAndRestoredAndChangedUnderItsLock)
{
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    select(2);
    // The answer is queued before the click, since the question is asked and answered while the
    // click is still being handled.
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    // Deleting only flags the row, which stays in the table. That is what makes the restore below
    // possible.
    EXPECT_EQ(serverRow(QStringLiteral("select deleted from docketing where docketing_id = 2")), QJsonArray{"y"});
    // One of the three live filings has left the list without a new search.
    EXPECT_EQ(window->Rows().size(), 2);
    QTest::mouseClick(window->cbx_deleted_too, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    select(2);
    EXPECT_FALSE(window->b_modify->isEnabled()) << "a deleted filing is not changed";
    dialogs.answers = {mrYes};
    // The same button restores a filing that is already deleted, again after a question.
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    // A restored filing has null in the column, not another letter. The coalesce turns that null
    // into a dash so that it can be compared.
    EXPECT_EQ(serverRow(QStringLiteral("select coalesce(deleted, '-') from docketing where docketing_id = 2")),
              QJsonArray{"-"});

    select(2);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    ASSERT_TRUE(window->ModifyMode());
    // Entering modify mode takes the lock on the server, and it is held for as long as the edit
    // lasts. The same count must be 0 after the save.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'DOCKETING'")),
              QJsonArray{1});
    EXPECT_FALSE(window->de_date->isEnabled()) << "the filing date stays";
    window->m_subject->setFocus();
    // Typing goes in at the cursor, so it is moved to the end first; the addition then follows the
    // old subject, as the stored text below expects.
    window->m_subject->moveCursor(QTextCursor::End);
    typeText(window->m_subject, QStringLiteral(" (lezárva)"));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_FALSE(window->ModifyMode()) << dialogs.texts.join(u'|').toStdString();
    // The serial is read along with the subject to show that changing a filing leaves its number
    // at 13.
    EXPECT_EQ(serverRow(QStringLiteral("select subject, filing_serial from docketing where docketing_id = 2")),
              (QJsonArray{"Kovács János garanciális igénye (lezárva)", 13}));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'DOCKETING'")),
              QJsonArray{0});
}

TEST_F(Docketing, OpenedOnAFilingToShowItIsReadOnly)
{
    // Filing 3 is opened with all three switches off and mode 2, so the window starts on the data
    // page and not on the search.
    window->Prepare(3, QString(), false, false, false, 2);
    EXPECT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::DataPage));
    EXPECT_EQ(window->m_subject->toPlainText(), QStringLiteral("Ajánlat a flotta bővítésére"));
    EXPECT_TRUE(window->rb_outgoing->isChecked());
    EXPECT_EQ(window->ce_partner->text(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_FALSE(window->pnl_data->isEnabled());
    EXPECT_FALSE(window->b_save->isEnabled());
    EXPECT_FALSE(window->b_modify_data->isEnabled());
    ASSERT_NE(window->gb_attachment, nullptr);
    EXPECT_FALSE(window->gb_attachment->isHidden());
    // The user does not move to the search page of a dialog.
    window->pc_docketing->setCurrentIndex(Tdocketing_frm::SearchPage);
    EXPECT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::DataPage));
}

TEST_F(Docketing, ADocumentsDocketingPageOpensItsFilingHere)
{
    // Connects the neighbour services to this window; without it ShowDocketing would not lead
    // here. The hook is global and TearDown does not empty it, so the case does so at its end.
    RegisterDocketingOpeners();
    QString subject;
    // Starts as true so that the false expected at the end can only come from the handler having
    // read the window.
    bool editable = true;
    // The handler copies what it needs before it closes the window, because the checks run after
    // ShowDocketing has returned and the dialog is no longer there to ask.
    OnModalWindow<Tdocketing_frm> shown([&](Tdocketing_frm *w) {
        subject = w->m_subject->toPlainText();
        editable = w->pnl_data->isEnabled();
        w->reject();
    });
    TDocketingRequest request;
    request.docketingId = 3;
    request.mode = 2;
    // The call blocks until the dialog closes. The handler rejects it, so the answer is false.
    EXPECT_FALSE(TNeighbourServices::ShowDocketing(request)) << "nothing saved";
    EXPECT_TRUE(shown.answered());
    EXPECT_EQ(subject, QStringLiteral("Ajánlat a flotta bővítésére"));
    EXPECT_FALSE(editable);
    TNeighbourServices::DocketingHook() = nullptr;
}

TEST_F(Docketing, ASavedCriteriaSetComesBackAndTheDefaultOneIsAppliedAtOpening)
{
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(window->cbx_incoming, Qt::LeftButton);
    typeText(window->e_subject_crit, QStringLiteral("flotta"));
    QTest::mouseClick(window->cbx_invoiced, Qt::LeftButton); // from either to with an invoice,
    QTest::mouseClick(window->cbx_invoiced, Qt::LeftButton); // then to without one
    // Guards the two clicks above: a box with three states passes through "checked" before it
    // reaches "unchecked", and the rest of the case needs the last state to be the one saved.
    ASSERT_EQ(window->cbx_invoiced->checkState(), Qt::Unchecked);
    EXPECT_FALSE(window->b_crit_save->isEnabled()) << "a set is saved for a searched list";
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    EXPECT_EQ(subjects(), QStringList{QStringLiteral("Flotta keretszerződés 2026")});
    // The set keeps the list's layout too: "Tárgy" moved to the front.
    window->tv->horizontalHeader()->moveSection(8, 0);
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Bejövő flotta"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_crit_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());

    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    // The exact reverse of the earlier move. With the criteria cleared and the first column back
    // in front, whatever is found after loading must have come from the saved set.
    window->tv->horizontalHeader()->moveSection(0, 8);
    ASSERT_EQ(window->tv->horizontalHeader()->logicalIndex(0), 0);
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_crit_load, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_TRUE(window->cbx_incoming->isChecked());
    EXPECT_EQ(window->e_subject_crit->text(), QStringLiteral("flotta"));
    EXPECT_EQ(window->cbx_invoiced->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->tv->horizontalHeader()->logicalIndex(0), 8) << "the saved column order";
    // Loading fills in the criteria and the layout but does not search, so the search is still
    // pending and has to be started by hand.
    EXPECT_TRUE(window->SearchPending());
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    EXPECT_EQ(subjects(), QStringList{QStringLiteral("Flotta keretszerződés 2026")});

    // Marked as the user's default, the set fills a window opened afterwards.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_guid, ssc_form_id, ssc_user) select ssc_id, 108, 1 "
                             "from saved_search_crit where ssc_form_id = 108 and ssc_field_id is null"));
    // A second window, opened after the default was stored. No search button is pressed here, so
    // the row found below shows that Prepare both applied the default set and ran its search.
    Tdocketing_frm other;
    other.Prepare(0, QString(), true, true, true, 0);
    EXPECT_EQ(other.e_subject_crit->text(), QStringLiteral("flotta"));
    QStringList listed;
    for (const QVariantMap &row : other.Rows())
        listed << row.value(QStringLiteral("SUBJECT")).toString();
    EXPECT_EQ(listed, QStringList{QStringLiteral("Flotta keretszerződés 2026")});
}

// Where filings are approved: the demo's fleet offer (3) awaits Fekete Gábor's approval;
// here the administrator is made the approver of Kovács János's claim (2), and the
// framework agreement (1) has no approver.
TEST_F(Docketing, ApprovalsAreCountedByOutcomeAndAnApprovedFilingIsKeptFromOthers)
{
    // The window from SetUp was opened before this change, and there the approval button is
    // hidden. The case therefore opens a window of its own and works with that one throughout.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_docketing_accepting'"));
    serverSql(QStringLiteral("update docketing set usr_to_accept = 1 where docketing_id = 2"));
    Tdocketing_frm w;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.ApprovalUsed());
    EXPECT_FALSE(w.b_other->isHidden());
    w.Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(w.b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.Rows().size(), 3);
    w.tv->selectAll();
    // The first answer is for the question, the second closes the message with the result; that
    // message is the text at index 1.
    dialogs.answers = {mrYes, mrOk};
    w.mi_accept->trigger();
    ASSERT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join(u'|').toStdString();
    // Each of the three selected filings falls under a different outcome: 2 is approved, 1 has no
    // approver, and 3 belongs to another approver. A filing that cannot be approved does not stop
    // the others.
    EXPECT_EQ(dialogs.texts.at(1), QStringLiteral("1 rekordon/rekordokon sikeressen meg lett változva a álapot.\n\r"
                                                  "1 rekordon/rekordokon nincsen jóváhagyó megadva.\n\r"
                                                  "1 rekordon/rekordokon nem Ön a jóváhagyó vagy a jóvahagyó felettese."));
    EXPECT_EQ(serverRow(QStringLiteral("select accepted_flg, accepted_usr from docketing where docketing_id = 2")),
              (QJsonArray{"y", 1}));
    // Only the ones not approved yet.
    QTest::mouseClick(w.cbx_not_accepted, Qt::LeftButton);
    // The box has three states, so the case makes sure that a single click after clearing has
    // reached the checked one.
    ASSERT_EQ(w.cbx_not_accepted->checkState(), Qt::Checked);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    QList<int> ids;
    for (const QVariantMap &row : w.Rows())
        ids << row.value(QStringLiteral("ID")).toInt();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 3}));

    // Approved by somebody else, a filing is not changed.
    serverSql(QStringLiteral("update docketing set accepted_flg = 'y', accepted_usr = 11 where docketing_id = 3"));
    QTest::mouseClick(w.b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // All rows were selected for the approval. The modify button needs filing 3 as the current
    // one, so the old selection is dropped first.
    w.tv->clearSelection();
    // The fixture's select() clicks in the fixture's window, so for this one the row is looked up
    // and clicked here.
    for (int r = 0; r < w.Rows().size(); ++r)
        if (w.Rows().at(r).value(QStringLiteral("ID")).toInt() == 3)
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {}, w.tv->visualItemRect(w.tv->item(r, 0)).center());
    dialogs.texts.clear();
    QTest::mouseClick(w.b_modify, Qt::LeftButton);
    EXPECT_FALSE(w.ModifyMode());
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("Ezt a rekordot a Fekete Gábor jóváhagyta és máski márt nem módosíthatya !")});
    // A filing waiting for its approval gets no invoice.
    serverSql(QStringLiteral("update docketing set accepted_flg = null, accepted_usr = null, inv_id = null where "
                             "docketing_id = 3"));
    // The rows on display were read before the update above; the refresh brings in the removed
    // approval and invoice.
    w.RefreshData();
    for (int r = 0; r < w.Rows().size(); ++r)
        if (w.Rows().at(r).value(QStringLiteral("ID")).toInt() == 3)
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {}, w.tv->visualItemRect(w.tv->item(r, 0)).center());
    dialogs.texts.clear();
    QTest::mouseClick(w.b_invoice, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("This item is not accepted !")});
    // Withdrawing one's own approval.
    dialogs.texts.clear();
    for (int r = 0; r < w.Rows().size(); ++r)
        if (w.Rows().at(r).value(QStringLiteral("ID")).toInt() == 2)
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {}, w.tv->visualItemRect(w.tv->item(r, 0)).center());
    dialogs.answers = {mrYes, mrOk};
    w.mi_accept_del->trigger();
    // Withdrawing puts the column back to null, as it was before the approval, and the dash stands
    // for that null.
    EXPECT_EQ(serverRow(QStringLiteral("select coalesce(accepted_flg, '-') from docketing where docketing_id = 2")),
              QJsonArray{"-"});
}

TEST_F(Docketing, AnApprovalHoldsEachFilingAndLeavesOneAnotherUserHasOpen)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_docketing_accepting'"));
    serverSql(QStringLiteral("update docketing set usr_to_accept = 1 where docketing_id in (1, 2)"));
    // One parameter list serves both the lock and the unlock call, so the release at the end names
    // exactly the record that was taken.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("DOCKETING")},
                                      {QStringLiteral("record_id"), QStringLiteral("2")},
                                      {QStringLiteral("info"), QStringLiteral("Iktatás")}}};
    // A second client with its own login. The window works as admin, so a lock held by this user
    // counts as somebody else's.
    qiro::test::RpcTestClient kissa(s_server->port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)).isEmpty());
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    window->tv->clearSelection();
    // In this mode a click adds its row to the selection or takes it out again, so two calls of
    // select() leave both filings selected. The selection is cleared first so that no row gets
    // toggled off by accident.
    window->tv->setSelectionMode(QAbstractItemView::MultiSelection);
    select(1);
    select(2);
    dialogs.answers = {mrYes, mrOk};
    window->mi_accept->trigger();
    ASSERT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join(u'|').toStdString();
    // Both filings have the administrator as approver, so the lock is the only difference between
    // them: 1 is approved, and 2 is counted as being edited by another user.
    EXPECT_EQ(dialogs.texts.at(1),
              QStringLiteral("1 rekordon/rekordokon sikeressen meg lett változva a álapot.\n\r"
                             "1 rekordot/rekordokat más felhasználó szerkeszti, ezeken nem változott az állapot."));
    // The inner select orders the rows before they are joined into one text, so both filings can
    // be checked with a single comparison.
    EXPECT_EQ(serverRow(QStringLiteral("select group_concat(docketing_id || '=' || coalesce(accepted_flg, '-')) from "
                                       "(select * from docketing where docketing_id in (1, 2) order by docketing_id)")),
              QJsonArray{"1=y,2=-"});
    // The approval held filing 1 only for its call; kissa still holds filing 2.
    EXPECT_EQ(serverRow(QStringLiteral("select group_concat(record_id || ':' || username) from lock_table where "
                                       "table_name = 'DOCKETING'")),
              QJsonArray{"2:kissa"});
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)).isEmpty());
}

// A save from a window whose lock ended behind its back is refused: the message says so
// and the edit stays open with what was typed.
TEST_F(Docketing, AStaleWindowsSaveIsRefusedAndTheEditStays)
{
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    select(2);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    ASSERT_TRUE(window->ModifyMode());
    window->m_subject->setFocus();
    window->m_subject->moveCursor(QTextCursor::End);
    typeText(window->m_subject, QStringLiteral(" (elavult)"));
    // Kept from the window itself before the save, so the later comparison shows that the refusal
    // changed nothing in the field.
    const QString typed = window->m_subject->toPlainText();
    // The window is not told that its lock is gone and still believes it is editing; only the
    // server can notice when the save arrives.
    ASSERT_TRUE(qiro::test::EndRecordLockElsewhere(s_server->port(), QStringLiteral("DOCKETING"), QStringLiteral("2")));
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_TRUE(window->ModifyMode());
    EXPECT_TRUE(dialogs.texts.join(u'|').contains(QLatin1String("no longer locked"))) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(window->m_subject->toPlainText(), typed);
    // The stored subject is still the seed's, so nothing of the refused save reached the table.
    EXPECT_EQ(serverRow(QStringLiteral("select subject from docketing where docketing_id = 2")),
              QJsonArray{"Kovács János garanciális igénye"});
    // Closing gives nothing back that another user holds and leaves no lock of its own.
    window->close();
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'DOCKETING'")),
              QJsonArray{0});
}

TEST_F(Docketing, AFilingsInvoiceOpensInTheWindowOfItsDirection)
{
    QList<int> opened;
    // Takes the place of the real invoice window: it notes the first argument and reports success.
    // The lambda refers to a local list, so the opener is unregistered before the case ends.
    TModuleOpeners::Register(QStringLiteral("ShowSellForm"), [&opened](QWidget *, const QVariantList &args) {
        opened << args.value(0).toInt();
        return true;
    });
    window->Prepare(0, QString(), true, true, true, 0);
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    select(3); // outgoing, with invoice 2
    QTest::mouseClick(window->b_invoice, Qt::LeftButton);
    TModuleOpeners::Unregister(QStringLiteral("ShowSellForm"));
    // An outgoing filing leads to the selling side, and the invoice it is opened with is 2.
    // Comparing the whole list also proves that the opener was called exactly once.
    EXPECT_EQ(opened, QList<int>{2});
}
