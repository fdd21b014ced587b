// The checklist definitions' calls against the reference server: a write with id 0 makes
// a row and the same call with its id changes it; restoring sends every value back with
// only the deleted mark cleared; checklist names per language, the default and the
// deleted mark; reasons of no checklist; preselections without a registration date; a
// job named by its service-menu code; the definition file's name kept to a plain name of
// one checklist; the reload's reset; the shared tablet module made once.
#include "../masterdata/registertestsupport.h"

#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>

using namespace qiro::frontoffice;
using registertest::RegisterTest;

namespace {

// The cases that seed data use checklist ids of their own and put them into the names, so one case
// does not find the rows of another.
class ChecklistModel : public RegisterTest
{
protected:
    // A checklist of this case with one header item.
    void seedChecklist(int id, const QString &name)
    {
        // Writes two rows, the checklist and its name in language 1, and no items; a case adds
        // those it needs. The first arg fills both places of %1 in the second statement.
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (%1, 2)").arg(id));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('CHECKLIST', 1, %1, '%2')")
                      .arg(id)
                      .arg(name));
    }

    QList<QVariantMap> rowsOf(TZRpcClientDBQuery &query)
    {
        // Copies the whole result, so a caller can search it without moving the query. Field names
        // become upper case, which the lookups by key rely on. An empty result gives an empty
        // list, and the query is left at its end.
        QList<QVariantMap> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            QVariantMap row;
            for (int i = 0; i < query.FieldCount(); ++i)
                row.insert(query.Fields(i)->FieldName().toUpper(), query.Fields(i)->Value());
            rows << row;
        }
        return rows;
    }
};

} // namespace

// Follows one item through four writes of the same call: made, renamed, marked deleted and
// restored. The last part checks that an item cannot hang on one of another checklist.
TEST_F(ChecklistModel, AnItemIsMadeChangedDeletedAndRestoredWithAllItsValues)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedChecklist(15901, QStringLiteral("Teszt lista 15901"));
    TChecklistItem header;
    header.checklistId = 15901;
    header.name = QStringLiteral("Fék lépés");
    header.header = true;
    header.refId = 15;      // a header refers to nothing
    header.itemTypeId = 3;  // and has no type
    const int headerId = WriteChecklistItem(header);
    ASSERT_GT(headerId, 0);
    // 15 and 3 were sent, but a header is stored with 0 for both.
    EXPECT_EQ(serverValue(QStringLiteral("select header || '|' || ref_id || '|' || item_type_id from checklist_item "
                                         "where checklist_item_id = %1")
                              .arg(headerId)),
              QStringLiteral("y|0|0"));

    TChecklistItem item;
    item.checklistId = 15901;
    item.name = QStringLiteral("Fékbetét vastagság");
    item.memo = QStringLiteral("mm-ben");
    item.refId = headerId;
    item.itemTypeId = 3;
    item.valueSize = 4;
    item.valueDecimal = 1;
    item.valueFormatHint = QStringLiteral("0.0");
    item.otherFcjAllowed = true;
    item.definitionFileIdent = QStringLiteral("1/01");
    // The new id is put back into the item, because the writes that follow find their row by it.
    item.id = WriteChecklistItem(item);
    ASSERT_GT(item.id, headerId);
    item.name = QStringLiteral("Első fékbetét vastagság");
    EXPECT_EQ(WriteChecklistItem(item), item.id) << "the same call with the id changes the row";
    // Deleting is a mark sent with the ordinary write. The row stays in the table with its values,
    // which is what makes restoring possible.
    item.deleted = true;
    WriteChecklistItem(item);

    TZRpcClientDBQuery live, all;
    OpenChecklistItems(live, 15901, false);
    // The one row left is the header.
    EXPECT_EQ(rowsOf(live).size(), 1) << "the deleted item is left out";
    OpenChecklistItems(all, 15901, true);
    TChecklistItem restored;
    // The full list holds the header as well, so the item is picked by its id. If it were not
    // there, restored would keep its initial id and the ASSERT below would stop the case.
    for (const QVariantMap &row : rowsOf(all))
        if (row.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt() == item.id)
            restored = TChecklistItem::FromRow(row);
    ASSERT_EQ(restored.id, item.id);
    EXPECT_TRUE(restored.deleted);
    EXPECT_EQ(restored.name, QStringLiteral("Első fékbetét vastagság"));
    restored.deleted = false;
    // The whole item is written back, so a value that FromRow failed to read would be lost here.
    // The select below therefore compares the stored columns one by one.
    WriteChecklistItem(restored);
    // 'live' stands for null: restoring empties the mark instead of storing another letter.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, 'live') || '|' || value_size || '|' || "
                                         "value_decimal || '|' || value_format_hint || '|' || other_fcj_allowed || '|' "
                                         "|| definition_file_ident || '|' || ref_id || '|' || item_type_id from "
                                         "checklist_item where checklist_item_id = %1")
                              .arg(item.id)),
              QStringLiteral("live|4|1|0.0|y|1/01|%1|3").arg(headerId));
    // The name was sent with all four writes, yet there is still one row: a later write changes
    // the name and does not add a second.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from params_name where table_id = 'CHECKLIST_ITEM' and "
                                         "record_id = %1")
                              .arg(item.id)),
              QStringLiteral("1"))
        << "one name per language";

    const TChecklistHeaders headers = LoadChecklistHeaders(15901);
    // Two live items exist by now, but only the one marked as header is offered here.
    ASSERT_EQ(headers.headers.size(), 1);
    EXPECT_EQ(headers.headers.first().value(QStringLiteral("NAME")).toString(), QStringLiteral("Fék lépés"));
    // A lower bound, as the types are the server's own data and not seeded by this case.
    EXPECT_GE(headers.itemTypes.size(), 10);

    TChecklistItem foreign = item;
    // Id 0 asks for a new row, so the write is judged as a new item whose parent belongs to
    // another checklist, and it has to throw.
    foreign.id = 0;
    foreign.refId = 15311; // a step of the demo checklist, not of this one
    EXPECT_ANY_THROW(WriteChecklistItem(foreign));
}

