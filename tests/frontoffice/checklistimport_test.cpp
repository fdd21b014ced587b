// Loading a checklist definition workbook through its window against the reference
// server: the items (headers, hidden group, types), their jobs and memo templates, the
// denial reasons, preselections and master data reach the server and the workbook is
// stored under its name; the same name is refused for this and for another checklist,
// a workbook missing a sheet writes nothing, and a second import waits for the lock.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "frontoffice/checklists/checklistimport.h"
#include "frontoffice/core/checklistworkbook.h"
#include "masterdata/register/masterregister.h"
#include "office/workbookfile.h"
#include "rpc/servercopy.h"

#include <QScopeGuard>
#include <QTemporaryDir>

using registertest::RegisterTest;

namespace {

// The cases share the fixed checklist ids 15979 and 15978, so each clears them before it seeds and
// again when it ends. The counters behind fresh() let one case check the messages of several
// imports apart.
class ChecklistImport : public RegisterTest
{
protected:
    // A definition workbook with every sheet but those left out.
    static void writeWorkbook(const QString &path, const QStringList &leftOut = {})
    {
        qiro::office::WorkbookData data;
        // Sheets that get no rows below still go into the workbook, empty, because the import
        // refuses a file in which a required sheet is absent. Master_Data is added by hand to the
        // required list.
        for (const QString &sheet : qiro::frontoffice::RequiredChecklistSheets() + QStringList{"Master_Data"})
            if (!leftOut.contains(sheet))
                data.AddSheet(sheet);
        // The parameter first is the 1-based row where the block starts, while CellRef counts from
        // 0: first 1 with r 0 lands in row index 0. The sheet must have been added above, so
        // leftOut may only name sheets that are not filled here.
        const auto rows = [&](const char *sheet, int first, const QList<QList<QVariant>> &rows) {
            qiro::office::WorkbookSheet *s = data.SheetByName(QLatin1String(sheet));
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows.at(r).size(); ++c)
                    if (!rows.at(r).at(c).toString().isEmpty())
                        s->CellRef(first - 1 + r, c).value = rows.at(r).at(c);
        };
        // Columns A to C hold the identifier, the header and the item, F the type. A row without
        // an identifier belongs to the item above it: the FCJ row gives 0/02 two jobs, S0101 and
        // S0102, the second of them standing in the type column, and the Memo row gives it the
        // template "Kopott". The item under "NOT VISIBLE ITEMS" must arrive without a header.
        rows("Checklist_input", 1,
             {{"Azonosító", "Fejléc", "Tétel", "", "", "Típus"},
              {"0/01", "Fékek 15979"},
              {"0/02", "", "Fékbetét 15979", "", "", "03 Mérés"},
              {"", "", "", "FCJ", "S0101", "S0102"},
              {"", "", "", "Memo", "Kopott"},
              {"1/01", "NOT VISIBLE ITEMS"},
              {"1/02", "", "Pótkerék 15979", "", "", "07"}});
        // The first row counts as a heading: "Ok" must not arrive as a reason, "Drága 15979" must.
        rows("Denial_reasons", 1, {{"Ok"}, {"Drága 15979"}});
        // The period is given as cells: 45292.0 is the spreadsheet day number of 2024-01-01 and
        // arrives as that date, while the text "nincs" is no date and leaves the end of the period
        // null.
        rows("Maintance_FCJ", 1,
             {{"Kód"}, {"S0101", "Kis szerviz 15979", "1", "15000", "y", "", "", "y", "", 45292.0, "nincs"}});
        // This sheet has no heading row; its first row is already a key with its value.
        rows("Master_Data", 1, {{"brand", "FORD"}});
        qiro::office::WriteWorkbookFile(data, path);
    }

