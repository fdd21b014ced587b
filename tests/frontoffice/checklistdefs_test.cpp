// The checklist definition windows against the reference server: a new checklist needs
// a name of its own, is saved with its make and the list stands on it; the default
// checklist; a deleted checklist leaves the list and comes back with "Deleted too"
// showing the restore caption; the denial reasons of no checklist made, deleted and
// restored under their id; items need a header unless of types 7 to 10 or headers
// themselves; a preselection needs nothing and is deleted through its write call; the
// stored workbook saved to a file the user names, a missing one reported; a job filled
// from a known service-menu code, removed on delete.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "frontoffice/checklists/checklistdefs.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/servercopy.h"
#include "controls/zstdctrls.h"
#include "shell/texteditordialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

using registertest::RegisterTest;

namespace {

// Gives the tests a way to remove records by name, needed because rows made through the windows
// get their ids from the server and only their names are known in advance.
class ChecklistDefinitions : public RegisterTest
{
protected:
    // Names live in params_name under the upper-case table name and the record's id, so a record
    // is found through its name. The last argument is a LIKE pattern: %15995 takes every name
    // ending in that number, while a text without a wildcard takes just that name.
    void dropNamed(const char *table, const char *key, const QString &like)
    {
        // The records go first, because this subselect needs their names to find them. With the
        // names deleted first it would match nothing and leave the records behind. One arg call
        // fills all the places in a single pass, so the %15 inside a pattern such as %15995 is not
        // taken for another placeholder.
        serverSql(QStringLiteral("delete from %1 where %2 in (select record_id from params_name where table_id = "
                                 "upper('%1') and description like '%3')")
                      .arg(QLatin1String(table), QLatin1String(key), like));
        serverSql(
            QStringLiteral("delete from params_name where table_id = upper('%1') and description like '%2'")
                .arg(QLatin1String(table), like));
    }
};

} // namespace

// Walks one checklist through its whole life in a single window: refused without a name, refused
// under a taken name, saved, made the default and marked as deleted. The results are gathered
// inside the handlers and compared after the window has closed.
TEST_F(ChecklistDefinitions, ANewChecklistNeedsAFreeNameAndIsMadeDefaultThenDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dropNamed("checklist", "checklist_id", QStringLiteral("%15995"));
    // This record exists only to occupy a name, so that the dialog's second attempt runs into a
    // duplicate.
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15995, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CHECKLIST', "
                             "1, 15995, 'Átvételi lista 15995')"));
    // The test moves the default mark to its own checklist, so the ids that had it are noted here
    // and given it back at the end.
    const QStringList defaults = serverValues(QStringLiteral("select checklist_id from checklist where def is not null"));
    // A scope guard also runs when an ASSERT leaves the test early. It clears every mark before
    // setting the old ones, since otherwise the test's checklist and the former default could both
    // carry it.
    const auto restoreDefault = qScopeGuard([&] {
        serverSql(QStringLiteral("update checklist set def = null"));
        for (const QString &id : defaults)
            serverSql(QStringLiteral("update checklist set def = 'y' where checklist_id = %1").arg(id));
        dropNamed("checklist", "checklist_id", QStringLiteral("%15995"));
        dropNamed("checklist", "checklist_id", QStringLiteral("%15996"));
    });
    const QString brand = serverValues(QStringLiteral("select brand from ncar_brand order by 1")).value(0);
    ASSERT_FALSE(brand.isEmpty());
    QString caption, deleteCaption, restoreCaption;
    // Both start at the opposite of what is expected, so a handler that never ran makes the checks
    // fail instead of passing unnoticed.
    bool reasonsEnabled = true, listedAfterDelete = true;
    open<TChecklist_frm>([&](TChecklist_frm *w) {
        // The same dialog is confirmed three times: with no name, with the taken name and with a
        // free one. Each refusal must keep it open, or the next typing would go to a closed
        // dialog.
        registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            caption = d->windowTitle();
            reasonsEnabled = d->findChild<QPushButton *>(QStringLiteral("b_denial_reasons"))->isEnabled();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "a name is needed";
            registertest::typeInto(d, "e_name", QStringLiteral("Átvételi lista 15995"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "the name is taken";
            registertest::typeInto(d, "e_name", QStringLiteral("Átvételi lista 15996"));
            registertest::typeInto(d, "e_memo", QStringLiteral("Szerviz átvétel"));
            auto *make = d->findChild<QComboBox *>(QStringLiteral("dbc_brand"));
            make->setCurrentIndex(make->findText(brand));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Átvételi lista 15996"))
            << "the list stands on the saved row";
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("b_default")), Qt::LeftButton);
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DEF")).toString(), QStringLiteral("y"));
        deleteCaption = w->b_del_rec->text();
        // The answer is queued before the click, because the question appears and is answered
        // while the click is being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The row is still on the server with its deleted mark, but the list hides it, so locating
        // it must fail until the box below is ticked.
        listedAfterDelete = w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Átvételi lista 15996"));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Átvételi lista 15996")));
        EXPECT_TRUE(w->CurrentRowDeleted());
        // A row marked as deleted can't be modified. The delete button takes over the restoring,
        // which is why its caption is read again here.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        restoreCaption = w->b_del_rec->text();
    });
    EXPECT_EQ(caption, QStringLiteral("Chcecklist adatai"));
    EXPECT_FALSE(reasonsEnabled) << "a new checklist has no reasons yet";
    EXPECT_FALSE(listedAfterDelete);
    EXPECT_NE(deleteCaption, restoreCaption);
    // The two refusals come in the order of the attempts, and the delete question follows them.
    // Restoring is not tried here, so no fourth message may appear.
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Description required!"), QStringLiteral("Duplicated description!"),
                           QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?")}));
    // Deleting only sets the mark: the record keeps its memo, make and default flag, which gives
    // memo, brand, y for def and y for deleted.
    EXPECT_EQ(serverValues(QStringLiteral("select paramsmemo('CHECKLIST', 1, c.checklist_id) || '|' || b.brand || '|' || "
                                          "c.def || '|' || c.deleted from checklist c join ncar_brand b on b.brand_id "
                                          "= c.brand_id where paramsname('CHECKLIST', 1, c.checklist_id) = 'Átvételi "
                                          "lista 15996'")),
              QStringList{QStringLiteral("Szerviz átvétel|%1|y|y").arg(brand)});
}