// One checklist is made, renamed, set as default, deleted and restored. The calls after the first
// write all use the id it returned.
TEST_F(ChecklistModel, AChecklistIsNamedFoundMadeDefaultAndDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TChecklistHead head;
    head.name = QStringLiteral("Téli átvizsgálás 15902");
    head.memo = QStringLiteral("Novembertől");
    head.sablonCode = QStringLiteral("WINTER");
    const int id = WriteChecklist(head);
    ASSERT_GT(id, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(brand_id, 'none') || '|' || sablon_kind || '|' || sablon_code "
                                         "from checklist where checklist_id = %1")
                              .arg(id)),
              QStringLiteral("none|1|WINTER"))
        << "no make is null, a new checklist is of kind 1";
    EXPECT_EQ(FindChecklistByName(QStringLiteral("TéLI átvizsgálás 15902")), id) << "letter case aside";
    // A name that differs in one digit is not found, and not found is reported as 0, not as an
    // error.
    EXPECT_EQ(FindChecklistByName(QStringLiteral("Téli átvizsgálás 15903")), 0);
    head.id = id;
    head.brandId = 2;
    head.name = QStringLiteral("Téli átvizsgálás KIA 15902");
    // The write with an id changes the name in place, so the two lookups below must find the new
    // name and no longer the old one.
    EXPECT_EQ(WriteChecklist(head), id);
    EXPECT_EQ(FindChecklistByName(QStringLiteral("Téli átvizsgálás 15902")), 0) << "the old name is gone";
    EXPECT_EQ(FindChecklistByName(QStringLiteral("téli átvizsgálás kia 15902")), id);

    seedChecklist(15903, QStringLiteral("Régi alapértelmezett 15903"));
    // The old default is set directly in the table, so that SetDefaultChecklist has a mark to take
    // away from another checklist.
    serverSql(QStringLiteral("update checklist set def = 'y' where checklist_id = 15903"));
    SetDefaultChecklist(id);
    // group_concat lists each checklist still marked, so equality with a single id shows both that
    // the new mark is set and that the old one is gone.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(checklist_id) from checklist where def = 'y'")),
              QString::number(id))
        << "one default";

    SetChecklistDeleted(id, true);
    // The same query object is opened twice, first without and then with the deleted checklists;
    // the second opening replaces the rows of the first.
    TZRpcClientDBQuery list;
    OpenChecklistList(list, false);
    bool listed = false;
    for (const QVariantMap &row : rowsOf(list))
        listed = listed || row.value(QStringLiteral("CHECKLIST_ID")).toInt() == id;
    EXPECT_FALSE(listed);
    OpenChecklistList(list, true);
    for (const QVariantMap &row : rowsOf(list))
        if (row.value(QStringLiteral("CHECKLIST_ID")).toInt() == id) {
            // Still false from the first pass, so it can become true only through a row of the
            // second list.
            listed = true;
            EXPECT_EQ(row.value(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Téli átvizsgálás KIA 15902"));
            EXPECT_EQ(row.value(QStringLiteral("MEMO")).toString(), QStringLiteral("Novembertől"));
        }
    EXPECT_TRUE(listed);
    SetChecklistDeleted(id, false);
    // As with items, a restored checklist has null in the column, shown here as 'live'.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, 'live') from checklist where checklist_id = %1").arg(id)),
              QStringLiteral("live"));
}

