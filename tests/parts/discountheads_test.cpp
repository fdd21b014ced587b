// Discount groups against the reference server offscreen: a new group written with its
// name, memo and dates (a cleared date not sent at all), the dialog's refusals (empty
// description, another group's description or code in any letter case) while the own
// description is accepted, a reserved code locked, delete and undelete through
// "&Törölttek is", and a user without the discount rights kept out.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/master/discounts/discountheadedit.h"
#include "parts/master/discounts/discountheads.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using choosertest::OnModal;

namespace {

// The named inputs of each call of a procedure that reached the server.
QList<QMap<QString, QJsonValue>> procCalls(const QList<choosertest::Sent> &sent, const QString &procedure)
{
    // Keys are lowered, so an input sent as PCODE is found under "pcode". An input that was not
    // sent has no key at all, which lets a test use contains() to tell a left-out date from one
    // sent without a value.
    QList<QMap<QString, QJsonValue>> out;
    for (const choosertest::Sent &r : sent) {
        // The RPC method must match exactly, while the procedure name matches in any letter case.
        // The first parameter is the procedure name, the second an array of objects with "name"
        // and "value".
        if (r.method != QLatin1String("db.execute_procedure") ||
            r.params.at(0).toString().compare(procedure, Qt::CaseInsensitive) != 0)
            continue;
        QMap<QString, QJsonValue> call;
        for (const QJsonValue &p : r.params.at(1).toArray())
            call.insert(p.toObject().value(QStringLiteral("name")).toString().toLower(),
                        p.toObject().value(QStringLiteral("value")));
        // A matching call is added even when it carried no inputs, so the size of the result is
        // the number of calls made.
        out << call;
    }
    return out;
}

// Seeds two groups that the tests share: 97001 (T97A) with both dates and a memo, 97002 (T97B)
// with neither. Tests that need a taken name or code use the one to collide with the other.
class DiscountHeadTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into discount_head (discount_head_id, code, valid_from, valid_to) values "
                                 "(97001, 'T97A', '2026-01-01', '2026-12-31'), (97002, 'T97B', null, null)"));
        // The texts of a group live in params_name, keyed by table name, language and record id,
        // not in discount_head. This insert names no columns, so its values depend on the column
        // order of that table.
        serverSql(QStringLiteral("insert into params_name values ('DISCOUNT_HEAD', 1, 97001, null, 'Teszt97 "
                                 "nyári akció', 'régi memo'), ('DISCOUNT_HEAD', 1, 97002, null, 'Teszt97 őszi "
                                 "akció', null)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Reads one field of the rows the grid holds at the moment of the call, so it has to be called
    // again after each change of the list or its filter.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails. The
    // calling test runs on, with the failure recorded.
    static void focusCode(Tdiscount_head_frm *w, const QString &code)
    {
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("CODE"), code, 0));
    }
};