// The reasons are opened for checklist 0, that is for no checklist. The record goes through
// making, deleting and restoring, and the server must end up with a single live row.
TEST_F(ChecklistDefinitions, AReasonOfNoChecklistIsMadeDeletedAndRestoredUnderItsId)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // One lambda serves both the start and the end of the test, so leftovers of an aborted run
    // can't disturb the count of 1. The key column of this table is id, unlike that of checklist.
    const auto drop = [&] { dropNamed("checklist_denial_reason", "id", QStringLiteral("Nem kéri 15997")); };
    drop();
    const auto cleanup = qScopeGuard(drop);
    bool shown = false;
    // The handler must exist before ShowChecklistDenialReasons is called, because that call
    // returns only after the window has closed. The reject at the end of the handler is what lets
    // it return.
    registertest::OnModal<Tchecklist_denial_reason_frm> user([&](Tchecklist_denial_reason_frm *w) {
        shown = true;
        EXPECT_EQ(w->ChecklistId(), 0);
        registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            registertest::typeInto(d, "e_name", QStringLiteral("Nem kéri 15997"));
            registertest::typeInto(d, "e_memo", QStringLiteral("Az ügyfél később jön vissza"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Nem kéri 15997")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_FALSE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Nem kéri 15997")));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Nem kéri 15997")));
        EXPECT_TRUE(w->CurrentRowDeleted());
        // The same button now asks the other question, so a second answer has to be queued for it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    ShowChecklistDenialReasons(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"),
                           QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")}));
    // The count of 1 shows that restoring revived the old record and made no new one. Over that
    // one row max simply gives its values, and coalesce turns the empty deleted mark into the word
    // live.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) || '|' || max(r.checklist_id) || '|' || coalesce(max(r.deleted), "
                                          "'live') || '|' || max(paramsmemo('CHECKLIST_DENIAL_REASON', 1, r.id)) from "
                                          "checklist_denial_reason r where paramsname('CHECKLIST_DENIAL_REASON', 1, "
                                          "r.id) = 'Nem kéri 15997'")),
              QStringList{QStringLiteral("1|0|live|Az ügyfél később jön vissza")});
}