// The parts share checklist 15904 and run in order: reasons, preselections, then the jobs and memo
// templates of one item. The imports are checked against rows written earlier in the case.
TEST_F(ChecklistModel, ReasonsPreselectionsJobsAndMemoTemplates)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedChecklist(15904, QStringLiteral("Lista 15904"));
    // No checklist is set on this one, which makes it a general reason.
    TChecklistDenialReason nowhere;
    nowhere.description = QStringLiteral("Általános ok 15904");
    nowhere.id = WriteChecklistDenialReason(nowhere);
    ASSERT_GT(nowhere.id, 0);
    bool listed = false;
    // General reasons of other origin may be listed too, so the new one is looked for by its id.
    for (const QVariantMap &row : ChecklistResultRows(LoadChecklistDenialReasons(0, false)))
        listed = listed || row.value(QStringLiteral("ID")).toInt() == nowhere.id;
    EXPECT_TRUE(listed) << "a reason of no checklist is listed under 0";

    // The last value marks the reason as deleted from the start, so that the import below meets a
    // deleted row of the same text.
    TChecklistDenialReason own{0, 15904, QStringLiteral("Drága 15904"), QString(), true};
    own.id = WriteChecklistDenialReason(own);
    // Matches the deleted "Drága 15904" although the first letter differs in case: the row comes
    // back to life and keeps its old spelling. The second text matches nothing and makes a new
    // reason.
    ImportChecklistDenialReason(15904, QStringLiteral("drága 15904"));
    ImportChecklistDenialReason(15904, QStringLiteral("Új ok 15904"));
    const QList<QVariantMap> reasons = ChecklistResultRows(LoadChecklistDenialReasons(15904, false));
    QStringList names;
    for (const QVariantMap &row : reasons)
        names << row.value(QStringLiteral("DESCRIPTION")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Drága 15904"), QStringLiteral("Új ok 15904")}))
        << "the import brought the deleted reason back instead of a second one";

    TChecklistPreselect dated;
    dated.checklistId = 15904;
    dated.fcjCode = QStringLiteral("S0101");
    dated.name = QStringLiteral("Első szerviz");
    dated.year = 1;
    dated.km = 15000;
    dated.csp = dated.intService = true;
    dated.regFrom = QDate(2021, 3, 1);
    const int datedId = WriteChecklistPreselect(dated);
    // The id of the first row went into datedId and not into dated, so the copy still asks for a
    // new row. It differs from the first in its km alone.
    TChecklistPreselect open = dated;
    open.km = 30000;
    const int openId = WriteChecklistPreselect(open);
    // Marks that were not set are stored as null, shown as '-', and not as 'n'. INT is quoted
    // because it is also a type name in SQL.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(reg_from, 1, 10) || '|' || coalesce(reg_to, 'none') || '|' || "
                                         "csp || '|' || coalesce(sara, '-') || '|' || \"INT\" from "
                                         "checklist_fcj_preselect where id = %1")
                              .arg(datedId)),
              QStringLiteral("2021-03-01|none|y|-|y"));
    open.id = openId;
    // An invalid QDate must empty a column that already holds 2021-03-01, so the row is written
    // once with the date and then again without it.
    open.regFrom = QDate();
    WriteChecklistPreselect(open);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(reg_from, 'none') from checklist_fcj_preselect where id = %1")
                              .arg(openId)),
              QStringLiteral("none"))
        << "no registration date is sent as an empty text";
    // The code S0101, year 1 and km 15000 match the dated row; the other row has 30000 km and is
    // left alone. The values come as the texts of a workbook row: "x" sets a mark, "n" and an
    // empty text do not, and the two dates are passed separately.
    ImportChecklistPreselect(15904,
                             {QStringLiteral("S0101"), QStringLiteral("Első szerviz"), QStringLiteral("1"),
                              QStringLiteral("15000"), QStringLiteral("x"), QString(), QStringLiteral("n"), QString(),
                              QString()},
                             QDate(2022, 1, 1), QDate());
    const QList<QVariantMap> preselects = ChecklistResultRows(LoadChecklistPreselects(15904, false));
    ASSERT_EQ(preselects.size(), 2) << "the import matched the row of the same code, year and km";
    const TChecklistPreselect imported = TChecklistPreselect::FromRow(preselects.first());
    EXPECT_EQ(imported.id, datedId);
    EXPECT_TRUE(imported.csp);
    EXPECT_FALSE(imported.major) << "an \"n\" in the workbook is no mark";
    // It was set before the import, so an empty cell clears a mark instead of leaving the old
    // value.
    EXPECT_FALSE(imported.intService);
    // A restore sends the row back as it was read: the period must survive the reading.
    EXPECT_EQ(imported.regFrom, QDate(2022, 1, 1));
    EXPECT_FALSE(imported.regTo.isValid());

    // The item is put directly into the table with a known id, as owner of the jobs and memo
    // templates below.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, ref_id, item_type_id) "
                             "values (15905, 15904, 0, 1)"));
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, menu_level, code, last_level, fixed_price, tax_value, "
                             "description) values (15910, 1, 'T15910', 'y', 12000, 3240, 'Fékfolyadék csere 15910')"));
    const TFcjJobData known = GetFcjDataForItemJob(QStringLiteral("T15910"));
    EXPECT_EQ(known.description, QStringLiteral("Fékfolyadék csere 15910"));
    EXPECT_DOUBLE_EQ(known.netto, 12000);
    // Gross is the net price plus the tax amount of the row: 12000 + 3240 = 15240.
    EXPECT_DOUBLE_EQ(known.brutto, 15240);
    // An unknown code is not an error; it gives an empty description, by which a caller can tell.
    EXPECT_TRUE(GetFcjDataForItemJob(QStringLiteral("NINCS-15905")).description.isEmpty());
    // This job has both a name of its own and a code, and the list below must show the text of the
    // code, not "Saját név". The next one has no code and keeps its own name.
    const int coded = WriteChecklistItemJob({0, 15905, QStringLiteral("Saját név"), QStringLiteral("T15910"), 1, 2});
    const int named = WriteChecklistItemJob({0, 15905, QStringLiteral("Ablaktörlő csere"), QString(), 3000, 3810});
    TZRpcClientDBQuery jobs;
    OpenChecklistItemJobs(jobs, 15905);
    QStringList shown;
    for (const QVariantMap &row : rowsOf(jobs))
        shown << row.value(QStringLiteral("ID")).toString() + u'=' + row.value(QStringLiteral("DESCRIPTION")).toString();
    // The job written second stands first, so the list does not follow the order of writing; here
    // it is ordered by the text shown.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("%1=Ablaktörlő csere").arg(named),
                                  QStringLiteral("%1=Fékfolyadék csere 15910").arg(coded)}));
    DeleteChecklistItemJob(coded);
    const int memo = WriteChecklistItemMemo(0, 15905, QStringLiteral("Kopott lapát."));
    // As with the other writes, id 0 made the row and the returned id changes it.
    EXPECT_EQ(WriteChecklistItemMemo(memo, 15905, QStringLiteral("Kopott, csíkoz.")), memo);
    DeleteChecklistItemMemo(memo);
    // Counted in the tables themselves: the one job left is the one without a code, and a deleted
    // job or memo template leaves no marked row behind.
    EXPECT_EQ(serverValue(QStringLiteral("select (select count(*) from checklist_item_job where checklist_item_id = "
                                         "15905) || '|' || (select count(*) from checklist_item_memo where "
                                         "checklist_item_id = 15905)")),
              QStringLiteral("1|0"))
        << "jobs and memo templates go for good";
}