// Two modal windows are nested here: the Insert key in the list opens the edit dialog, the dialog
// handler fills and accepts it, and only then does the list handler go on to read the new id and
// codes.
TEST_F(DiscountHeadTest, ANewGroupIsWrittenWithItsTextsAndOnlyTheGivenDates)
{
    // The handlers capture these locals by reference, so they are declared before the handlers and
    // are checked after the modal call has returned.
    int current = 0;
    QStringList codes;
    OnModal<TEditDiscountHeadDlg> dialog([&](TEditDiscountHeadDlg *d) {
        qiro::test::typeText(d->e_code, QStringLiteral("T97N"));
        qiro::test::typeText(d->e_description, QStringLiteral("Teszt97 téli akció"));
        d->m_memo->setPlainText(QStringLiteral("csak téli gumikra"));
        // Only the start date is set. The end date is left alone, which is the case where
        // pvalid_to must be missing from the call.
        d->de_valid_from->SetDate(qiro::ToDateTime(QDate(2026, 11, 1)));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    OnModal<Tdiscount_head_frm> user([&](Tdiscount_head_frm *w) {
        // Drops the requests recorded so far, so that the takeSent() after the window closes
        // covers only what the Insert key led to.
        takeSent();
        QTest::keyClick(w->tv_list, Qt::Key_Insert);
        current = w->CurrentId();
        codes = column(w->tv_list, "CODE");
        w->reject();
    });
    ShowDiscountHeads();
    ASSERT_TRUE(user.answered());
    ASSERT_TRUE(dialog.answered());
    const auto calls = procCalls(takeSent(), QStringLiteral("INSERT_DISCOUNT_HEAD"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].contains(QStringLiteral("pvalid_from")));
    EXPECT_FALSE(calls[0].contains(QStringLiteral("pvalid_to")));
    EXPECT_TRUE(calls[0].value(QStringLiteral("pid")).toString().isEmpty());
    // The list must stand on the new row afterwards. An id above 97002, the highest seeded one,
    // rules out both the initial 0 and a focus left on a seeded group.
    EXPECT_GT(current, 97002);
    EXPECT_TRUE(codes.contains(QStringLiteral("T97N")));
    // A null operand would make the whole concatenation null, so the dates go through coalesce.
    // The missing end date shows as "-" between the start date and the description.
    EXPECT_EQ(serverValue(QStringLiteral("select h.code || '|' || coalesce(h.valid_from, '-') || '|' || "
                                         "coalesce(h.valid_to, '-') || '|' || n.description || '|' || n.memo from "
                                         "discount_head h, params_name n where n.table_id = 'DISCOUNT_HEAD' and "
                                         "n.record_id = h.discount_head_id and n.lang_id = 1 and "
                                         "h.discount_head_id = %1")
                              .arg(current)),
              QStringLiteral("T97N|2026-11-01|-|Teszt97 téli akció|csak téli gumikra"));
}

TEST_F(DiscountHeadTest, TheDialogRefusesMissingAndTakenNamesAndCodesButNotItsOwn)
{
    // Each row is typed over group 97001. The second takes the description of 97002 with a
    // different case of the accented letter too, the third its code in lower case, and the fourth
    // a code that this fixture does not seed. The last repeats the group's own values and must
    // pass.
    struct Case
    {
        const char *code, *description, *message; // message null: written
    } cases[] = {
        {"T97A", "   ", "Description required!"},
        {"T97A", "teszt97 ŐSZI akció", "Duplicated description!"},
        {"t97b", "Teszt97 nyári akció", "Ismétlődő kód!"},
        {"general", "Teszt97 nyári akció", "Ismétlődő kód!"},
        {"T97A", "Teszt97 nyári akció", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        // Messages pile up over the loop and two rows expect the same text. Counting from this
        // mark keeps the fourth row from also finding the message of the third.
        const qsizetype seen = dialogs.messages().size();
        bool stayedOpen = false;
        OnModal<TEditDiscountHeadDlg> dialog([&](TEditDiscountHeadDlg *d) {
            d->e_code->setText(QString::fromUtf8(c.code));
            d->e_description->setText(QString::fromUtf8(c.description));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            // A refusal leaves the dialog open. It then has to be rejected here, or
            // EditDiscountHead would never return.
            stayedOpen = d->isVisible();
            if (stayedOpen)
                d->reject();
        });
        // The values are built anew for each row and carry no dates, although 97001 has both on
        // the server.
        TDiscountHeadValues v;
        v.id = 97001;
        v.langId = 1;
        v.mode = 1;
        v.code = QStringLiteral("T97A");
        v.description = QStringLiteral("Teszt97 nyári akció");
        int id = 0;
        takeSent();
        const bool wrote = EditDiscountHead(v, id);
        ASSERT_TRUE(dialog.answered());
        const auto calls = procCalls(takeSent(), QStringLiteral("UPDATE_DISCOUNT_HEAD"));
        // A refused row must stop before the server: no UPDATE_DISCOUNT_HEAD call goes out and the
        // message appears exactly once.
        if (c.message) {
            EXPECT_FALSE(wrote);
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(dialogs.messages().mid(seen).filter(QString::fromUtf8(c.message)).size(), 1);
        } else {
            EXPECT_TRUE(wrote);
            EXPECT_EQ(id, 97001);
            ASSERT_EQ(calls.size(), 1);
            // Both dates were cleared: neither is sent, and the server keeps none.
            EXPECT_FALSE(calls[0].contains(QStringLiteral("pvalid_from")));
            EXPECT_FALSE(calls[0].contains(QStringLiteral("pvalid_to")));
            // Each null date becomes one "-", so "--" means that the seeded 2026-01-01 and
            // 2026-12-31 are both gone.
            EXPECT_EQ(serverValue(QStringLiteral("select coalesce(valid_from, '-') || coalesce(valid_to, '-') from "
                                                 "discount_head where discount_head_id = 97001")),
                      QStringLiteral("--"));
        }
    }
}

// Group 1 with the code CONTRACT is not seeded here but expected on the reference server. Its code
// is locked, while its description can still be changed.
TEST_F(DiscountHeadTest, AReservedCodeIsLockedAndTheServerKeepsIt)
{
    bool codeEnabled = true;
    OnModal<TEditDiscountHeadDlg> dialog([&](TEditDiscountHeadDlg *d) {
        // Read inside the handler, because the dialog exists only while the modal call runs.
        codeEnabled = d->e_code->isEnabled();
        d->e_description->setText(QStringLiteral("Szerződéses engedmények"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    TDiscountHeadValues v;
    v.id = 1;
    v.langId = 1;
    v.mode = 1;
    v.code = QStringLiteral("CONTRACT");
    v.description = QStringLiteral("Szerződéses engedmény");
    int id = 0;
    EXPECT_TRUE(EditDiscountHead(v, id));
    ASSERT_TRUE(dialog.answered());
    EXPECT_FALSE(codeEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select h.code || '|' || paramsname('DISCOUNT_HEAD', 1, 1) from "
                                         "discount_head h where discount_head_id = 1")),
              QStringLiteral("CONTRACT|Szerződéses engedmények"));
    // Another writer cannot rename the reserved code either.
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_DISCOUNT_HEAD"),
                                                   {{QStringLiteral("pid"), 1},
                                                    {QStringLiteral("plang"), 1},
                                                    {QStringLiteral("pcode"), QStringLiteral("SAJAT")},
                                                    {QStringLiteral("pdescription"), QStringLiteral("Saját")}}),
                 std::exception);
}

// The delete button serves both directions: its caption and effect follow the deleted state of the
// focused row. Deletion is tried with the Delete key and undeletion with the button.
TEST_F(DiscountHeadTest, DeletedGroupsShowWithTheirFlagAndAreTakenBack)
{
    QStringList liveAfterDelete, allAfterDelete, afterUndelete;
    QString undeleteCaption, deleteCaption;
    bool modifyOnDeleted = true;
    OnModal<Tdiscount_head_frm> user([&](Tdiscount_head_frm *w) {
        focusCode(w, QStringLiteral("T97B"));
        deleteCaption = w->b_delete->text();
        // The answer is queued before the key press, because the question is asked while the key
        // is being handled.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv_list, Qt::Key_Delete);
        liveAfterDelete = column(w->tv_list, "CODE");
        w->cb_deleted->setChecked(true);
        allAfterDelete = column(w->tv_list, "CODE");
        // The filter change altered the rows, so the deleted group is focused again before the
        // button states are read.
        focusCode(w, QStringLiteral("T97B"));
        undeleteCaption = w->b_delete->text();
        modifyOnDeleted = w->b_modify->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        w->cb_deleted->setChecked(false);
        afterUndelete = column(w->tv_list, "CODE");
        w->reject();
    });
    ShowDiscountHeads();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(liveAfterDelete.contains(QStringLiteral("T97B")));
    EXPECT_TRUE(allAfterDelete.contains(QStringLiteral("T97B")));
    EXPECT_NE(undeleteCaption, deleteCaption);
    EXPECT_FALSE(modifyOnDeleted);
    EXPECT_TRUE(afterUndelete.contains(QStringLiteral("T97B")));
    // The reserved group stays out of the list even when deleted groups are shown.
    EXPECT_FALSE(allAfterDelete.contains(QStringLiteral("CONTRACT")));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?")).size(), 1);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")).size(), 1);
    // After undelete the flag is null again, which coalesce turns into "-".
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from discount_head where discount_head_id = "
                                         "97002")),
              QStringLiteral("-"));
}

