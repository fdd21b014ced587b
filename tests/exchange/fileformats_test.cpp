// The file formats: the rules a definition must keep before it is stored and the document
// that stores it; the list over the reference server (what a user without the support role
// may modify, deleted rows, delete and restore, the start's brand and right gate); the
// transfer of a definition out into a folder and back in, and the import's refusals.

#include "chooserfixture.h"
#include "qtwait.h"
#include "progresscaptions.h"
#include "quickjobslog.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/fileformatdef.h"
#include "exchange/fileformats/fileformateditor.h"
#include "exchange/fileformats/fileformatlist.h"
#include "exchange/fileformats/filestart.h"
#include "exchange/jobs/serverjobsview.h"
#include "exchange/reports/auditexports.h"
#include "invoicing/search/billheadersearch.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "base/clock.h"
#include "base/filenametext.h"
#include "rpc/servercopy.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "exchange/jobs/jobshelpers.h"
#include "shell/runslot.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace choosertest;
using namespace qiro::exchange;

namespace {

QVariantMap row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap m;
    for (const auto &[k, v] : values)
        m.insert(QLatin1String(k), v);
    return m;
}

// An IN price list: a required supplier asked at the start, a required article number and
// price on the item lines.
TFileFormatDefinition priceList()
{
    TFileFormatDefinition d;
    d.head = row({{"format_head_id", "ARL"}, {"description", "Árlista"}, {"line_tab_type_id", "tab"},
                  {"in_out", "IN"}, {"functioncode", "edifact_importing"}, {"t_functioncode", "edifact_importing"},
                  {"write_mode", "APPEND"}, {"separator", "\t"}, {"extra_key", "marad"}});
    d.fields = {row({{"field_id", "cus_guid"}, {"field_description", "Szállító"}, {"required", "y"}}),
                row({{"field_id", "art_number"}, {"field_description", "Cikkszám"}, {"required", "y"}}),
                row({{"field_id", "price"}, {"field_description", "Listaár"}, {"required", "y"}}),
                row({{"field_id", "line_type"}, {"field_description", "Sor azonosító"}})};
    d.headfields = {row({{"rownum", 1}, {"field_id", "cus_guid"}, {"field_type_id", "C"}, {"nullable", "n"},
                         {"field_description", "Szállító"}})};
    d.lines = {row({{"rownum", 1}, {"line_type_id", "ITEM"}, {"line_description", "Tétel sor"},
                    {"sequence", ">1000"}, {"min_length", 0}, {"max_length", 200}})};
    d.fitems = {row({{"rownum", 1}, {"line_type_id", "ITEM"}, {"field_id", "art_number"}, {"tab_number", 1}}),
                row({{"rownum", 2}, {"line_type_id", "ITEM"}, {"field_id", "price"}, {"tab_number", 2}})};
    return d;
}

TEST(FileFormatRules, EachRuleIsRefusedWithWhatItsMessageNames)
{
    const struct
    {
        const char *name;
        std::function<void(TFileFormatDefinition &)> change;
        TFileFormatRule rule;
        QStringList names;
    } cases[] = {
        {"sound", [](TFileFormatDefinition &) {}, TFileFormatRule::None, {}},
        {"no name", [](TFileFormatDefinition &d) { d.head[QStringLiteral("description")] = QStringLiteral(" "); },
         TFileFormatRule::MissingHead, {QStringLiteral("description")}},
        {"no layout", [](TFileFormatDefinition &d) { d.head.remove(QStringLiteral("line_tab_type_id")); },
         TFileFormatRule::MissingHead, {QStringLiteral("line_tab_type_id")}},
        {"required unused", [](TFileFormatDefinition &d) { d.fitems.removeLast(); },
         TFileFormatRule::RequiredFieldUnused, {QStringLiteral("Listaár")}},
        {"line code without field",
         [](TFileFormatDefinition &d) {
             d.lines[0][QStringLiteral("line_code")] = QStringLiteral("T");
             d.lines[0][QStringLiteral("sequence")] = QString();
         },
         TFileFormatRule::LineCodeWithoutField, {QStringLiteral("Tétel sor")}},
        {"line code with its field",
         [](TFileFormatDefinition &d) {
             d.lines[0][QStringLiteral("line_code")] = QStringLiteral("T");
             d.fitems << row({{"line_type_id", "ITEM"}, {"field_id", "line_type"}, {"tab_number", 3}});
         },
         TFileFormatRule::None, {}},
        {"no range", [](TFileFormatDefinition &d) { d.lines[0][QStringLiteral("sequence")] = QString(); },
         TFileFormatRule::LineTypeWithoutRange, {QStringLiteral("Tétel sor")}},
        {"operator not allowed", [](TFileFormatDefinition &d) { d.lines[0][QStringLiteral("sequence")] = QStringLiteral("!1"); },
         TFileFormatRule::BadSequence, {QStringLiteral("Tétel sor")}},
        {"duplicate line type", [](TFileFormatDefinition &d) { d.lines << d.lines.first(); },
         TFileFormatRule::DuplicateLineType, {QStringLiteral("Tétel sor")}},
        {"no line field",
         [](TFileFormatDefinition &d) {
             d.fitems.clear();
             for (auto &f : d.fields)
                 f[QStringLiteral("required")] = QString();
         },
         TFileFormatRule::NoLineField, {}},
        {"duplicate ordinal", [](TFileFormatDefinition &d) { d.fitems[1][QStringLiteral("tab_number")] = 1; },
         TFileFormatRule::DuplicateOrdinal, {QStringLiteral("Tétel sor")}},
        {"start field twice", [](TFileFormatDefinition &d) { d.headfields << d.headfields.first(); },
         TFileFormatRule::HeadFieldTwice, {QStringLiteral("Szállító")}},
        {"start field as line field",
         [](TFileFormatDefinition &d) {
             d.fitems << row({{"line_type_id", "ITEM"}, {"field_id", "cus_guid"}, {"tab_number", 4}});
         },
         TFileFormatRule::HeadFieldAsLineField, {QStringLiteral("Szállító")}},
        {"IN line field twice",
         [](TFileFormatDefinition &d) {
             d.fitems << row({{"line_type_id", "ITEM"}, {"field_id", "price"}, {"tab_number", 5}});
         },
         TFileFormatRule::LineFieldTwice, {QStringLiteral("Listaár")}},
        {"OUT line field twice",
         [](TFileFormatDefinition &d) {
             d.head[QStringLiteral("in_out")] = QStringLiteral("OUT");
             d.fitems << row({{"line_type_id", "ITEM"}, {"field_id", "price"}, {"tab_number", 5}});
         },
         TFileFormatRule::None, {}},
    };
    for (const auto &c : cases) {
        TFileFormatDefinition d = priceList();
        c.change(d);
        const TFileFormatRuleFailure failure = CheckFileFormatRules(d);
        EXPECT_EQ(int(failure.rule), int(c.rule)) << c.name;
        EXPECT_EQ(failure.names, c.names) << c.name;
    }
}