// The first half checks which file names a checklist accepts, the second what a reload clears. The
// export sits between them because it needs the job that the reset deletes.
TEST_F(ChecklistModel, TheDefinitionFileIsAPlainNameOfOneChecklistAndAReloadStartsClean)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedChecklist(15906, QStringLiteral("Lista 15906"));
    seedChecklist(15907, QStringLiteral("Lista 15907"));
    // The name has to be a single path segment: one with a slash or a backslash is refused, and so
    // is an empty one. The import keeps the workbook on the server as evhc/ followed by the name.
    for (const QString &bad : {QStringLiteral("../evhc_15906.xlsx"), QStringLiteral("sub/evhc_15906.xlsx"),
                               QStringLiteral("evhc\\15906.xlsx"), QString()})
        EXPECT_ANY_THROW(SaveDefinitionFileName(15906, bad)) << bad.toStdString();
    SaveDefinitionFileName(15906, QStringLiteral("evhc_15906.xlsx"));
    // The lookup ignores letter case, so a name that differs only in capitals counts as taken. It
    // returns the owner's name as well as its id.
    const TDefinitionFileOwner owner = CheckDefinitionFileExists(QStringLiteral("EVHC_15906.xlsx"));
    EXPECT_EQ(owner.checklistId, 15906);
    EXPECT_EQ(owner.checklistName, QStringLiteral("Lista 15906"));
    // Any id below 1 means that no checklist has the file, so test for that and not for exactly 0.
    EXPECT_LT(CheckDefinitionFileExists(QStringLiteral("evhc_nincs_15906.xlsx")).checklistId, 1);
    // 15907 was seeded as well, so the write fails because of the name and not for want of the
    // checklist.
    EXPECT_ANY_THROW(SaveDefinitionFileName(15907, QStringLiteral("evhc_15906.xlsx"))) << "another checklist's file";

    // The item and its job get fixed ids, so that both the export and the reset can be checked by
    // them.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, ref_id, item_type_id) values "
                             "(15908, 15906, 0, 1)"));
    serverSql(QStringLiteral("insert into checklist_item_job (id, checklist_item_id, name) values (15909, 15908, 'Csere')"));
    WriteChecklistMasterData(15906, QStringLiteral("VERSION"), QStringLiteral("1"));
    // The same key again replaces the value: the select gives "2", not "1,2".
    WriteChecklistMasterData(15906, QStringLiteral("VERSION"), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(value) from checklist_master_data where checklist_id = "
                                         "15906")),
              QStringLiteral("2"));
    const QString xml = ExportChecklistToXml(15906);
    EXPECT_TRUE(xml.contains(QStringLiteral("checklist_item_id=\"15908\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("name=\"Csere\"")));
    ResetChecklistBeforeReimport(15906);
    // The reset treats its tables differently: items stay with the deleted mark 'y', while their
    // jobs and the master data are really removed.
    EXPECT_EQ(serverValue(QStringLiteral("select (select deleted from checklist_item where checklist_item_id = 15908) || "
                                         "'|' || (select count(*) from checklist_item_job where id = 15909) || '|' || "
                                         "(select count(*) from checklist_master_data where checklist_id = 15906)")),
              QStringLiteral("y|0|0"));
}

