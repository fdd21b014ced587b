// The recall campaigns register against the reference server offscreen: heads typed in
// the edit panel (refused for equal dates or a taken code, restored by Modify), items
// typed (refused for VIN length, order and an overlapping range) and pasted then saved
// (an overlapping pasted row keeps its mark), and the buttons without the right.
// Every case uses campaign codes of its own ("T47…"), so the demo campaigns never count.

#include "controls/requiredfield.h"
#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "serviceadmin/warranty/callbackcodes.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <functional>

using choosertest::OnModal;

namespace {

// Each case drives the register's own window and then reads the tables back with SQL, so a list
// that looks right but was never written still fails. The cases share one pattern: seedHead()
// before run(), clicks and checks inside the callback, items() for the stored ranges.
class CallbackCampaigns : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes before the login. The admin login gives the cases the buttons they
        // click; the last case narrows the rights afterwards.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The register opened from its menu entry's routine, driven by the test, then closed.
    void run(const std::function<void(Tcallback_codes_frm *)> &drive)
    {
        // The checks of a case live in a callback, so if the window never opened none of them
        // would run and the case would pass empty. This flag turns that into a failure.
        bool reached = false;
        // The handler has to exist before ShowCallbackCampaigns() is called, because the modal
        // window is driven from inside that call and it is the reject() at the end of the handler
        // that closes it.
        OnModal<Tcallback_codes_frm> answer([&](Tcallback_codes_frm *w) {
            reached = true;
            EXPECT_TRUE(qiro::test::showAndActivate(w));
            // Only this test's campaigns are listed.
            QTest::keyClicks(w->e_code, QStringLiteral("T47"));
            // The typed filter stays in the field, so a case that presses Search again still gets
            // only its own campaigns.
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            drive(w);
            // An ASSERT that fails in drive leaves only that lambda, so this line is still reached
            // and the window does not stay open.
            w->reject();
        });
        ShowCallbackCampaigns();
        // A failure here returns from run() alone; statements after the run() call in the case
        // still execute.
        ASSERT_TRUE(reached);
    }

    // Call this before run(), whose search on opening is what brings the seeded head into the
    // list.
    void seedHead(const QString &code, const QString &name)
    {
        // The next id is the highest one plus 1; coalesce makes it 1 when the table is empty,
        // where max() alone would give null.
        serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description) values "
                                 "((select coalesce(max(campaign_id), 0) + 1 from callback_campaign_head), '%1', '%2')")
                      .arg(code, name));
    }

    // Gives the stored items of a campaign as one string to compare: "from-to" pairs sorted by
    // first VIN and joined by commas, with "*" after a deleted one, as in "A1-A5*,B1-B9". Deleted
    // rows are kept in on purpose, so that a test can tell marked from removed.
    QString items(const QString &code)
    {
        // A null VIN becomes an empty text, since joining with null would make the whole pair null
        // and group_concat would drop it unnoticed.
        return serverValue(QStringLiteral("select group_concat(coalesce(i.from_vin, '') || '-' || coalesce(i.to_vin, '') "
                                          "|| case when i.deleted = 'y' then '*' else '' end, ',') from (select i.* from "
                                          "callback_campaign_item i join callback_campaign_head h on h.campaign_id = "
                                          "i.campaign_id where h.campaign_code = '%1' order by i.from_vin) i")
                               .arg(code));
    }

    // Expects the head editor to be open already. Both texts are cleared first, because after a
    // refusal the panel still holds the previous attempt. An invalid QDate stands for an empty
    // date field. Ok is pressed without judging the outcome; the caller checks whether the panel
    // closed.
    static void typeHead(Tcallback_codes_frm *w, const QString &code, const QString &name, const QDate &from,
                         const QDate &to)
    {
        w->e_code_edit->clear();
        QTest::keyClicks(w->e_code_edit, code);
        w->e_name_edit->clear();
        QTest::keyClicks(w->e_name_edit, name);
        w->d_valid_from->SetDate(from.isValid() ? qiro::ToDateTime(from) : NoDate);
        w->d_valid_to->SetDate(to.isValid() ? qiro::ToDateTime(to) : NoDate);
        QTest::mouseClick(w->b_head_ok, Qt::LeftButton);
    }

    // Needs the item grid to be the active side, otherwise the New button would open the head
    // editor. With an empty "to" the copied first VIN is left as the last one.
    static void typeItem(Tcallback_codes_frm *w, const QString &from, const QString &to)
    {
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(w->pnl_item_edit->isVisible());
        QTest::keyClicks(w->e_from_vin, from);
        // Leaving the first VIN copies it into the empty last one; a given last VIN replaces it.
        w->e_to_vin->setFocus();
        // Compared with the field's own text and not with "from", so the check also holds for a
        // VIN typed in lower case.
        EXPECT_EQ(w->e_to_vin->text(), w->e_from_vin->text());
        if (!to.isEmpty()) {
            // The copy is selected so that typing replaces it instead of being added to it.
            w->e_to_vin->selectAll();
            QTest::keyClicks(w->e_to_vin, to);
        }
        QTest::mouseClick(w->b_item_ok, Qt::LeftButton);
    }

    // Looks for a part of the newest message only, and is false when none was shown. The text is
    // read as UTF-8 because of the accented letters.
    bool lastMessageIs(const char *text)
    {
        const QStringList shown = dialogs.messages();
        return !shown.isEmpty() && shown.last().contains(QString::fromUtf8(text));
    }
};