TEST(FileFormatRules, LayoutKeysAndRanges)
{
    EXPECT_TRUE(LayoutHasSeparator(QStringLiteral("tab_heder")));
    EXPECT_TRUE(LayoutHasHeaderNames(QStringLiteral("tab_heder")));
    EXPECT_FALSE(LayoutHasHeaderNames(QStringLiteral("tab")));
    EXPECT_FALSE(LayoutHasSeparator(QStringLiteral("fixtab")));
    EXPECT_TRUE(LayoutIgnoresPositions(QStringLiteral("fixtab")));
    EXPECT_FALSE(LayoutIgnoresPositions(QStringLiteral("fix_heder")));
    EXPECT_EQ(SequenceText(QStringLiteral(">"), 1000), QStringLiteral(">1000"));
    EXPECT_EQ(SequenceText(QString(), 5), QString());
    EXPECT_TRUE(IsValidSequence(QStringLiteral("=1")));
    EXPECT_FALSE(IsValidSequence(QStringLiteral(">1.000")));
    EXPECT_FALSE(IsValidSequence(QStringLiteral(">")));
}

TEST(FileFormatRules, TheWriteDocumentKeepsTheServersKeyOrderAndTheHeadWhole)
{
    const QVariant doc = FileFormatWriteDocument(priceList());
    const QString json = qiro::toJsonText(doc);
    // Rows without numbers or display columns, keys in the order the server reads them.
    EXPECT_TRUE(json.contains(QStringLiteral("\"lines\":[{\"line_type_id\":\"ITEM\",\"line_code\":null,"
                                             "\"sequence\":\">1000\",\"min_length\":0,\"max_length\":200}]")))
        << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"headfields\":[{\"field_id\":\"cus_guid\",\"field_type_id\":\"C\","
                                             "\"fix_value\":null,\"nullable\":\"n\"}]")))
        << json.toStdString();
    EXPECT_FALSE(json.contains(QStringLiteral("rownum")));
    EXPECT_FALSE(json.contains(QStringLiteral("\"fields\"")));
    const QVariant head = JsonReadVar(doc, QStringLiteral("head"));
    // IN keeps no write mode; the process type's own right is stored as none; a key the
    // editor does not know goes back; the TAB separator stays the character.
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("write_mode")), QString());
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("functioncode")), QString());
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("extra_key")), QStringLiteral("marad"));
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("separator")), QStringLiteral("\t"));
    TFileFormatDefinition out = priceList();
    out.head[QStringLiteral("in_out")] = QStringLiteral("OUT");
    out.head[QStringLiteral("functioncode")] = QStringLiteral("inv_edit");
    const QVariant outHead = JsonReadVar(FileFormatWriteDocument(out), QStringLiteral("head"));
    EXPECT_EQ(JsonReadStr(outHead, QStringLiteral("write_mode")), QStringLiteral("APPEND"));
    EXPECT_EQ(JsonReadStr(outHead, QStringLiteral("functioncode")), QStringLiteral("inv_edit"));
}

TEST(FileFormatStart, ABrandMustBeInTheMainWindowsBrandAndTheRightHeld)
{
    const struct
    {
        const char *brand, *main;
        int right;
        bool allowed;
    } cases[] = {
        {"", "Opel", 1, true},     {"FORD", "Ford Kelet", 1, true}, {"ford", "FORD", 1, true},
        {"FORD", "Opel", 1, false}, {"", "Opel", 0, false},         {"FORD", "Ford", 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFormatStartAllowed(QString::fromLatin1(c.brand), QString::fromLatin1(c.main), c.right),
                  c.allowed)
            << c.brand << " " << c.main << " " << c.right;
}

class FileFormatListTest : public ChooserSessionTest
{
protected:
    // The list's menu item asks "export_import_format_edit", and the server asks it of the
    // list's delete marks: Kiss Anna holds it for the case alone.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'EXPORT_IMPORT_FORMAT_EDIT')"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        RegisterExchangeModule();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'EXPORT_IMPORT_FORMAT_EDIT'"));
        ChooserSessionTest::TearDown();
    }

    // Moves the list to a format's row; false when it is not listed.
    static bool focus(Tfile_format_frm *w, const QString &code)
    {
        if (!w->memData()->Locate(QStringLiteral("format_head_id"), code, 0))
            return false;
        w->tv->SetFocusedRowIndex(w->memData()->RecNo() - 1);
        w->Data_to_panel();
        return true;
    }

    static QStringList codes(Tfile_format_frm *w)
    {
        QStringList list;
        TDataSet *d = w->memData();
        for (d->First(); !d->Eof(); d->Next())
            list << d->FieldByName(QStringLiteral("format_head_id"))->AsString();
        return list;
    }
};