// Four items are entered one after the other through three nested windows: the checklists, the
// items of one checklist and the edit dialog. Only the second item may be refused.
TEST_F(ChecklistDefinitions, AnOrdinaryItemNeedsAHeaderUnlessOfTheFreeTypesAndAHeaderItemNeedsNone)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dropNamed("checklist", "checklist_id", QStringLiteral("%15998"));
    serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15998"));
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15998, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CHECKLIST', "
                             "1, 15998, 'Tétel lista 15998')"));
    const auto cleanup = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15998"));
        dropNamed("checklist", "checklist_id", QStringLiteral("%15998"));
    });
    // Each item: its name, header box, the header and type chosen (by name), and whether it saves.
    struct Case
    {
        const char *name;
        bool header;
        const char *headerName, *type;
        bool saves;
    };
    // The order matters: the fourth case picks Fékek 15998 as its header, which exists only once
    // the first case has been saved. The second and fourth share a type and differ in the header
    // alone, so the header decides between refusal and saving. The third has no header either but
    // saves, because its type is 7.
    const Case cases[] = {
        {"Fékek 15998", true, "", "", true},
        {"Fékbetét 15998", false, "", "Mérés (mm)", false},
        {"Pótkerék 15998", false, "", "Pótkerék dátummal", true},
        {"Féktárcsa 15998", false, "Fékek 15998", "Mérés (mm)", true},
    };
    bool reached = false;
    QStringList hiddenWithHeader;
    registertest::OnModal<TChecklist_frm> checklists([&](TChecklist_frm *list) {
        ASSERT_TRUE(list->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Tétel lista 15998")));
        registertest::OnModal<Tchecklist_item_frm> items([&](Tchecklist_item_frm *w) {
            reached = true;
            for (const Case &c : cases) {
                // A new handler is made for every case, since each click on b_new_rec opens a
                // dialog of its own.
                registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                    registertest::typeInto(d, "e_name", QString::fromUtf8(c.name));
                    auto *header = static_cast<QCheckBox *>(d->Field(QStringLiteral("chk_header")));
                    if (c.header) {
                        // click() behaves like the user and sends both the clicked and the toggled
                        // signal, whereas setChecked would send only the latter.
                        header->click();
                        // Only isHidden tells that the dialog itself put the field away; isVisible
                        // would also be false if merely a parent were not shown.
                        if (d->Field(QStringLiteral("dbc_header"))->isHidden() &&
                            d->Field(QStringLiteral("dbc_item_type"))->isHidden())
                            hiddenWithHeader << QString::fromUtf8(c.name);
                    }
                    // An empty text picks the blank entry if the box has one. Otherwise findText
                    // gives -1, which leaves the box with nothing chosen.
                    for (const auto &[field, text] : {std::pair{"dbc_header", c.headerName}, {"dbc_item_type", c.type}}) {
                        auto *box = static_cast<QComboBox *>(d->Field(QLatin1String(field)));
                        box->setCurrentIndex(box->findText(QString::fromUtf8(text)));
                    }
                    QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                    EXPECT_EQ(d->isVisible(), !c.saves) << c.name;
                    // A refused dialog has to be closed by hand, or the click that opened it would
                    // not return and the loop would stop at this case.
                    if (d->isVisible())
                        d->reject();
                });
                QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
                EXPECT_TRUE(dialog.answered()) << c.name;
            }
            w->reject();
        });
        QTest::mouseClick(list->findChild<TZButton *>(QStringLiteral("b_items")), Qt::LeftButton);
        EXPECT_TRUE(items.answered());
        list->reject();
    });
    ShowChecklists();
    ASSERT_TRUE(reached);
    EXPECT_EQ(hiddenWithHeader, QStringList{QStringLiteral("Fékek 15998")});
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Fejléc required!")});
    // Sorted by id the rows stand in the order of saving, and the refused Fékbetét 15998 has none.
    // ref_id is turned into the header's name, so the last row reads Féktárcsa, no header flag,
    // under Fékek, type 3. The header item itself is stored with type 0.
    EXPECT_EQ(serverValues(QStringLiteral("select paramsname('CHECKLIST_ITEM', 1, i.checklist_item_id) || '|' || "
                                          "nvl(i.header, '-') || '|' || nvl(paramsname('CHECKLIST_ITEM', 1, i.ref_id), "
                                          "'-') || '|' || i.item_type_id from checklist_item i where i.checklist_id = "
                                          "15998 order by i.checklist_item_id")),
              (QStringList{QStringLiteral("Fékek 15998|y|-|0"), QStringLiteral("Pótkerék 15998|-|-|7"),
                           QStringLiteral("Féktárcsa 15998|-|Fékek 15998|3")}));
}