TEST_F(CallbackCampaigns, HeadsAreRefusedForEqualDatesOrATakenCodeAndDeletedThenRestored)
{
    seedHead(QStringLiteral("T47-OLD"), QStringLiteral("Régi kampány"));
    run([&](Tcallback_codes_frm *w) {
        ASSERT_EQ(w->tv_head->RowCount(), 1);
        w->tv_head->setFocus();
        // The New, Modify and Delete buttons serve both grids; the focused grid decides whether
        // they act on a head or on an item.
        ASSERT_TRUE(w->HeadActive());
        const QDate day(2026, 5, 1);

        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->pnl_head_edit->isVisible());
        EXPECT_FALSE(w->pnl_item->isEnabled());
        typeHead(w, QStringLiteral("T47-NEW"), QStringLiteral("Legzsak csere"), day, day);
        EXPECT_TRUE(lastMessageIs("Az érvényesség vége legyen későbbi")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->pnl_head_edit->isVisible());
        // The refusal has to come before anything is written, not only show a message.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from callback_campaign_head where campaign_code = "
                                             "'T47-NEW'")),
                  QStringLiteral("0"));

        // Only a start date is enough.
        typeHead(w, QStringLiteral("T47-NEW"), QStringLiteral("Legzsak csere"), day, QDate());
        EXPECT_FALSE(w->pnl_head_edit->isVisible());
        // Cuts the stored value to its date part and shows a null end as "-", so an open-ended
        // campaign reads "2026-05-01|-".
        EXPECT_EQ(serverValue(QStringLiteral("select substr(valid_from, 1, 10) || '|' || coalesce(valid_to, '-') from "
                                             "callback_campaign_head where campaign_code = 'T47-NEW'")),
                  QStringLiteral("2026-05-01|-"));
        EXPECT_EQ(w->tv_head->RowCount(), 2);
        EXPECT_EQ(w->CurrentCode(), QStringLiteral("T47-NEW"));

        // A code that is taken is refused with the dates right.
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        // Counting the messages proves that this attempt raised exactly one, which an older
        // message in the list could not do.
        const int before = dialogs.messages().size();
        typeHead(w, QStringLiteral("T47-OLD"), QStringLiteral("Masik csere"), day, day.addDays(30));
        EXPECT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_TRUE(w->pnl_head_edit->isVisible());
        // The unchanged name shows that the refused entry did not overwrite the campaign that owns
        // the code.
        EXPECT_EQ(serverValue(QStringLiteral("select description from callback_campaign_head where campaign_code = "
                                             "'T47-OLD'")),
                  QStringLiteral("Régi kampány"));
        QTest::mouseClick(w->b_head_cancel, Qt::LeftButton);
        EXPECT_FALSE(w->pnl_head_edit->isVisible());

        // Delete the current head: it leaves the list, and "Töröltek is" shows it again.
        w->tv_head->SetFocusedRowIndex(1);
        // Delete acts on the focused row, so the case stops here if row 1 is not the seeded
        // campaign.
        ASSERT_EQ(w->CurrentCode(), QStringLiteral("T47-OLD"));
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Deleting only marks the head; its row stays in the table, which is what makes restoring
        // possible.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from callback_campaign_head where campaign_code = "
                                             "'T47-OLD'")),
                  QStringLiteral("y"));
        EXPECT_EQ(w->tv_head->RowCount(), 1);
        QTest::mouseClick(w->chk_deleted, Qt::LeftButton);
        // The list is filled again by Search, so the ticked box is followed by a click on it.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(w->tv_head->RowCount(), 2);
        w->tv_head->SetFocusedRowIndex(1);
        EXPECT_EQ(w->b_del_rec->text(), QStringLiteral("Visszaállít"));
        // Modifying the deleted campaign and pressing Ok restores it.
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_EQ(w->e_code_edit->text(), QStringLiteral("T47-OLD"));
        QTest::mouseClick(w->b_head_ok, Qt::LeftButton);
        // Restoring sets the mark back to null; coalesce turns that into "none", which tells it
        // apart from any other stored letter.
        EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, 'none') from callback_campaign_head where "
                                             "campaign_code = 'T47-OLD'")),
                  QStringLiteral("none"));
    });
}