TEST_F(FileFormatListTest, TheSupplierPartListShowsItsFormatsAndWhatMayBeModified)
{
    QStringList live, withDeleted;
    bool modSystem = true, modOwn = false, delOnDeleted = false, modDeleted = true, deletedColumn = true;
    QString delCaption;
    OnModal<Tfile_format_frm> shown([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        live = codes(w);
        deletedColumn = w->tv->ColumnByFieldName(QStringLiteral("DELETED"))->Visible();
        // A system format is not the ordinary user's to modify; the user's own one is.
        if (focus(w, QStringLiteral("ARLISTA_CSV")))
            modSystem = w->b_mod_rec->isEnabled();
        serverSql(QStringLiteral("update file_format_head set system_type = 'n' where format_head_id = 'ARLISTA_CSV'"));
        w->RefreshFormatList();
        if (focus(w, QStringLiteral("ARLISTA_CSV")))
            modOwn = w->b_mod_rec->isEnabled();
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(5, 5));
        withDeleted = codes(w);
        if (focus(w, QStringLiteral("ARLISTA_FIX_REGI"))) {
            modDeleted = w->b_mod_rec->isEnabled();
            delOnDeleted = w->b_del_rec->isEnabled();
            delCaption = w->b_del_rec->text();
        }
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_file_format_2"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(live.contains(QStringLiteral("ARLISTA_CSV"))) << live.join(u',').toStdString();
    EXPECT_FALSE(live.contains(QStringLiteral("ARLISTA_FIX_REGI")));
    EXPECT_FALSE(live.contains(QStringLiteral("ford_credit_note_import")));
    EXPECT_FALSE(deletedColumn);
    EXPECT_TRUE(withDeleted.contains(QStringLiteral("ARLISTA_FIX_REGI")));
    EXPECT_FALSE(modSystem);
    EXPECT_TRUE(modOwn);
    EXPECT_FALSE(modDeleted);
    EXPECT_TRUE(delOnDeleted);
    EXPECT_EQ(delCaption, GetLangText(1000143, QStringLiteral("Visszaállít")));
}

TEST_F(FileFormatListTest, DeleteAndRestoreAskFirstAndLeaveNoLock)
{
    QStringList afterDelete, afterRestore;
    OnModal<Tfile_format_frm> shown([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(5, 5));
        // "No" changes nothing.
        dialogs.answerNext(mrNo);
        if (focus(w, QStringLiteral("KIA1")))
            QTest::keyClick(w->tv, Qt::Key_Delete);
        dialogs.answerNext(mrYes);
        if (focus(w, QStringLiteral("KIA1")))
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        afterDelete << serverValue(QStringLiteral("select coalesce(deleted, '-') from file_format_head where "
                                                  "format_head_id = 'KIA1'"));
        dialogs.answerNext(mrYes);
        if (focus(w, QStringLiteral("KIA1")))
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        afterRestore << serverValue(QStringLiteral("select coalesce(deleted, '-') from file_format_head where "
                                                   "format_head_id = 'KIA1'"));
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ShowFileFormatList(nullptr, QStringLiteral("shipment_read"), QVariant(), QString());
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(afterDelete, QStringList{QStringLiteral("y")});
    EXPECT_EQ(afterRestore, QStringList{QStringLiteral("-")});
    const QStringList asked = dialogs.messages();
    ASSERT_EQ(asked.size(), 3) << asked.join(u'|').toStdString();
    EXPECT_EQ(asked.at(0), asked.at(1));
    EXPECT_EQ(asked.at(2), GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where record_id = 'KIA1'")),
              QStringLiteral("0"));
}

TEST_F(FileFormatListTest, AStartIsRefusedForAnotherBrandAndHandsTheCallerDocumentOn)
{
    TFileFormatStart started;
    int starts = 0;
    TSlotOverride over(TPartsServices::ShowFileFormatStartSlot(), [&](const TFileFormatStart &r) {
        started = r;
        ++starts;
    });
    // The main window's brand is the session's; a Ford format is refused under another.
    const bool ford = dm->CurrentBrandName().toUpper().contains(QLatin1String("FORD"));
    // The invoice readers need no right of their own here; one format names a right the
    // user lacks.
    serverSql(QStringLiteral("update file_format_process set t_functioncode = null where format_type_id = "
                             "'invoice_read'"));
    OnModal<Tfile_format_frm> shown([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        if (focus(w, QStringLiteral("ford_credit_note_import")))
            QTest::mouseClick(w->b_start, Qt::LeftButton);
        serverSql(QStringLiteral("update file_format_head set brand = null, functioncode = 'nincs_ilyen_jog' where "
                                 "format_head_id = 'ford_credit_note_import'"));
        w->RefreshFormatList();
        if (focus(w, QStringLiteral("ford_credit_note_import")))
            QTest::mouseClick(w->b_start, Qt::LeftButton);
        if (focus(w, QStringLiteral("UNIX_BILLINGDATA")))
            QTest::mouseClick(w->b_start, Qt::LeftButton);
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ShowInvoiceReadFormats(nullptr, QStringLiteral("ford_credit_note_import"), QStringLiteral("CUS-1"),
                           QStringLiteral("SZ-77"), 1);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(starts, ford ? 2 : 1);
    EXPECT_EQ(dialogs.messages().size(), ford ? 1 : 2);
    EXPECT_EQ(started.formatCode, QStringLiteral("UNIX_BILLINGDATA"));
    EXPECT_EQ(started.formatVersion, 3);
    EXPECT_EQ(JsonReadStr(started.document, QStringLiteral("invoice_number_to_read")), QStringLiteral("SZ-77"));
    EXPECT_EQ(JsonReadInt(started.document, QStringLiteral("report_line_no")), 1);
}

TEST_F(FileFormatListTest, ADefinitionGoesOutIntoAFolderAndBackInFocused)
{
    // The transfer needs the right of the format editors.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterExchangeModule();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString exported, imported, shownCode, errorText, missingText;
    OnModal<Texport_file_format_frm> exportWindow([&](Texport_file_format_frm *w) {
        w->e_outputdir->setText(folder.path());
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    ShowFileFormatExport(nullptr, QStringLiteral("supplier_partlist"), QStringLiteral("ARLISTA_CSV"));
    ASSERT_TRUE(exportWindow.answered());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs.messages().join(u'|').toStdString();
    exported = folder.path() + QStringLiteral("/") + files.first();
    // Read back as another code: the server stores it as a format of its own.
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll().replace("\"ARLISTA_CSV\"", "\"ARLISTA_CSV2\"");
    file.close();
    const QString copy = folder.path() + QStringLiteral("/masolat.fmt");
    QFile out(copy);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    const QString bad = folder.path() + QStringLiteral("/nem_formatum.txt");
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("{\"valami\": 1}");
    badFile.close();
    dialogs.clear();

    int listFocusedRow = -1;
    QString focusedCode;
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions tasks;
    OnModal<Timport_file_format_frm> importWindow([&](Timport_file_format_frm *w) {
        w->e_inputfile->setText(folder.path() + QStringLiteral("/hianyzo.fmt"));
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        missingText = dialogs.messages().value(0);
        w->e_inputfile->setText(bad);
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        errorText = dialogs.messages().value(1);
        // Pasted in double quotes.
        w->e_inputfile->setText(QStringLiteral("\"%1\"").arg(copy));
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        shownCode = w->e_format_code->text();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    OnModal<Tfile_format_frm> list([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        QTest::mouseClick(w->b_import, Qt::LeftButton);
        listFocusedRow = w->memData()->RecNo();
        focusedCode = qiro::exchange::RowText(w->memData(), QStringLiteral("format_head_id"));
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ShowFileFormatList(nullptr, QStringLiteral("supplier_partlist"), QVariant(), QString());
    ASSERT_TRUE(list.answered());
    ASSERT_TRUE(importWindow.answered());
    EXPECT_EQ(missingText, QStringLiteral("A %1/hianyzo.fmt fájl nem található").arg(folder.path()));
    EXPECT_EQ(errorText, GetLangText(1013238, QStringLiteral("Hibás fájl: nem tartalmaz export/imort formátumot!")));
    EXPECT_EQ(shownCode, QStringLiteral("ARLISTA_CSV2"));
    // The upload showed as the copying of files.
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Fájlok másolása"))) << tasks.Captions().join(u'|').toStdString();
    EXPECT_EQ(focusedCode, QStringLiteral("ARLISTA_CSV2"));
    EXPECT_GT(listFocusedRow, 0);
    // The copy holds the definition's rows.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from file_format_fitem where format_head_id = "
                                         "'ARLISTA_CSV2'")),
              QStringLiteral("3"));
}

} // namespace

namespace {

class FileFormatEditorTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    // Picks a lookup's row by its key.
    static void choose(TZDBLookupComboBox *combo, const QString &key) { combo->SetKeyValue(key); }
};

TEST_F(FileFormatEditorTest, TheLineFieldWindowRefusesInItsOrder)
{
    Tfile_format_insupd_frm editor(nullptr, QStringLiteral("supplier_partlist"), QStringLiteral("ARLISTA_CSV"), 2, 1);
    ASSERT_TRUE(editor.LoadDefinition());
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    const struct
    {
        const char *name;
        int ordinal;
        const char *field, *type;
        QString message;
    } cases[] = {
        {"ordinal 0", 0, "art_name", "C", QStringLiteral("Sorszám kötelező!")},
        {"no field", 4, "", "C", QStringLiteral("Mező azonosító kötelező!")},
        {"no type", 4, "art_name", "", QStringLiteral("Mező típus kötelező!")},
        {"start-time field", 4, "cus_guid", "C",
         QStringLiteral("A mező már szerepel: A folyamat indításakor a képernyőn megadandó mezők!")},
        {"IN line field twice", 4, "price", "N", QStringLiteral("A mező már szerepel: Mezők!")},
        {"ordinal taken", 1, "line_type", "C", QStringLiteral("A(z) Tétel sor sor típusban ez a sorszám már foglalt!")},
    };
    for (const auto &c : cases) {
        dialogs.clear();
        Tfile_fields_edit_frm w(&editor, 0, QStringLiteral("IN"), QStringLiteral("tab_heder"), editor.q_items(),
                                editor.q_headfields(), lists->GetFileLinetypesDS(QStringLiteral("supplier_partlist")),
                                lists->GetFileFieldTypesDS(), editor.FieldsSource(), QStringLiteral("ITEM"));
        w.e_tab_number->SetValue(c.ordinal);
        choose(w.dbc_field, QString::fromLatin1(c.field));
        choose(w.dbc_field_type, QString::fromLatin1(c.type));
        const int before = editor.q_items()->RecordCount();
        EXPECT_FALSE(w.write_data()) << c.name;
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(editor.q_items()->RecordCount(), before) << c.name;
    }
    // A separated layout with header names: positions off, header name on.
    Tfile_fields_edit_frm w(&editor, 0, QStringLiteral("IN"), QStringLiteral("tab_heder"), editor.q_items(),
                            editor.q_headfields(), nullptr, nullptr, nullptr, QStringLiteral("ITEM"));
    EXPECT_FALSE(w.e_start_pos->isEnabled());
    EXPECT_TRUE(w.e_field_name->isEnabled());
}

TEST_F(FileFormatEditorTest, TheLineTypeWindowKeepsAnIdentifierOrARange)
{
    Tfile_format_insupd_frm editor(nullptr, QStringLiteral("supplier_partlist"), QString(), 0, 0);
    ASSERT_TRUE(editor.LoadDefinition());
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *types = lists->GetFileLinetypesDS(QStringLiteral("supplier_partlist"));
    {
        Tfile_lines_edit_frm w(&editor, 0, types, editor.q_lines(), true);
        EXPECT_EQ(w.cb_sequence->currentText(), QStringLiteral(">"));
        choose(w.dbc_line_type, QStringLiteral("HEAD"));
        QTest::keyClicks(w.e_line_code, QStringLiteral("H"));
        // An identifier clears and locks the range.
        EXPECT_EQ(w.cb_sequence->currentText(), QString());
        EXPECT_FALSE(w.e_sequence->isEnabled());
        EXPECT_TRUE(w.write_data());
    }
    {
        Tfile_lines_edit_frm w(&editor, 0, types, editor.q_lines(), true);
        choose(w.dbc_line_type, QStringLiteral("ITEM"));
        w.cb_sequence->setCurrentText(QStringLiteral("!"));
        EXPECT_EQ(w.cb_sequence->currentText(), QString());
        dialogs.clear();
        EXPECT_FALSE(w.write_data());
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Sor azonosító vagy Sorszám tartomány kötelező!")});
        w.cb_sequence->setCurrentText(QStringLiteral(">"));
        w.e_sequence->SetValue(1000);
        EXPECT_TRUE(w.write_data());
    }
    {
        Tfile_lines_edit_frm w(&editor, 0, types, editor.q_lines(), true);
        choose(w.dbc_line_type, QStringLiteral("ITEM"));
        dialogs.clear();
        EXPECT_FALSE(w.write_data());
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Ez a sor típus már szerepel a formátumban!")});
    }
    QStringList stored;
    TDataSet *lines = editor.q_lines();
    for (lines->First(); !lines->Eof(); lines->Next())
        stored << lines->FieldByName(QStringLiteral("line_type_id"))->AsString() + QStringLiteral(":") +
                      lines->FieldByName(QStringLiteral("line_code"))->AsString() + QStringLiteral(":") +
                      lines->FieldByName(QStringLiteral("sequence"))->AsString();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("HEAD:H:"), QStringLiteral("ITEM::>1000")}));
}

TEST_F(FileFormatEditorTest, ANewFormatIsRefusedUntilItKeepsTheRulesThenStoredAndFocused)
{
    const QString tag = QStringLiteral("UJ%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    QStringList refusals;
    OnModal<Tfile_format_insupd_frm> editorShown([&](Tfile_format_insupd_frm *w) {
        w->e_format_head->setText(tag);
        w->e_format_name->setText(QStringLiteral("Próba árlista"));
        w->dbc_tab_type->SetKeyValue(QStringLiteral("tab"));
        // Nothing yet: the required catalogue fields are missing.
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        refusals << dialogs.messages();
        dialogs.clear();
        // A line type with an identifier, and the required fields on its lines.
        OnModal<Tfile_lines_edit_frm> line([](Tfile_lines_edit_frm *l) {
            l->dbc_line_type->SetKeyValue(QStringLiteral("ITEM"));
            QTest::keyClicks(l->e_line_code, QStringLiteral("T"));
            QTest::mouseClick(l->btn_Ok, Qt::LeftButton);
        });
        w->tv_lines->setFocus();
        w->SetActiveGrid(1);
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        int ordinal = 0;
        for (const char *field : {"cus_guid", "art_number", "price"}) {
            OnModal<Tfile_fields_edit_frm> item([&ordinal, field](Tfile_fields_edit_frm *f) {
                f->e_tab_number->SetValue(++ordinal);
                f->dbc_field->SetKeyValue(QString::fromLatin1(field));
                f->dbc_field_type->SetKeyValue(QStringLiteral("C"));
                QTest::mouseClick(f->btn_Ok, Qt::LeftButton);
            });
            w->SetActiveGrid(2);
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        }
        // The identifier needs its "line_type" field.
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        refusals << dialogs.messages();
        dialogs.clear();
        OnModal<Tfile_fields_edit_frm> item([](Tfile_fields_edit_frm *f) {
            f->e_tab_number->SetValue(9);
            f->dbc_field->SetKeyValue(QStringLiteral("line_type"));
            f->dbc_field_type->SetKeyValue(QStringLiteral("C"));
            QTest::mouseClick(f->btn_Ok, Qt::LeftButton);
        });
        w->SetActiveGrid(2);
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    QString focused;
    OnModal<Tfile_format_frm> list([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        focused = qiro::exchange::RowText(w->memData(), QStringLiteral("format_head_id"));
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ShowSupplierPartlistFormats(nullptr);
    ASSERT_TRUE(list.answered());
    ASSERT_TRUE(editorShown.answered());
    ASSERT_EQ(refusals.size(), 2) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.at(0).startsWith(QStringLiteral("Kötelező mezők hiányoznak: ")));
    EXPECT_TRUE(refusals.at(0).contains(QStringLiteral("Szállító"))) << refusals.at(0).toStdString();
    EXPECT_EQ(refusals.at(1), QStringLiteral("A(z) Tétel sor sor típusnak van sor azonosítója,\nezért kell hozzá "
                                             "\"Sor azonosító\" mező is!"));
    EXPECT_EQ(focused, tag);
    EXPECT_EQ(serverValue(QStringLiteral("select file_format_version || ':' || in_out || ':' || coalesce(write_mode, "
                                         "'-') from file_format_head where format_head_id = '%1'")
                              .arg(tag)),
              QStringLiteral("1:IN:-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from file_format_fitem where format_head_id = '%1'").arg(tag)),
              QStringLiteral("4"));
}

TEST_F(FileFormatEditorTest, ModifyingStoresANewVersionWithTheRowsAndHeadItKeeps)
{
    QString newCode;
    int newVersion = 0;
    OnModal<Tfile_format_insupd_frm> shown([](Tfile_format_insupd_frm *w) {
        w->e_encoding->setText(QStringLiteral("UTF-8"));
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(EditFileFormat(nullptr, QStringLiteral("supplier_partlist"), QStringLiteral("ARLISTA_CSV"), 2, 1,
                               newCode, newVersion))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(newCode, QStringLiteral("ARLISTA_CSV"));
    EXPECT_EQ(newVersion, 3);
    EXPECT_EQ(serverValue(QStringLiteral("select file_encoding || ':' || separator || ':' || line_tab_type_id from "
                                         "file_format_head where format_head_id = 'ARLISTA_CSV'")),
              QStringLiteral("UTF-8:;:tab_heder"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(field_id || '/' || tab_number, ',') from (select * from "
                                         "file_format_fitem where format_head_id = 'ARLISTA_CSV' and "
                                         "file_format_version = 3 order by rownum_)")),
              QStringLiteral("art_number/1,art_name/2,price/3"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from file_format_headfield where format_head_id = "
                                         "'ARLISTA_CSV' and file_format_version = 3")),
              QStringLiteral("2"));
}

} // namespace

namespace {

TEST(FileFormatNames, ServerNamesOfOutputAndUploadedFiles)
{
    EXPECT_EQ(EscapeHighBytes(QStringLiteral("árlista.txt")), QStringLiteral("=E1rlista.txt"));
    EXPECT_EQ(EscapeHighBytes(QStringLiteral("Ő ű.csv")), QStringLiteral("=D5 =FB.csv"));
    EXPECT_EQ(EscapeHighBytes(QStringLiteral("plain_1.txt")), QStringLiteral("plain_1.txt"));
    EXPECT_EQ(ToAsciiFileName(QStringLiteral("jóváírás_őű.txt")), QStringLiteral("jovairas_ou.txt"));
    EXPECT_EQ(ToAsciiFileName(QStringLiteral("Straße €.txt")), QStringLiteral("Stra?e ?.txt"));
}

class FileStartTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        m_wait = std::exchange(Tfile_start_frm::StartWaitMs(), 0);
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        Tfile_start_frm::StartWaitMs() = m_wait;
        ChooserSessionTest::TearDown();
    }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_folder.path() + QStringLiteral("/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // The last job request's document.
    QJsonObject lastJobRequest()
    {
        const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("expimp.uni_expimp_ext"));
        return calls.isEmpty() ? QJsonObject() : calls.last().at(0).toObject();
    }

    QTemporaryDir m_folder;

private:
    int m_wait = 0;
};

TEST_F(FileStartTest, AnUntestedImportUploadsUnderItsAsciiNameAndRunsAsATest)
{
    const QString input = writeFile(QStringLiteral("jóváírás_ő.txt"), "H;SZ-77\nT;1;NK-03L115562;2\nT;2;1K0615301AA;1\n");
    bool testLocked = false;
    QString generated, status, log;
    int gaugeMax = -1;
    OnModal<Tfile_start_frm> shown([&](Tfile_start_frm *w) {
        testLocked = w->chk_test->isChecked() && !w->chk_test->isEnabled();
        generated = w->GeneratedFields().join(u',');
        // A missing file is refused and the window stays ready.
        w->e_inputfile->setText(m_folder.path() + QStringLiteral("/nincs.txt"));
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        w->e_inputfile->setText(input);
        w->e_other_data.value(0)->setText(QStringLiteral("SZ-77"));
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        status = w->Status();
        log = w->memoLog->toPlainText();
        gaugeMax = w->gauge->maximum();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TFileFormatStart request;
    request.formatCode = QStringLiteral("ford_credit_note_import");
    request.formatVersion = 1;
    TPartsServices::ShowFileFormatStart(request);
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(testLocked);
    EXPECT_EQ(generated, QStringLiteral("invoice_number"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), m_folder.path() + QStringLiteral("/nincs.txt file nem található!"));
    EXPECT_EQ(status, QStringLiteral("finished"));
    EXPECT_TRUE(log.contains(QStringLiteral("Beolvasás: jovairas_o.txt"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("3 sor ellenőrizve (teszt futás, nincs mentés)"))) << log.toStdString();
    EXPECT_EQ(gaugeMax, 3);
    const QJsonObject job = lastJobRequest();
    EXPECT_EQ(job.value(QStringLiteral("file_name")).toString(), QStringLiteral("jovairas_o.txt"));
    EXPECT_EQ(job.value(QStringLiteral("file_format_version")), QJsonValue(QStringLiteral("1")));
    const QJsonObject options = job.value(QStringLiteral("options")).toObject();
    EXPECT_EQ(options.keys(), (QStringList{QStringLiteral("invoice_number"), QStringLiteral("report_line_no"),
                                           QStringLiteral("test")}));
    EXPECT_EQ(options.value(QStringLiteral("report_line_no")).toInt(), 1000);
    EXPECT_EQ(options.value(QStringLiteral("test")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(session->GetCopy()->ExistsOnServer(QStringLiteral("expimp/input/jovairas_o.txt")));
    // The input file is remembered for the next opening of the format.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("IMPORTFILEford_credit_note_import"),
                                    QString()),
              input);
}

// The upload of the input file shows as the copying of files while it lasts.
TEST_F(FileStartTest, TheUploadShowsAsTheCopyingOfFiles)
{
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions tasks;
    const QString input = writeFile(QStringLiteral("masolas.txt"), "H;SZ-78\nT;1;NK-03L115562;2\n");
    QString status;
    OnModal<Tfile_start_frm> shown([&](Tfile_start_frm *w) {
        w->e_inputfile->setText(input);
        w->e_other_data.value(0)->setText(QStringLiteral("SZ-78"));
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        status = w->Status();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TFileFormatStart request;
    request.formatCode = QStringLiteral("ford_credit_note_import");
    request.formatVersion = 1;
    TPartsServices::ShowFileFormatStart(request);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(status, QStringLiteral("finished"));
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Fájlok másolása"))) << tasks.Captions().join(u'|').toStdString();
    EXPECT_TRUE(session->GetCopy()->ExistsOnServer(QStringLiteral("expimp/input/masolas.txt")));
}

TEST_F(FileStartTest, AnAutomaticExportNamesItsFileWithEscapesAndFetchesItAsTyped)
{
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("autostart"), true);
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("EXPORTDICTpartlist_export"), m_folder.path());
    bool closedItself = false;
    OnModal<Tfile_start_frm> shown([&](Tfile_start_frm *w) {
        // Started 100 ms after showing and closed when the run ended.
        QIRO_WAIT_TRUE(!w->isVisible(), 10000);
        closedItself = !w->isVisible();
    });
    TFileFormatStart request;
    request.formatCode = QStringLiteral("partlist_export");
    request.formatVersion = 1;
    request.document = document;
    request.defaultFileName = QStringLiteral("árlista_ki.txt");
    TPartsServices::ShowFileFormatStart(request);
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(closedItself);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lastJobRequest().value(QStringLiteral("file_name")).toString(), QStringLiteral("=E1rlista_ki.txt"));
    QFile result(m_folder.path() + QStringLiteral("/árlista_ki.txt"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_TRUE(result.readAll().startsWith("CIKKSZAM;MEGNEVEZES\r\n"));

    // The labour export's format runs the same way from its own window's request.
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("EXPORTDICTFord_labour_export"),
                           m_folder.path());
    OnModal<Tfile_start_frm> labour([](Tfile_start_frm *w) { QIRO_WAIT_TRUE(!w->isVisible(), 10000); });
    request.formatCode = QStringLiteral("Ford_labour_export");
    request.formatVersion = 3;
    request.defaultFileName = QStringLiteral("munkaszam.txt");
    TPartsServices::ShowFileFormatStart(request);
    ASSERT_TRUE(labour.answered());
    QFile labourFile(m_folder.path() + QStringLiteral("/munkaszam.txt"));
    ASSERT_TRUE(labourFile.open(QIODevice::ReadOnly)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(labourFile.readAll().startsWith("Ford munkaszám export\r\n"));
}

// The initial data loads go into their own server folder and run by the call their code
// names, with the call's own empty texts between the site and the terminal.
TEST_F(FileStartTest, AnInitialLoadRunsByTheCallOfItsCodeOnTheFileOfItsFolder)
{
    struct Case
    {
        const char *code, *call;
        int ownTexts;
    };
    const Case cases[] = {{"IMPORT_CUSTOMER", "initial_imports.exec_import_customer", 2},
                          {"IMPORT_ARTICLE", "initial_imports.exec_import_article", 0},
                          {"IMPORT_STORE", "initial_imports.exec_import_store", 1},
                          {"IMPORT_WORKFORM_HEAD", "initial_imports.exec_import_workform_head", 1}};
    const QString input = writeFile(QStringLiteral("kezdo.csv"),
                                    "KOD;NEV\nP-001;Első sor\nP-002;Második sor\n\nP-003;Harmadik\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        QString status, log;
        OnModal<Tfile_start_frm> shown([&](Tfile_start_frm *w) {
            w->e_inputfile->setText(input);
            QTest::mouseClick(w->bNewImport, Qt::LeftButton);
            status = w->Status();
            log = w->memoLog->toPlainText();
            QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        TFileFormatStart request;
        request.formatCode = QString::fromLatin1(c.code);
        request.formatVersion = 1;
        ShowFileFormatStart(request);
        ASSERT_TRUE(shown.answered());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        dialogs.clear();
        EXPECT_EQ(status, QStringLiteral("finished"));
        EXPECT_TRUE(log.contains(QStringLiteral("3 adatsor beolvasva"))) << log.toStdString();
        const QList<Sent> sent = takeSent();
        EXPECT_TRUE(paramsOf(sent, QStringLiteral("expimp.uni_expimp_ext")).isEmpty());
        const QList<QJsonArray> calls = paramsOf(sent, QString::fromLatin1(c.call));
        ASSERT_EQ(calls.size(), 1);
        const QJsonArray args = calls.first();
        ASSERT_EQ(args.size(), 5 + c.ownTexts);
        EXPECT_EQ(args.at(0).toString(), QStringLiteral("kezdo.csv"));
        // The session's short date format, not the machine's.
        EXPECT_EQ(args.at(1).toString(), QStringLiteral("yyyy.MM.dd."));
        EXPECT_EQ(args.at(2).toInt(), dm->CurrentSiteId());
        for (int i = 0; i < c.ownTexts; ++i)
            EXPECT_EQ(args.at(3 + i), QJsonValue(QString())) << i;
        EXPECT_EQ(args.at(3 + c.ownTexts).toInt(), dm->TerminalRecord().terminal_id);
        EXPECT_EQ(args.at(4 + c.ownTexts).toInt(), dm->LoggedUserData().id);
        EXPECT_TRUE(session->GetCopy()->ExistsOnServer(QStringLiteral("initial_import/input/kezdo.csv")));
    }
}

TEST_F(FileStartTest, AnExportWithoutAFileNameIsRefusedAndAStopReachesTheJob)
{
    QString refusal, status;
    bool stopShown = false;
    OnModal<Tfile_start_frm> shown([&](Tfile_start_frm *w) {
        w->e_outputdir->setText(m_folder.path());
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        refusal = dialogs.messages().value(0);
        w->e_file_name->setText(QStringLiteral("../kiment.txt"));
        // Stop as soon as the job tells its first line.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, w, [w, &stopShown] {
            if (!w->memoLog->toPlainText().isEmpty() && w->bBreak->isVisible() && w->bBreak->isEnabled()) {
                stopShown = true;
                QTest::mouseClick(w->bBreak, Qt::LeftButton);
            }
        });
        poll.start(1);
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        status = w->Status();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TFileFormatStart request;
    request.formatCode = QStringLiteral("partlist_export");
    request.formatVersion = 1;
    ShowFileFormatStart(request);
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("kötelező!"))) << refusal.toStdString();
    const QList<Sent> sent = takeSent();
    const QList<QJsonArray> requests = paramsOf(sent, QStringLiteral("expimp.uni_expimp_ext"));
    ASSERT_EQ(requests.size(), 1);
    ASSERT_TRUE(stopShown);
    EXPECT_FALSE(paramsOf(sent, QStringLiteral("jobs.stop")).isEmpty());
    EXPECT_NE(status, QStringLiteral("finished"));
    // A name with a folder in it never leaves the chosen folder.
    EXPECT_FALSE(QFile::exists(QFileInfo(m_folder.path()).dir().filePath(QStringLiteral("kiment.txt"))));
}

// A price list's start field for the article group shows its list with the fixed group chosen,
// and the run names the chosen group: nothing is lost between the format and the job.
TEST_F(FileStartTest, AnArticleGroupFieldShowsItsFixedGroupAndTheRunSendsIt)
{
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from file_format_headfield where format_head_id = 'ARLISTA_CSV' and "
                                 "file_format_version = 2 and rownum_ = 3"));
    });
    serverSql(QStringLiteral("insert into file_format_headfield values ('ARLISTA_CSV', 2, 3, 'artgroup_id', 'C', "
                             "'FEK', 'n')"));
    bool shown = false;
    QString text, sentGroup, afterChoice;
    OnModal<Tfile_start_frm> start([&](Tfile_start_frm *w) {
        shown = w->p_artgroup->isVisibleTo(w);
        text = w->dbc_artgroup->Text();
        sentGroup = JsonReadStr(w->OptionsDocument(), QStringLiteral("artgroup_id"));
        // Another group chosen in the list is the one the run names.
        w->dbc_artgroup->SetKeyValue(QStringLiteral("OLAJ"));
        afterChoice = JsonReadStr(w->OptionsDocument(), QStringLiteral("artgroup_id"));
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    dialogs.clear();
    TFileFormatStart request;
    request.formatCode = QStringLiteral("ARLISTA_CSV");
    request.formatVersion = 2;
    ShowFileFormatStart(request);
    ASSERT_TRUE(start.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, QStringLiteral("Fékalkatrészek"));
    EXPECT_EQ(sentGroup, QStringLiteral("FEK"));
    EXPECT_EQ(afterChoice, QStringLiteral("OLAJ"));
}

} // namespace

namespace {

TEST(AuditXmlExport, MonthCountAndFileName)
{
    EXPECT_EQ(AuditMonthCount(QDate(2024, 1, 1), QDate(2024, 3, 31)), 3);
    // Across a year end the months of both years count.
    EXPECT_EQ(AuditMonthCount(QDate(2023, 11, 1), QDate(2024, 2, 29)), 4);
    EXPECT_EQ(AuditXmlFileName(QStringLiteral("Abcdefgh Kft."), QDate(2024, 1, 1), QDate(2024, 3, 31)),
              QStringLiteral("AuditXML_FK_Abcdef_20241-20243.xml"));
}

class AuditExportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

private:
    qiro::test::QuickJobsLog m_jobsLog;
};

TEST_F(AuditExportTest, TheTaxAuthorityExportSendsOnlyTheFilledCriteria)
{
    const QDate today = qiro::ClockNow().date();
    QJsonArray optionSets;
    QString refusal, shownJob;
    OnModal<Tnav_data_export_frm> shown([&](Tnav_data_export_frm *w) {
        // Sites alone are no criterion.
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        refusal = dialogs.messages().value(0);
        // Only the upper serial bound.
        QTest::keyClicks(w->eb_document_number_serial_to, QStringLiteral("sz-100"));
        {
            OnModal<Tserver_jobs_view_frm> log([&](Tserver_jobs_view_frm *v) {
                shownJob = RowText(v->qryHistory(), QStringLiteral("jid"));
                v->reject();
            });
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
        }
        // No site and a date-from only.
        QTest::mouseClick(w->chk_site, Qt::LeftButton, {}, QPoint(5, 5));
        w->eb_document_number_serial_to->clear();
        w->de_document_date_from->SetDate(qiro::ToDateTime(QDateTime(today, QTime())));
        OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *v) { v->reject(); });
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        w->reject();
    });
    ShowNavDataExport(nullptr);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(refusal, QStringLiteral("Számla kelte / Számlaszám required!"));
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("NavInterface.nav_export"));
    ASSERT_EQ(calls.size(), 2);
    const QJsonObject first = calls.at(0).at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("file_format_head_id")).toString(), QStringLiteral("nav_exp"));
    const QJsonObject upper = first.value(QStringLiteral("options")).toObject();
    EXPECT_TRUE(upper.contains(QStringLiteral("site_id")));
    EXPECT_EQ(upper.value(QStringLiteral("document_number_serial_to")).toString(), QStringLiteral("SZ-100"));
    EXPECT_FALSE(upper.contains(QStringLiteral("document_number_serial_from")));
    EXPECT_EQ(upper.value(QStringLiteral("full")), QJsonValue(true));
    EXPECT_EQ(upper.value(QStringLiteral("in_out")).toString(), QStringLiteral("2"));
    const QJsonObject dated = calls.at(1).at(0).toObject().value(QStringLiteral("options")).toObject();
    EXPECT_EQ(dated.keys(), (QStringList{QStringLiteral("document_date_from"), QStringLiteral("full"),
                                         QStringLiteral("in_out")}));
    EXPECT_EQ(dated.value(QStringLiteral("document_date_from")).toString(), today.toString(Qt::ISODate));
    EXPECT_FALSE(shownJob.isEmpty());
}

TEST_F(AuditExportTest, TheAuditXmlFollowsARunningJobInsteadOfStartingASecond)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDate today = qiro::ClockNow().date();
    const QDate from(today.year(), 1, 1);
    // A job of the user already running.
    qiro::NamedValueDocument request;
    request.add(QStringLiteral("from_date"), from.toString(Qt::ISODate));
    request.add(QStringLiteral("until_date"), today.toString(Qt::ISODate));
    request.add(QStringLiteral("mdiff"), today.month());
    request.add(QStringLiteral("audit_xml_name"), QStringLiteral("../futo.xml"));
    dm->GetAppSession()->Call(QStringLiteral("audit_interface.get_ledger_obj"), {QVariant(request)});
    takeSent();
    QString expected;
    OnModal<Tfrm_request> shown([&](Tfrm_request *w) {
        w->OutputFileDir->setText(folder.path());
        w->from_date->SetDate(qiro::ToDateTime(QDateTime(from, QTime())));
        w->until_date->SetDate(qiro::ToDateTime(QDateTime(today, QTime())));
        w->ReadExpectedRunTime();
        expected = w->ce_dtime->text();
        QTest::mouseClick(w->btn_audit, Qt::LeftButton);
        w->reject();
    });
    ShowAuditXmlExport(nullptr);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(expected, QString::number(AuditMonthCount(from, today) * 2));
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(paramsOf(sent, QStringLiteral("audit_interface.get_ledger_obj")).isEmpty());
    // The running job's file, under its own base name, in the chosen folder.
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/futo.xml"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(QFileInfo(folder.path()).dir().filePath(QStringLiteral("futo.xml"))));
}

} // namespace