    // Rows that hang on others go first: jobs, memo templates and names are found through the
    // items, so they must be deleted while the items are still there. The checklists themselves go
    // last. It is also run before seeding, so that rows left by a broken-off run do not clash with
    // the fixed ids.
    void dropImported()
    {
        // This is the text of a subselect, run anew inside each delete that uses it, so it finds
        // nothing once checklist_item has been emptied.
        const QString items = QStringLiteral("select checklist_item_id from checklist_item where checklist_id in (15979, "
                                             "15978)");
        serverSql(QStringLiteral("delete from checklist_item_job where checklist_item_id in (%1)").arg(items));
        serverSql(QStringLiteral("delete from checklist_item_memo where checklist_item_id in (%1)").arg(items));
        serverSql(QStringLiteral("delete from params_name where table_id = 'CHECKLIST_ITEM' and record_id in (%1)").arg(items));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id in (15979, 15978)"));
        // The names of the reasons are found through the reasons, so this has to run before the
        // next delete.
        serverSql(QStringLiteral("delete from params_name where table_id = 'CHECKLIST_DENIAL_REASON' and record_id in "
                                 "(select id from checklist_denial_reason where checklist_id in (15979, 15978))"));
        serverSql(QStringLiteral("delete from checklist_denial_reason where checklist_id in (15979, 15978)"));
        serverSql(QStringLiteral("delete from checklist_fcj_preselect where checklist_id in (15979, 15978)"));
        serverSql(QStringLiteral("delete from checklist_master_data where checklist_id in (15979, 15978)"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'CHECKLIST' and record_id in (15979, 15978)"));
        serverSql(QStringLiteral("delete from checklist where checklist_id in (15979, 15978)"));
    }

    // Types the file into the window of the next import and starts it; the window is
    // left for the caller (open: it stayed open).
    bool importFile(int checklistId, const QString &file, bool *stayedOpen = nullptr)
    {
        bool shown = false;
        // The handler has to be in place before ImportChecklistDefinition is called, since it
        // works the window while that call is still running.
        registertest::OnModal<Tfrm_checklist_xls_import> user([&](Tfrm_checklist_xls_import *w) {
            shown = true;
            QTest::keyClicks(w->e_filename, file);
            QTest::mouseClick(w->b_start, Qt::LeftButton);
            // The click runs the import before it returns, so a window that is no longer visible
            // here has finished and closed itself.
            if (stayedOpen)
                *stayedOpen = w->isVisible();
            // A refused import leaves the window open; it is closed here so that the call below
            // can return.
            if (w->isVisible())
                w->reject();
        });
        ImportChecklistDefinition(checklistId);
        // False means the window never came up. *stayedOpen then keeps its old value, so callers
        // assert this result before they look at it.
        return shown;
    }

    // The messages shown since the last look.
    QStringList fresh()
    {
        // Errors and dialog messages are kept in two lists, and the errors come first here
        // whatever order they appeared in. A caller that expects both kinds should not rely on
        // positions. Each call moves the marks, so a message is returned once.
        const QStringList out = errors.mid(m_errorsSeen) + dialogs.messages().mid(m_dialogsSeen);
        m_errorsSeen = int(errors.size());
        m_dialogsSeen = int(dialogs.messages().size());
        return out;
    }
    // Both start at 0 for each case, because googletest makes a new fixture object per test.
    int m_errorsSeen = 0, m_dialogsSeen = 0;

    QStringList itemsOf15979()
    {
        // One text per item: name, header mark, name of the parent, type and identifier, with '-'
        // for null. The parent is shown by name because the server hands out the ids. "Fékbetét
        // 15979|-|Fékek 15979|3|0/02" is thus no header, stands under Fékek and has type 3.
        return serverValues(QStringLiteral(
            "select paramsname('CHECKLIST_ITEM', 1, i.checklist_item_id) || '|' || nvl(i.header, '-') || '|' || "
            "nvl(paramsname('CHECKLIST_ITEM', 1, i.ref_id), '-') || '|' || i.item_type_id || '|' || "
            "i.definition_file_ident from checklist_item i where i.checklist_id = 15979 order by i.checklist_item_id"));
    }
};

} // namespace

// The steps build on each other: the first import loads the data, and the later attempts are
// checked against what it left, so their order matters.
TEST_F(ChecklistImport, AWorkbookIsLoadedOnceUnderItsNameAndAWorkbookMissingASheetWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("def_15979_v1.xlsx");
    dropImported();
    // 15978 gets no items; it is there to be the other checklist for which the same file name is
    // tried.
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15979, 2), (15978, 2)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CHECKLIST', "
                             "1, 15979, 'Import lista 15979'), ('CHECKLIST', 1, 15978, 'Import lista 15978')"));
    // Made before the first import, so it also runs when an ASSERT leaves the case early.
    // dropImported clears tables only, so the stored workbook is removed from the server
    // separately.
    const auto cleanup = qScopeGuard([&] {
        dropImported();
        TZCopy(qiro::masterdata::RegisterSession()).RemoveFromServer(QStringLiteral("evhc/") + name);
    });
    writeWorkbook(dir.filePath(name));

    // Starts as the opposite of what is expected, so the check passes only if the handler really
    // wrote it.
    bool stayedOpen = true;
    ASSERT_TRUE(importFile(15979, dir.filePath(name), &stayedOpen));
    EXPECT_FALSE(stayedOpen) << "closed after the import";
    EXPECT_EQ(fresh(), QStringList{QStringLiteral("Betöltés véget ért")});
    // "03 Mérés" becomes type 3 and "07" type 7, a header gets type 0, and the row 1/01 makes no
    // item of its own, which leaves Pótkerék without a parent.
    const QStringList items{QStringLiteral("Fékek 15979|y|-|0|0/01"), QStringLiteral("Fékbetét 15979|-|Fékek 15979|3|0/02"),
                            QStringLiteral("Pótkerék 15979|-|-|7|1/02")};
    EXPECT_EQ(itemsOf15979(), items);
    EXPECT_EQ(serverValues(QStringLiteral("select paramsname('CHECKLIST_ITEM', 1, j.checklist_item_id) || '|' || "
                                          "j.fcj_node from checklist_item_job j join checklist_item i on "
                                          "i.checklist_item_id = j.checklist_item_id where i.checklist_id = 15979 order "
                                          "by j.fcj_node")),
              (QStringList{QStringLiteral("Fékbetét 15979|S0101"), QStringLiteral("Fékbetét 15979|S0102")}));
    EXPECT_EQ(serverValues(QStringLiteral("select m.memo from checklist_item_memo m join checklist_item i on "
                                          "i.checklist_item_id = m.checklist_item_id where i.checklist_id = 15979")),
              QStringList{QStringLiteral("Kopott")});
    EXPECT_EQ(serverValues(QStringLiteral("select paramsname('CHECKLIST_DENIAL_REASON', 1, id) from "
                                          "checklist_denial_reason where checklist_id = 15979")),
              QStringList{QStringLiteral("Drága 15979")});
    EXPECT_EQ(serverValues(QStringLiteral("select fcj_code || '|' || name || '|' || km || '|' || nvl(csp, '-') || '|' "
                                          "|| to_char(reg_from, 'yyyy.mm.dd') || '|' || nvl(to_char(reg_to, "
                                          "'yyyy.mm.dd'), '-') from checklist_fcj_preselect where checklist_id = 15979")),
              QStringList{QStringLiteral("S0101|Kis szerviz 15979|15000|y|2024.01.01|-")});
    EXPECT_EQ(serverValues(QStringLiteral("select key || '=' || value from checklist_master_data where checklist_id = "
                                          "15979")),
              QStringList{QStringLiteral("brand=FORD")});
    // The whole path was typed in, but the checklist keeps the bare file name.
    EXPECT_EQ(serverValues(QStringLiteral("select definition_file_name from checklist where checklist_id = 15979")),
              QStringList{name});
    EXPECT_TRUE(TZCopy(qiro::masterdata::RegisterSession()).ExistsOnServer(QStringLiteral("evhc/") + name));

    // The same name again: for this checklist and for another one, refused before any write.
    ASSERT_TRUE(importFile(15979, dir.filePath(name), &stayedOpen));
    EXPECT_TRUE(stayedOpen);
    ASSERT_TRUE(importFile(15978, dir.filePath(name), &stayedOpen));
    // Read once after both attempts: the first message belongs to 15979, the second to 15978.
    const QStringList refusals = fresh();
    ASSERT_EQ(refusals.size(), 2) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.at(0).startsWith(QStringLiteral("Ilyen fájl névvel (def_15979_v1.xlsx) már volt korábban "
                                                         "szerviz ellenőrző lista definíció importálva ehhez a listához.")))
        << refusals.at(0).toStdString();
    // The refusal for 15978 names the checklist that already owns the file, which is why the
    // checklists were seeded with names.
    EXPECT_TRUE(refusals.at(1).contains(QStringLiteral("ehhez a listához (Import lista 15979)."))) << refusals.at(1).toStdString();
    EXPECT_EQ(itemsOf15979(), items) << "nothing was reset";

    // A new version without its Contact sheet stops before the reset.
    const QString second = dir.filePath(QStringLiteral("def_15979_v2.xlsx"));
    // The file has a new name, so the check for a name already used lets it pass and the absent
    // sheet is what stops it.
    writeWorkbook(second, {QStringLiteral("Contact")});
    ASSERT_TRUE(importFile(15979, second, &stayedOpen));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(fresh(),
              QStringList{QStringLiteral("A betöltendő fájlban nem létezik \"Contact\" nevű fül!")});
    EXPECT_EQ(itemsOf15979(), items);
    EXPECT_EQ(serverValues(QStringLiteral("select definition_file_name from checklist where checklist_id = 15979")),
              QStringList{name});
}