// The head editor marks its code and name as required while they are empty; Ok names the
// first empty one and goes to it.
TEST_F(CallbackCampaigns, TheHeadEditorMarksItsRequiredCodeAndName)
{
    const QColor empty = qiro::ColorFromBGR(0xB0B0FF);
    run([&](Tcallback_codes_frm *w) {
        w->tv_head->setFocus();
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->pnl_head_edit->isVisible());
        EXPECT_EQ(w->e_code_edit->palette().color(QPalette::Base), empty);
        EXPECT_EQ(w->e_name_edit->palette().color(QPalette::Base), empty);
        QTest::keyClicks(w->e_code_edit, QStringLiteral("T47-REQ"));
        // The mark goes as soon as the field has text, without waiting for Ok.
        EXPECT_NE(w->e_code_edit->palette().color(QPalette::Base), empty);
        QTest::mouseClick(w->b_head_ok, Qt::LeftButton);
        EXPECT_TRUE(w->pnl_head_edit->isVisible());
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // The code is filled by now, so the first empty required field is the name, and the
        // message must carry its caption.
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Megnevezés")))
            << dialogs.messages().last().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->e_name_edit);
        QTest::mouseClick(w->b_head_cancel, Qt::LeftButton);
    });
}

// The cases build on each other: an accepted range stays stored and is what later ones are checked
// against, so their order matters.
TEST_F(CallbackCampaigns, TypedItemsAreCheckedForLengthOrderAndOverlap)
{
    seedHead(QStringLiteral("T47-VIN"), QStringLiteral("Kormánymű ellenőrzés"));
    run([&](Tcallback_codes_frm *w) {
        ASSERT_EQ(w->tv_head->RowCount(), 1);
        ASSERT_EQ(w->CurrentCode(), QStringLiteral("T47-VIN"));
        w->tv_item->setFocus();
        ASSERT_FALSE(w->HeadActive());
        struct Case
        {
            const char *from, *to, *message; // message: null when the item is accepted
        };
        // The second case sets 17 characters against 16. The fourth, 150 to 250, shares 150 to 199
        // with the first range and is refused, while the fifth starts at 200, right after its end,
        // and is accepted: both ends belong to a range.
        const Case cases[] = {
            {"TMAJ381ABNJ000100", "TMAJ381ABNJ000199", nullptr},
            {"TMAJ381ABNJ000300", "TMAJ381ABNJ00039", "hossza eltér"},
            {"TMAJ381ABNJ000399", "TMAJ381ABNJ000300", "nagyobb a záró"},
            {"TMAJ381ABNJ000150", "TMAJ381ABNJ000250", "átfedésben"},
            {"TMAJ381ABNJ000200", "TMAJ381ABNJ000250", nullptr},
        };
        for (const Case &c : cases) {
            const int before = dialogs.messages().size();
            typeItem(w, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
            if (c.message) {
                EXPECT_TRUE(lastMessageIs(c.message)) << c.from << " " << dialogs.messages().join(u'|').toStdString();
                EXPECT_TRUE(w->pnl_item_edit->isVisible()) << c.from;
                // A refused item leaves the panel open with its text, so it is closed before the
                // next case presses New.
                QTest::mouseClick(w->b_item_cancel, Qt::LeftButton);
            } else {
                EXPECT_EQ(dialogs.messages().size(), before) << c.from;
                EXPECT_FALSE(w->pnl_item_edit->isVisible()) << c.from;
            }
        }
        EXPECT_EQ(items(QStringLiteral("T47-VIN")),
                  QStringLiteral("TMAJ381ABNJ000100-TMAJ381ABNJ000199,TMAJ381ABNJ000200-TMAJ381ABNJ000250"));
        EXPECT_EQ(w->tv_item->RowCount(), 2);
        // Typed in lower case, kept in upper case; a single VIN is its own range.
        typeItem(w, QStringLiteral("tmaj381abnj000777"), QString());
        // Section 2 onwards is the third pair; the 777 item sorts after the two ranges stored
        // above.
        EXPECT_EQ(items(QStringLiteral("T47-VIN")).section(u',', 2),
                  QStringLiteral("TMAJ381ABNJ000777-TMAJ381ABNJ000777"));
        EXPECT_EQ(w->tv_item->RowCount(), 3);

        // Deleting an item hides it and marks it on the server.
        w->tv_item->setFocus();
        // Row 0 is the range starting at 100, the one expected to carry the "*" below.
        w->tv_item->SetFocusedRowIndex(0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(w->tv_item->RowCount(), 2);
        EXPECT_TRUE(items(QStringLiteral("T47-VIN")).startsWith(QStringLiteral("TMAJ381ABNJ000100-TMAJ381ABNJ000199*")));
    });
}

TEST_F(CallbackCampaigns, PastedRowsAreSavedExceptAnOverlappingOne)
{
    seedHead(QStringLiteral("T47-PASTE"), QStringLiteral("Üzemanyagszivattyú"));
    run([&](Tcallback_codes_frm *w) {
        ASSERT_EQ(w->CurrentCode(), QStringLiteral("T47-PASTE"));
        EXPECT_FALSE(w->b_save->isEnabled());
        // Tabs part the columns and line ends the rows. Row two, 40 to 90, overlaps row one, 1 to
        // 50, within the same paste, so the check must also cover rows saved a moment earlier. Row
        // three has no last VIN and is stored as a range of one.
        w->tv_item->PasteText(QStringLiteral("VF1AA000001\tVF1AA000050\r\nVF1AA000040\tVF1AA000090\r\nVF1BB000007\t\r\n"));
        ASSERT_EQ(w->tv_item->RowCount(), 3);
        EXPECT_TRUE(w->b_save->isEnabled());
        EXPECT_TRUE(items(QStringLiteral("T47-PASTE")).isEmpty()) << "nothing written before Save";
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Save goes grey even though one row was refused and remains in the list.
        EXPECT_FALSE(w->b_save->isEnabled());
        EXPECT_EQ(items(QStringLiteral("T47-PASTE")),
                  QStringLiteral("VF1AA000001-VF1AA000050,VF1BB000007-VF1BB000007"));
        // The overlapping row is still listed, unsaved.
        TZMemTable *mem = w->q_mem();
        // A row that was never stored has no item id, which reads as 0 here; exactly one such row
        // must be left.
        int unsaved = 0;
        for (int i = 0; i < mem->RecordCount(); ++i)
            if (mem->ValueAt(i, mem->FindField(QStringLiteral("CAMPAIGN_ITEM_ID"))).toInt() == 0) {
                ++unsaved;
                EXPECT_EQ(mem->ValueAt(i, mem->FindField(QStringLiteral("FROM_VIN"))).toString(),
                          QStringLiteral("VF1AA000040"));
            }
        EXPECT_EQ(unsaved, 1);
    });
}

TEST_F(CallbackCampaigns, WithoutTheRightOnlySearchAndCloseWork)
{
    seedHead(QStringLiteral("T47-RO"), QStringLiteral("Csak olvasható"));
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) select "
                             "(select max(item_id) + 1 from callback_campaign_item), campaign_id, 'AAA1', 'AAA9' from "
                             "callback_campaign_head where campaign_code = 'T47-RO'"));
    const QString before = UserRights();
    // The rights are narrowed before the window opens, and the guard puts them back on every way
    // out, a failed ASSERT included.
    SetUserRights(QStringLiteral("service_params_view"));
    const auto restore = qScopeGuard([&] { SetUserRights(before); });
    run([&](Tcallback_codes_frm *w) {
        ASSERT_EQ(w->tv_head->RowCount(), 1);
        EXPECT_EQ(w->tv_item->RowCount(), 1);
        // The buttons are clicked although disabled, to show that no editor opens and no message
        // appears.
        for (TZButton *b : {w->B_new_rec, w->b_mod_rec, w->b_del_rec, w->b_save, w->b_log}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
        EXPECT_FALSE(w->pnl_head_edit->isVisible());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // A name with an apostrophe is searched for, not run.
        QTest::keyClicks(w->e_name, QStringLiteral("o'"));
        EXPECT_TRUE(w->btn_search->isEnabled());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The seeded name does not contain the typed text, so an empty list without a message
        // means that the search ran and found nothing.
        EXPECT_EQ(w->tv_head->RowCount(), 0);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    });
    // The pair has no "*", so the click on Delete did not mark the item.
    EXPECT_EQ(items(QStringLiteral("T47-RO")), QStringLiteral("AAA1-AAA9"));
}

} // namespace