namespace {

TEST_F(FileFormatListTest, TheInvoiceSearchOpensTheInvoiceReadersOnlyWithTheRightToEditInvoices)
{
    const bool allowed = serverValue(QStringLiteral("select count(*) from zsm_effective_right where user_id = 2 and "
                                                    "function_id = upper('inv_edit')")) != QStringLiteral("0");
    QString type;
    QStringList listed;
    OnModal<Tfile_format_frm> shown([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        type = w->dbc_file_type->KeyValue().toString();
        listed = codes(w);
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    }, 3000);
    TBillheader_search_frm search;
    search.mi_expimp->trigger();
    EXPECT_EQ(shown.answered(), allowed);
    if (allowed) {
        EXPECT_EQ(type, QStringLiteral("invoice_read"));
        EXPECT_TRUE(listed.contains(QStringLiteral("UNIX_BILLINGDATA")));
    } else {
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
    // With the right the list opens.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterExchangeModule();
    OnModal<Tfile_format_frm> again([&](Tfile_format_frm *w) {
        QIRO_WAIT_TRUE(w->memData()->Active(), 5000);
        type = w->dbc_file_type->KeyValue().toString();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    TBillheader_search_frm adminSearch;
    adminSearch.mi_expimp->trigger();
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(type, QStringLiteral("invoice_read"));
}

} // namespace