// Works on checklist id 15999 without creating that checklist, since the window needs only the id.
// The record is left without a name to prove that nothing is required.
TEST_F(ChecklistDefinitions, APreselectionWithoutNameIsKeptWithItsPeriodAndDeletedByItsWriteCall)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("delete from checklist_fcj_preselect where checklist_id = 15999"));
    const auto cleanup =
        qScopeGuard([&] { serverSql(QStringLiteral("delete from checklist_fcj_preselect where checklist_id = 15999")); });
    bool shown = false;
    registertest::OnModal<Tchecklist_fcj_preselect_frm> user([&](Tchecklist_fcj_preselect_frm *w) {
        shown = true;
        registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            registertest::typeInto(d, "e_fcj_code", QStringLiteral("FCJ15999"));
            d->SetValue(QStringLiteral("e_year"), 2);
            d->SetValue(QStringLiteral("e_km"), 30000);
            static_cast<QCheckBox *>(d->Field(QStringLiteral("chk_major")))->click();
            d->SetValue(QStringLiteral("de_reg_from"), QDate(2024, 3, 1));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << "nothing is required";
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        // With no name given, the service code is the field by which the new row can be found.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FCJ_CODE"), QStringLiteral("FCJ15999")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    ShowChecklistPreselections(15999);
    ASSERT_TRUE(shown);
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?")});
    // csp and major are joined without a separator, so an empty csp and a ticked major read as -y.
    // The open end of the period shows as -, and the final y is the deleted mark, so the record
    // itself stays in the table.
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(name, '-') || '|' || year || '|' || km || '|' || nvl(csp, '-') || "
                                          "major || '|' || substr(reg_from, 1, 10) || '|' || nvl(reg_to, '-') || '|' "
                                          "|| deleted from checklist_fcj_preselect where checklist_id = 15999")),
              QStringList{QStringLiteral("-|2|30000|-y|2024-03-01|-|y")});
}