TEST_F(DiscountHeadTest, AUserWithoutTheDiscountRightsIsKeptOut)
{
    // The rights are removed before the second user logs in, so that session starts without them.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code like 'discounts%'"));
    logout();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool opened = false;
    // This handler is expected not to run. It closes the window if one does open, so that a
    // failure shows up as opened being true and not as a hang.
    OnModal<Tdiscount_head_frm> user([&](Tdiscount_head_frm *w) {
        opened = true;
        w->reject();
    }, 1500);
    ShowDiscountHeads();
    EXPECT_FALSE(opened);
    // Hiding the window is not enough: the same session calling the insert procedure directly must
    // be refused too, and the count below shows that no row was left behind.
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("INSERT_DISCOUNT_HEAD"),
                                                   {{QStringLiteral("plang"), 1},
                                                    {QStringLiteral("pcode"), QStringLiteral("T97X")},
                                                    {QStringLiteral("pdescription"), QStringLiteral("Teszt97 X")}}),
                 std::exception);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from discount_head where code = 'T97X'")),
              QStringLiteral("0"));
}

// A promotion names a checklist the workshop uses and one of its items: the lists come
// from the checklist definitions in the user's language, without deleted checklists,
// step headers or deleted items, and the chosen pair is stored with the group.
TEST_F(DiscountHeadTest, APromotionNamesAChecklistInUseAndOneOfItsItems)
{
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_code, deleted) values (97011, 'T97L', null), "
                             "(97012, 'T97D', 'y')"));
    // The ids run against the positions on purpose: 97015 is at position 2 and 97014 at position
    // 3. A list ordered by id would show them the other way round.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, deleted) "
                             "values (97013, 97011, 1, 'y', null), (97014, 97011, 3, null, null), (97015, 97011, 2, "
                             "null, null), (97016, 97011, 4, null, 'y')"));
    // The deleted checklist, the header and the deleted item get texts as well, so their absence
    // from the lists comes from their flags and not from a missing name.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CHECKLIST', 1, 97011, 'Teszt97 átvizsgálás'), ('CHECKLIST', 1, 97012, 'Teszt97 "
                             "törölt'), ('CHECKLIST_ITEM', 1, 97013, 'Teszt97 fejléc'), ('CHECKLIST_ITEM', 1, 97014, "
                             "'Teszt97 ablaktörlő'), ('CHECKLIST_ITEM', 1, 97015, 'Teszt97 fékbetét'), "
                             "('CHECKLIST_ITEM', 1, 97016, 'Teszt97 régi tétel')"));
    const auto texts = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    QStringList lists, items, fordItems;
    QString shownList, shownItem, promoCaption;
    OnModal<TEditDiscountHeadDlg> dialog([&](TEditDiscountHeadDlg *d) {
        promoCaption = d->cb_promo->text();
        lists = texts(d->cmb_checklist);
        shownList = d->cmb_checklist->currentText();
        items = texts(d->cmb_item);
        shownItem = d->cmb_item->currentText();
        // Another checklist brings its own items; back on the first, its second item is taken.
        d->cmb_checklist->setCurrentIndex(d->cmb_checklist->findText(QStringLiteral("Ford állapotfelmérés")));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it to have the items reloaded.
        emit d->cmb_checklist->activated(d->cmb_checklist->currentIndex());
        fordItems = texts(d->cmb_item);
        d->cmb_checklist->setCurrentIndex(d->cmb_checklist->findText(QStringLiteral("Teszt97 átvizsgálás")));
        emit d->cmb_checklist->activated(d->cmb_checklist->currentIndex());
        d->cmb_item->setCurrentIndex(d->cmb_item->findText(QStringLiteral("Teszt97 ablaktörlő")));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    TDiscountHeadValues v;
    v.id = 97001;
    v.langId = 1;
    v.mode = 1;
    v.code = QStringLiteral("T97A");
    v.description = QStringLiteral("Teszt97 nyári akció");
    v.promo = true;
    v.checklistId = 97011;
    // The group opens with 97015, which must be the item shown first. The handler then picks
    // 97014, so the stored value proves that the choice was saved and not the value passed in.
    v.checklistItemId = 97015;
    int id = 0;
    EXPECT_TRUE(EditDiscountHead(v, id));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(promoCaption, QStringLiteral("E-check promo"));
    EXPECT_TRUE(lists.contains(QStringLiteral("Teszt97 átvizsgálás")));
    EXPECT_TRUE(lists.contains(QStringLiteral("Ford állapotfelmérés")));
    EXPECT_FALSE(lists.contains(QStringLiteral("Teszt97 törölt")));
    EXPECT_EQ(shownList, QStringLiteral("Teszt97 átvizsgálás"));
    // The whole list is compared, order included: position 2 before position 3, with the header at
    // 1 and the deleted item at 4 left out.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Teszt97 fékbetét"), QStringLiteral("Teszt97 ablaktörlő")}));
    EXPECT_EQ(shownItem, QStringLiteral("Teszt97 fékbetét"));
    EXPECT_TRUE(fordItems.contains(QStringLiteral("Motorolaj szint")));
    EXPECT_FALSE(fordItems.contains(QStringLiteral("Motortér"))) << "a step header is no item";
    EXPECT_EQ(serverValue(QStringLiteral("select checklist_promo_flg || '|' || checklist_id || '|' || "
                                         "checklist_item_id from discount_head where discount_head_id = 97001")),
              QStringLiteral("y|97011|97014"));
}

} // namespace