// Instance() gives one module for the whole process, so this case needs to start without one and
// must not leave one behind.
TEST_F(ChecklistModel, TheTabletModuleAndItsInputWindowsAreMadeOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(Tchecklist_data_mod::Instance(), nullptr);
    ASSERT_TRUE(CreateChecklistDataModule());
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    ASSERT_NE(dm, nullptr);
    // The module is the session's: it goes at the end of the case, whatever happens.
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    // Kept as a plain pointer to compare with later: the second call must leave the very same
    // window in place.
    Tvirtual_keyboard_form_frm *keyboard = dm->virtual_keyboard_form;
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(dm->UseVirtualKeyboard);
    EXPECT_FALSE(dm->ShowWindowFrame);
    EXPECT_FALSE(dm->AfterTenderAllowed);
    EXPECT_FALSE(dm->OtherFcjEverywhere);
    EXPECT_EQ(keyboard->CurrentKeyboardId(), 15401) << "the layout of the active language";
    // Empties the record of calls sent so far, so that the loading of the layouts at the first
    // creation is not counted below.
    takeSent();
    // Changed from its starting value false, so that a second preparation would show by setting it
    // back.
    dm->ShowWindowFrame = true;
    // Returns true for a module that already exists, so callers need not ask first whether it was
    // made.
    ASSERT_TRUE(CreateChecklistDataModule());
    EXPECT_EQ(Tchecklist_data_mod::Instance(), dm);
    EXPECT_EQ(dm->virtual_keyboard_form.data(), keyboard);
    EXPECT_TRUE(dm->ShowWindowFrame) << "a second call prepares nothing again";
    const QList<choosertest::Sent> sent = takeSent();
    for (const choosertest::Sent &s : sent) {
        EXPECT_NE(s.method, QStringLiteral("VirtualKeyboardInterface.getKeyboardsInitValues"))
            << "the layouts were loaded once, at the first call";
    }
    // A QPointer turns null when its object is destroyed, while the plain pointer would keep the
    // old address; it has to be made before the delete.
    const QPointer<Tvirtual_keyboard_form_frm> window(keyboard);
    delete Tchecklist_data_mod::Instance();
    // Instance() goes back to null with the module, so the delete in the guard then does nothing.
    EXPECT_EQ(Tchecklist_data_mod::Instance(), nullptr);
    EXPECT_TRUE(window.isNull()) << "without a main window the input windows go with the module";
}