// Three checklists cover the three states of a stored workbook: the file is on the server, the
// file is named but absent, and no file is named at all.
TEST_F(ChecklistDefinitions, TheStoredWorkbookIsSavedToTheFileTheUserNamesAndAMissingOneIsReported)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("def_15994_v1.xlsx");
    // Plain bytes are enough here, because the export is checked as an exact copy and the content
    // is never opened as a workbook.
    const QByteArray content("PK workbook 15994");
    {
        // The inner scope closes the file and so writes out its buffer before the copy to the
        // server reads it.
        QFile upload(dir.filePath(QStringLiteral("upload.xlsx")));
        ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
        upload.write(content);
    }
    TZCopy(qiro::masterdata::RegisterSession()).WriteToServer(dir.filePath(QStringLiteral("upload.xlsx")),
                                                             QStringLiteral("evhc/"), name);
    // The pattern ends in a wildcard, so one call covers the names with 15992, 15993 and 15994,
    // both here and in the cleanup.
    dropNamed("checklist", "checklist_id", QStringLiteral("Munkafüzet 1599%"));
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind, definition_file_name) values (15994, 2, "
                             "'%1'), (15993, 2, 'gone_15993.xlsx'), (15992, 1, null)")
                  .arg(name));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CHECKLIST', "
                             "1, 15994, 'Munkafüzet 15994'), ('CHECKLIST', 1, 15993, 'Munkafüzet 15993'), ('CHECKLIST', 1, 15992, "
                             "'Munkafüzet 15992')"));
    const auto cleanup = qScopeGuard([&] {
        dropNamed("checklist", "checklist_id", QStringLiteral("Munkafüzet 1599%"));
        TZCopy(qiro::masterdata::RegisterSession()).RemoveFromServer(QStringLiteral("evhc/") + name);
    });
    const QString saved = dir.filePath(QStringLiteral("saved_15994.xlsx"));
    bool enabledWithFile = false, enabledWithout = true;
    int dialogsShown = 0;
    // Builds a handler that types the given path into the file dialog and confirms it. The path is
    // captured by value, since the parameter is gone by the time the dialog opens; the rest is
    // captured by reference, so the counter is shared.
    const auto answer = [&](const QString &target) {
        return std::make_unique<registertest::OnModal<QFileDialog>>([&, target](QFileDialog *d) {
            ++dialogsShown;
            // fileNameEdit is the name of the line edit in Qt's own file dialog, so this works
            // only while the native dialog of the platform is not used.
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            edit->setText(target);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    open<TChecklist_frm>([&](TChecklist_frm *w) {
        auto *exportButton = w->findChild<TZButton *>(QStringLiteral("b_export"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Munkafüzet 15994")));
        enabledWithFile = exportButton->isEnabled();
        {
            auto chooser = answer(saved);
            QTest::mouseClick(exportButton, Qt::LeftButton);
        }
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Munkafüzet 15993")));
        {
            // The inner scope limits the handler to this one export, so the first target can't be
            // answered with the second path or the other way round.
            auto chooser = answer(dir.filePath(QStringLiteral("gone.xlsx")));
            QTest::mouseClick(exportButton, Qt::LeftButton);
        }
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Munkafüzet 15992")));
        enabledWithout = exportButton->isEnabled();
    });
    EXPECT_TRUE(enabledWithFile);
    EXPECT_FALSE(enabledWithout);
    // The checklist whose workbook is absent opens the file dialog as well; the one without a file
    // name can't, as its button is disabled.
    EXPECT_EQ(dialogsShown, 2);
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
    // A failed export must not leave an empty file under the name the user gave.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone.xlsx"))));
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("A(z) \"evhc/gone_15993.xlsx\" sablon nincs a szerveren!\nÉrtesítse a "
                                         "rendszergazdát!")});
}

// The jobs of an item are opened twice, first without and then with the right to modify. A new job
// can be added in both modes; the flag governs changing and deleting.
TEST_F(ChecklistDefinitions, AJobTakesAKnownServiceMenuCodesNameAndPricesAndIsRemovedOnDelete)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto drop = [&] {
        serverSql(QStringLiteral("delete from checklist_item_job where checklist_item_id = 15991"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_item_id = 15991"));
    };
    drop();
    const auto cleanup = qScopeGuard(drop);
    // Only the item is created, with a checklist id that no record of this test carries, because
    // the job window works from the item's id.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, item_type_id) values (15991, "
                             "15990, 3)"));
    bool shown = false, modifiable = true;
    QString knownName, unknownName;
    registertest::OnModal<Tchecklist_item_job_frm> user([&](Tchecklist_item_job_frm *w) {
        shown = true;
        EXPECT_TRUE(w->cbx_deleted_too->isHidden() && w->b_log->isHidden() && w->b_list->isHidden());
        registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // An unknown code changes nothing; a known one brings its name and both prices.
            registertest::typeInto(d, "e_name", QStringLiteral("Saját munka 15991"));
            registertest::typeInto(d, "e_fcj", QStringLiteral("X15991"));
            // The lookup runs when the field is left, so typing the code is not enough and Tab has
            // to follow.
            QTest::keyClick(d->Field(QStringLiteral("e_fcj")), Qt::Key_Tab);
            unknownName = d->Text(QStringLiteral("e_name"));
            registertest::typeInto(d, "e_fcj", QStringLiteral("S0101"));
            QTest::keyClick(d->Field(QStringLiteral("e_fcj")), Qt::Key_Tab);
            knownName = d->Text(QStringLiteral("e_name"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FCJ_NODE"), QStringLiteral("S0101")));
        // True if either button is enabled, so the later check for false requires both to be
        // disabled.
        modifiable = w->b_mod_rec->isEnabled() || w->b_del_rec->isEnabled();
        w->reject();
    });
    ShowChecklistItemJobs(15991, false);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(unknownName, QStringLiteral("Saját munka 15991"));
    EXPECT_EQ(knownName, QStringLiteral("Kis szerviz"));
    EXPECT_FALSE(modifiable) << "browsing without the switch";
    // The name typed by hand has given way to the one that belongs to S0101, and the net 40000 and
    // gross 50800 were filled in without being typed.
    EXPECT_EQ(serverValues(QStringLiteral("select name || '|' || netto || '|' || brutto from checklist_item_job where "
                                          "checklist_item_id = 15991")),
              QStringList{QStringLiteral("Kis szerviz|40000|50800")});

    // With the switch the job is removed after its question.
    registertest::OnModal<Tchecklist_item_job_frm> remover([&](Tchecklist_item_job_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FCJ_NODE"), QStringLiteral("S0101")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    ShowChecklistItemJobs(15991, true);
    EXPECT_TRUE(remover.answered());
    // This question speaks of deleting and not of marking, and the count of 0 below confirms it:
    // the row is gone from the table, unlike a deleted checklist.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztos, hogy törli a rekordot?")});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from checklist_item_job where checklist_item_id = 15991")),
              QStringList{QStringLiteral("0")});
}

// Covers both uses of the memo window: keeping the templates of an item and choosing one of them.
// How often something was written is judged from the calls sent to the server, because a needless
// write of the same text would not show in the table.
TEST_F(ChecklistDefinitions, MemoTemplatesAreTypedInTheEditorOnlyAChangeIsWrittenAndOneIsChosen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto drop = [&] {
        serverSql(QStringLiteral("delete from checklist_item_memo where checklist_item_id = 15981"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_item_id = 15981"));
    };
    drop();
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, item_type_id) values (15981, "
                             "15980, 3)"));
    const auto cleanup = qScopeGuard(drop);
    // takeSent hands over the recorded calls and empties the record, so each use counts just the
    // writes since the previous one. Each match adds 1 and the other calls add 0.
    const auto memoWrites = [&] {
        int count = 0;
        for (const auto &sent : takeSent())
            count += sent.method.endsWith(QStringLiteral("maintanceWriteChecklistItemMemo"));
        return count;
    };
    // Makes a handler that replaces the whole text in the editor and confirms. The text is
    // captured by value, because the handler runs after this lambda has returned.
    const auto typeTemplate = [&](const QString &text) {
        return std::make_unique<registertest::OnModal<TfrmTextEditor>>([text](TfrmTextEditor *e) {
            e->mData->setPlainText(text);
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
    };
    // No count can be -1, so a step that was never reached can't be mistaken for one that wrote
    // nothing.
    int writesOfNew = -1, writesOfUnchanged = -1, writesOfChanged = -1;
    QString afterNew;
    bool logHidden = false;
    registertest::OnModal<Tchecklist_item_memo_frm> user([&](Tchecklist_item_memo_frm *w) {
        logHidden = w->b_log->isHidden() && w->b_list->isHidden() && w->cbx_deleted_too->isHidden();
        // Drops the calls made while the window was opening, so the first count starts from the
        // new template.
        takeSent();
        {
            auto editor = typeTemplate(QStringLiteral("Ablaktörlő lapát kopott"));
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor->answered());
        }
        writesOfNew = memoWrites();
        afterNew = w->CurrentValue(QStringLiteral("MEMO")).toString();
        {
            // Confirmed without a change: nothing to write.
            registertest::OnModal<TfrmTextEditor> editor(
                [](TfrmTextEditor *e) { QTest::mouseClick(e->btnOk, Qt::LeftButton); });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
        }
        writesOfUnchanged = memoWrites();
        {
            auto editor = typeTemplate(QStringLiteral("Ablaktörlő lapát csíkoz"));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            ASSERT_TRUE(editor->answered());
        }
        writesOfChanged = memoWrites();
        {
            auto editor = typeTemplate(QStringLiteral("Szélvédő kőfelverődéses"));
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor->answered());
        }
        w->reject();
    });
    ChooseChecklistItemMemo(15981, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(logHidden);
    EXPECT_EQ(writesOfNew, 1);
    EXPECT_EQ(afterNew, QStringLiteral("Ablaktörlő lapát kopott")) << "the list stands on the new template";
    EXPECT_EQ(writesOfUnchanged, 0);
    EXPECT_EQ(writesOfChanged, 1);
    // Two rows remain from three confirmed texts, because the second text replaced the first in
    // its row. Sorting by memo puts Ablaktörlő before Szélvédő.
    EXPECT_EQ(serverValues(QStringLiteral("select memo from checklist_item_memo where checklist_item_id = 15981 order "
                                          "by memo")),
              (QStringList{QStringLiteral("Ablaktörlő lapát csíkoz"), QStringLiteral("Szélvédő kőfelverődéses")}));

    // Choosing gives the text of the row Enter takes; Cancel gives nothing.
    QString chosen = QStringLiteral("unchanged");
    // The second template is located on purpose, so the result can't be right merely because the
    // window stands on its first row. Enter takes the row and closes the window, so no reject is
    // needed.
    registertest::OnModal<Tchecklist_item_memo_frm> chooser([&](Tchecklist_item_memo_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MEMO"), QStringLiteral("Szélvédő kőfelverődéses")));
        EXPECT_FALSE(w->b_mod_rec->isEnabled()) << "without the switch";
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    EXPECT_TRUE(ChooseChecklistItemMemo(15981, false, false, &chosen));
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(chosen, QStringLiteral("Szélvédő kőfelverődéses"));
    registertest::OnModal<Tchecklist_item_memo_frm> cancel([](Tchecklist_item_memo_frm *w) { w->reject(); });
    EXPECT_FALSE(ChooseChecklistItemMemo(15981, false, false, &chosen));

    // Removed after its question.
    registertest::OnModal<Tchecklist_item_memo_frm> remover([&](Tchecklist_item_memo_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MEMO"), QStringLiteral("Szélvédő kőfelverődéses")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    ChooseChecklistItemMemo(15981, true, true);
    EXPECT_TRUE(remover.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select memo from checklist_item_memo where checklist_item_id = 15981")),
              QStringList{QStringLiteral("Ablaktörlő lapát csíkoz")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Goes through none, one and several jobs. The function returns true even when there is no job, so
// a caller has to look at the id to know whether something was chosen; false means that the user
// cancelled.
TEST_F(ChecklistDefinitions, ChoosingAJobTakesNoneOrTheOnlyOneWithoutAWindowAndAsksAmongSeveral)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto drop = [&] { serverSql(QStringLiteral("delete from checklist_item_job where checklist_item_id in (15984, 15985)")); };
    drop();
    const auto cleanup = qScopeGuard(drop);
    bool windowShown = false;
    // Set up only to catch a window that should not appear: it notes the fact and closes the
    // window, so the test fails with a message instead of hanging.
    auto none = std::make_unique<registertest::OnModal<Tchecklist_item_job_frm>>([&](Tchecklist_item_job_frm *w) {
        windowShown = true;
        w->reject();
    });
    TChosenItemJob chosen;
    // A leftover value that must be overwritten; had the id started at 0, the check could not tell
    // clearing from doing nothing.
    chosen.id = 99;
    EXPECT_TRUE(ShowChecklistItemJobs(15984, false, false, &chosen));
    EXPECT_EQ(chosen.id, 0) << "no job clears the outputs";
    serverSql(QStringLiteral("insert into checklist_item_job (id, checklist_item_id, name, fcj_node, netto, brutto) values "
                             "(159841, 15984, 'Fékbetét csere', null, 12000, 15240)"));
    EXPECT_TRUE(ShowChecklistItemJobs(15984, false, false, &chosen));
    EXPECT_EQ(chosen.id, 159841);
    EXPECT_EQ(chosen.description, QStringLiteral("Fékbetét csere"));
    EXPECT_DOUBLE_EQ(chosen.brutto, 15240);
    EXPECT_FALSE(windowShown);
    // Removed before a window is really expected, since this handler would reject it and spoil the
    // choice below.
    none.reset();

    // The second job has a name of its own, a service-menu code and prices of 1 and 2, so the
    // result shows where each value comes from.
    serverSql(QStringLiteral("insert into checklist_item_job (id, checklist_item_id, name, fcj_node, netto, brutto) values "
                             "(159851, 15985, 'Ablaktörlő csere', null, 5000, 6350), (159852, 15985, 'Saját', 'S0101', 1, 2)"));
    registertest::OnModal<Tchecklist_item_job_frm> several([&](Tchecklist_item_job_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FCJ_NODE"), QStringLiteral("S0101")));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowChecklistItemJobs(15985, false, false, &chosen));
    ASSERT_TRUE(several.answered());
    EXPECT_EQ(chosen.id, 159852);
    EXPECT_EQ(chosen.fcjNode, QStringLiteral("S0101"));
    // Only the name is taken from the code: Saját gives way to Kis szerviz, while the net price
    // stays the job's own 1 and not the 40000 of the menu.
    EXPECT_EQ(chosen.description, QStringLiteral("Kis szerviz")) << "named by its service-menu code";
    EXPECT_DOUBLE_EQ(chosen.netto, 1);
    registertest::OnModal<Tchecklist_item_job_frm> cancel([](Tchecklist_item_job_frm *w) { w->reject(); });
    // Emptied again, so that the id of 0 after the cancelled choice shows that nothing was filled
    // in.
    chosen = {};
    EXPECT_FALSE(ShowChecklistItemJobs(15985, false, false, &chosen));
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(chosen.id, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Looks at one checklist with a header and an item below it from two sides: how the item window
// and its edit dialog treat the two, and what the exported XML contains.
TEST_F(ChecklistDefinitions, HeaderItemsShowInBoldAndTheXmlFormIsSavedToTheFileNamed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dropNamed("checklist", "checklist_id", QStringLiteral("%15986"));
    serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15986"));
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15986, 1)"));
    // The items are given fixed ids, so their names can be inserted in the same step and the
    // second item can refer to the first through ref_id 159861.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CHECKLIST', 1, "
                             "15986, 'Vastag lista 15986'), ('CHECKLIST_ITEM', 1, 159861, 'Fékek'), ('CHECKLIST_ITEM', 1, "
                             "159862, 'Fékbetét')"));
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, ref_id, "
                             "item_type_id) values (159861, 15986, 1, 'y', 0, 0), (159862, 15986, 2, null, 159861, 3)"));
    const auto cleanup = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15986"));
        // The item names are removed by id, because Fékek and Fékbetét are common words and a
        // deletion by name could take the names of other checklists' items.
        serverSql(QStringLiteral("delete from params_name where table_id = 'CHECKLIST_ITEM' and record_id in (159861, "
                                 "159862)"));
        dropNamed("checklist", "checklist_id", QStringLiteral("%15986"));
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("lista_15986.xml"));
    QMap<QString, bool> bold;
    bool memosHiddenOnHeader = false, memosEnabled = false;
    open<TChecklist_frm>([&](TChecklist_frm *list) {
        ASSERT_TRUE(list->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Vastag lista 15986")));
        auto *xml = list->findChild<TZButton *>(QStringLiteral("b_xml_export"));
        ASSERT_TRUE(xml);
        // The button is hidden, so it is pressed through click() below, which needs an enabled
        // button but not a visible one, unlike a simulated mouse click.
        EXPECT_TRUE(xml->isHidden());
        {
            registertest::OnModal<QFileDialog> save([&](QFileDialog *d) {
                auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(edit);
                edit->setText(target);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            xml->click();
            EXPECT_TRUE(save.answered());
        }
        registertest::OnModal<Tchecklist_item_frm> items([&](Tchecklist_item_frm *w) {
            QAbstractItemModel *model = w->tv->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                // Column 1 holds the item's name. A row without a font of its own gives a default
                // QFont, which counts as not bold.
                const QString name = model->index(row, 1).data().toString();
                bold[name] = model->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
            }
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Fékek")));
            registertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                // A header has no memo templates, so the button is put away altogether, while the
                // ordinary item below must show it both visible and enabled. Both dialogs are
                // rejected, so nothing is changed.
                auto *memos = d->findChild<QPushButton *>(QStringLiteral("b_memos"));
                memosHiddenOnHeader = memos->isHidden();
                d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Fékbetét")));
            registertest::OnModal<TMasterEditDialog> item([&](TMasterEditDialog *d) {
                memosEnabled = d->findChild<QPushButton *>(QStringLiteral("b_memos"))->isEnabled() &&
                               !d->findChild<QPushButton *>(QStringLiteral("b_memos"))->isHidden();
                d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            w->reject();
        });
        QTest::mouseClick(list->findChild<TZButton *>(QStringLiteral("b_items")), Qt::LeftButton);
        EXPECT_TRUE(items.answered());
    });
    // Comparing the whole map also proves that the grid lists these two names and no others.
    EXPECT_EQ(bold, (QMap<QString, bool>{{QStringLiteral("Fékek"), true}, {QStringLiteral("Fékbetét"), false}}));
    EXPECT_TRUE(memosHiddenOnHeader);
    EXPECT_TRUE(memosEnabled);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is read as UTF-8, which the accented item name needs to be found. Only the XML
    // declaration at the start and that name are checked, so the layout of the form may change
    // freely.
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fékbetét"))) << text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}