TEST_F(ChecklistImport, AnEmptyOrAccentedNameIsRefusedAndAnImportRunningElsewhereKeepsTheWindowShut)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dropImported();
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15979, 2)"));
    // Nothing gets as far as being stored in this case, so there is no server file to remove.
    const auto cleanup = qScopeGuard([&] { dropImported(); });
    const QString accented = dir.filePath(QStringLiteral("def_15979_v\u00E1.xlsx"));
    // The file really exists, so its name is the reason for the refusal and not a missing file.
    writeWorkbook(accented);
    bool stayedOpen = false;
    // An empty box, then an accented name typed in.
    registertest::OnModal<Tfrm_checklist_xls_import> user([&](Tfrm_checklist_xls_import *w) {
        // Both refusals are provoked in one window: the first click must leave it open for the
        // second.
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        w->e_filename->setText(accented);
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        stayedOpen = w->isVisible();
        w->reject();
    });
    ImportChecklistDefinition(15979);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayedOpen);
    const QStringList messages = fresh();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    // Looked up by content, since fresh() does not keep the order in which errors and dialogs
    // appeared.
    EXPECT_TRUE(messages.contains(QStringLiteral("Adja meg az output XLS file nevét!"))) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("A fájlnév nem tartalmazhat ékezetes betűket!")))
        << messages.join(u'|').toStdString();
    EXPECT_TRUE(itemsOf15979().isEmpty());

    // Another user's import holds the lock: declining to wait opens nothing.
    ASSERT_TRUE(lockAs(QStringLiteral("kissa"), QStringLiteral("secret"), QStringLiteral("CHECKLIST"), 0));
    // The answer is queued beforehand because the question comes up inside
    // ImportChecklistDefinition.
    dialogs.answerNext(mrNo);
    bool opened = false;
    {
        // This handler should never run. It still closes the window, so that one opened by mistake
        // fails the check below instead of blocking the case.
        registertest::OnModal<Tfrm_checklist_xls_import> shut([&](Tfrm_checklist_xls_import *w) {
            opened = true;
            w->reject();
        });
        ImportChecklistDefinition(15979);
    }
    EXPECT_FALSE(opened);
    const QStringList lockMessages = fresh();
    ASSERT_EQ(lockMessages.size(), 1) << lockMessages.join(u'|').toStdString();
    // The message has to name the user who holds the lock.
    EXPECT_TRUE(lockMessages.first().contains(QStringLiteral("kissa"))) << lockMessages.first().toStdString();
}
