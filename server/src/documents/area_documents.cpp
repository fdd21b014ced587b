// Print formats: "ClientSupportInterface.get_formatum" reads a layout (the rows and
// labels of one language version of a format, with the rich texts and pictures it
// names), the report editor's and the register's stored procedures write them, and
// "expimp.export_print_format" / "expimp.import_print_format" move a format between
// installations as a file of the file store. The mail service ("smtp.get_env",
// "smtp.sendmail") records the mails it is asked to send.
//
// Every write needs the right "form_editor" of the session's own user.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using qiro::server::AppServer;
using qiro::server::anyUser;
using qiro::server::AnyUser;
using qiro::server::byData;
using qiro::server::bindList;
using qiro::server::Database;
using qiro::server::execute;
using qiro::server::firstRow;
using qiro::server::integer;
using qiro::server::isSet;
using qiro::server::ProcedureCall;
using qiro::server::RpcContext;
using qiro::server::select;
using qiro::server::text;

// The one rights check of the server (the shell's GET_SM_RIGHT), for the session's user.
void docRequireRight(Database &db, qint64 userId, const QString &right)
{
    // The write right is asked for, not just the right to view. The user id is passed beside the
    // parameters, so it comes from the calling code and not from a field of the request.
    const QJsonObject r = db.executeProcedure(
        QStringLiteral("GET_SM_RIGHT"),
        bindList({{"PFUNCTIONCODE_ID", right}, {"PWRITE_RIGHT", QStringLiteral("y")}}), userId);
    // Any answer but 1 is a refusal. The callers get no return value to test and go straight on to
    // their writes, so they rely on the refusal ending the call.
    if (integer(r.value(QStringLiteral("result"))) != 1)
        qiro::server::refuseMissingRight(db, QStringList{right});
}

// The handlers for print formats call this as their first statement, before they read or write
// anything, so a refused call leaves the tables as they were.
void docRequireFormEditor(Database &db, qint64 userId)
{
    docRequireRight(db, userId, QStringLiteral("form_editor"));
}

// The byte arrays made by toLatin1() are temporaries that live until the end of this statement,
// which is long enough for the pointers passed to nextKey. Moving constData() into a variable of
// its own would leave it dangling.
qint64 docNextId(Database &db, const QString &table, const QString &column)
{
    return qiro::server::nextKey(db, table.toLatin1().constData(), column.toLatin1().constData());
}

// A copy text's code is unique whatever its letter case; its description and memo are
// the translated texts of the language.
QJsonObject docWriteCopyText(Database &db, const ProcedureCall &call, bool insert)
{
    // Copy texts have a right of their own; form_editor does not count here.
    docRequireRight(db, call.userId, QStringLiteral("copy_text_edit"));
    // Trimmed first, so that a code of blanks counts as empty below and the duplicate test does
    // not miss a code because of a space at its end.
    const QString code = text(call.value("pcode")).trimmed();
    // The id has to be known before the duplicate test, which leaves out the record being written.
    // A new record gets its key here, and a pid sent with an insert is ignored.
    qint64 id = insert ? docNextId(db, QStringLiteral("copy_text"), QStringLiteral("copy_text_id"))
                       : integer(call.value("pid"));
    if (code.isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("The copy text needs a code"), -20010);
    // Excluding the own id lets an update keep its code. If text 7 has the code "INV", saving 7
    // with "inv" passes, while saving 8 with "inv" is refused. For an insert the new id excludes
    // nothing.
    if (!firstRow(db, QStringLiteral("select copy_text_id from copy_text where upper(code) = upper(:c) and copy_text_id <> :i"),
                  {{"c", code}, {"i", id}})
             .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("A copy text with the code %1 exists already").arg(code), -20011);
    // One set of binds serves both the insert and the update below, so a column added to one
    // statement needs its value here and its place in the other.
    const qiro::server::Binds row = {{"i", id},
                                     {"c", code},
                                     {"g", integer(call.value("pprefix_group_id"))},
                                     {"p", isSet(call.value("pprice_not_visible")) ? QJsonValue(QStringLiteral("Y")) : QJsonValue()}};
    // The middle branch catches an update of an id that does not exist. Without it the update
    // would change no row, and the texts written below would belong to no copy text.
    if (insert)
        execute(db, QStringLiteral("insert into copy_text (copy_text_id, code, prefix_group_id, price_not_visible) values (:i, :c, :g, :p)"),
                row);
    else if (firstRow(db, QStringLiteral("select copy_text_id from copy_text where copy_text_id = :i"), {{"i", id}}).isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("The copy text %1 does not exist").arg(id), -20012);
    else
        execute(db, QStringLiteral("update copy_text set code = :c, prefix_group_id = :g, price_not_visible = :p where copy_text_id = :i"),
                row);
    const qiro::server::Binds name = {{"i", id},
                                      {"l", integer(call.value("plang"))},
                                      {"d", text(call.value("pdescription"))},
                                      {"m", text(call.value("pmemo"))}};
    // Delete and insert together replace the text in one language; the texts in other languages
    // stay. On the first save the delete finds nothing. The order matters, as a delete after the
    // insert would take the new row away.
    execute(db, QStringLiteral("delete from params_name where table_id = 'COPY_TEXT' and record_id = :i and lang_id = :l"), name);
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values ('COPY_TEXT', :l, :i, :d, :m)"),
            name);
    // The id is returned after an update as well, so the caller can handle both cases alike.
    return QJsonObject{{QStringLiteral("pid"), id}};
}


// "y" flags arrive as "y" or null; stored as given.
QJsonValue docFlag(const ProcedureCall &call, const char *name)
{
    // A value that counts as set is stored as upper-case "Y", whatever its own letters are, and
    // anything else as null. The columns therefore hold one of two states.
    return isSet(call.value(name)) ? QJsonValue(QStringLiteral("Y")) : QJsonValue();
}

// A plain file name: no folders, no "..", no control characters.
bool docPlainFileName(const QString &name)
{
    // The pattern refuses both kinds of slash, the colon and the characters 0 to 31. The colon
    // matters because it separates a drive from a path on Windows.
    static const QRegularExpression bad(QStringLiteral("[/\\\\:\\x00-\\x1f]"));
    // The names "." and ".." contain no forbidden character, so they are compared on their own.
    // "form.qpf" passes, "../form.qpf" fails on its slash, and ".." fails on the comparison.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(bad);
}

// The label columns that docCopyLayout copies and docImportFormat fills; a column of biz_mezo
// missing here is lost in both. The import splits this text at a comma followed by one blank, so
// that separator must be kept, also where one string piece ends and the next begins. The order is
// free, since both users take names and values from the same list.
const char *const kDocLabelColumns =
    "formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, Fontcharset, Fontcolor, FontHeight, FontName, "
    "Fontpitch, Fontsize, Fontstylebold, Fontstyleitalic, Fontstyleunderline, Fontstylestrikeout, frameWidth, "
    "DrawTop, DrawBottom, DrawLeft, DrawRight, Color, Autosize, wordwrap, required, Alignment, Vertalign, "
    "picturename";

// The id is that of a language version (biz_formatum_lang.id), not that of the format:
// biz_szekcio.form_id refers to the language version in spite of its name. An id without rows
// gives empty lists and no error.
QJsonObject docLayoutOf(Database &db, qint64 formLangId)
{
    // The left join keeps a row that has no labels: it comes once, with the label columns null. A
    // row with three labels comes three times with its own columns repeated. Sorting by forms_id
    // after sorsz keeps the labels of a row together even when two rows share the same sorsz.
    const QJsonObject items = db.executeQuery(
        QStringLiteral("select s.forms_id, s.spr_nev, s.SorHeight, s.SorAttr, s.SorColor, m.formm_id, m.formm_tipus, "
                       "m.hossz_ell, m.ertek, m.top, m.Left_, m.Height, m.Width, m.Fontcharset, m.Fontcolor, "
                       "m.FontHeight, m.FontName, m.Fontpitch, m.Fontsize, m.Fontstylebold, m.Fontstyleitalic, "
                       "m.Fontstyleunderline, m.Fontstylestrikeout, m.frameWidth, m.DrawTop, m.DrawBottom, "
                       "m.DrawLeft, m.DrawRight, m.Color, m.Autosize, m.wordwrap, m.required, m.Alignment, "
                       "m.Vertalign, m.picturename "
                       "from biz_szekcio s left join biz_mezo m on m.forms_id = s.forms_id "
                       "where s.form_id = :f order by s.sorsz, s.forms_id, m.formm_id"),
        bindList({{"f", formLangId}}));
    // Labels of type 'R' name a rich text in picturename. Because of "distinct" a text used by two
    // labels is sent once, and a name that has no record in rtf_files is left out by the join.
    QJsonArray rtfs;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select distinct r.name, r.Width, r.Height, r.text from rtf_files r, biz_mezo m, "
                               "biz_szekcio s where m.picturename = r.name and m.formm_tipus = 'R' and "
                               "m.forms_id = s.forms_id and s.form_id = :f"),
                {{"f", formLangId}}))
        rtfs.append(QJsonObject{{QStringLiteral("name"), r.value(QStringLiteral("name"))},
                                {QStringLiteral("text"), r.value(QStringLiteral("text"))},
                                {QStringLiteral("width"), integer(r.value(QStringLiteral("width")))},
                                {QStringLiteral("height"), integer(r.value(QStringLiteral("height")))}});
    // For labels of type 'P' just the picture names are returned, once each; the reply carries no
    // picture data.
    QJsonArray pictures;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select distinct m.picturename name from biz_mezo m, biz_szekcio s where "
                               "m.formm_tipus = 'P' and m.picturename is not null and m.forms_id = s.forms_id "
                               "and s.form_id = :f"),
                {{"f", formLangId}}))
        pictures.append(QJsonObject{{QStringLiteral("name"), r.value(QStringLiteral("name"))}});
    return QJsonObject{{QStringLiteral("list_items"), items},
                       {QStringLiteral("rtfs"), rtfs},
                       {QStringLiteral("pictures"), pictures}};
}

// The label parameters of the editor's insert and update, as column values.
QList<QPair<QString, QJsonValue>> docLabelValues(const ProcedureCall &call)
{
    // The parameter names do not follow the columns here: pbizm_nev fills ertek, and pbizm_tip
    // below fills formm_tipus.
    QString value = text(call.value("pbizm_nev"));
    // The column names end up in the SQL text of docWriteLabel, so they must stay constants from
    // this list and must not be taken from the request. The values travel as binds.
    return {
        {QStringLiteral("formm_tipus"), text(call.value("pbizm_tip"))},
        {QStringLiteral("hossz_ell"), text(call.value("phossz_ell"))},
        {QStringLiteral("ertek"), value},
        {QStringLiteral("top"), integer(call.value("ptop"))},
        {QStringLiteral("Left_"), integer(call.value("pLeft"))},
        {QStringLiteral("Height"), integer(call.value("pHeight"))},
        {QStringLiteral("Width"), integer(call.value("pWidth"))},
        {QStringLiteral("Fontcharset"), integer(call.value("pFontcharset"))},
        {QStringLiteral("Fontcolor"), integer(call.value("pFontcolor"))},
        {QStringLiteral("FontHeight"), integer(call.value("pFontHeight"))},
        {QStringLiteral("FontName"), text(call.value("pFontName"))},
        {QStringLiteral("Fontpitch"), integer(call.value("pFontpitch"))},
        {QStringLiteral("Fontsize"), integer(call.value("pFontsize"))},
        {QStringLiteral("Fontstylebold"), docFlag(call, "pFontstylebold")},
        {QStringLiteral("Fontstyleitalic"), docFlag(call, "pFontstyleitalic")},
        {QStringLiteral("Fontstyleunderline"), docFlag(call, "pFontstyleunderline")},
        {QStringLiteral("Fontstylestrikeout"), docFlag(call, "pFontstylestrikeout")},
        {QStringLiteral("frameWidth"), integer(call.value("pFramewidth"))},
        {QStringLiteral("DrawTop"), docFlag(call, "pDrawTop")},
        {QStringLiteral("DrawBottom"), docFlag(call, "pDrawBottom")},
        {QStringLiteral("DrawLeft"), docFlag(call, "pDrawLeft")},
        {QStringLiteral("DrawRight"), docFlag(call, "pDrawRight")},
        {QStringLiteral("Color"), integer(call.value("pColor"))},
        {QStringLiteral("Autosize"), docFlag(call, "pAutosize")},
        {QStringLiteral("wordwrap"), docFlag(call, "pwordwrap")},
        {QStringLiteral("required"), docFlag(call, "prequired")},
        {QStringLiteral("Alignment"), text(call.value("pAlignment"))},
        {QStringLiteral("Vertalign"), text(call.value("pVertalign"))},
    };
}

// Builds the insert or the update from the one list of docLabelValues, so the two cannot differ in
// their columns. The caller supplies the label's id in both cases.
void docWriteLabel(Database &db, const ProcedureCall &call, qint64 labelId, bool insert)
{
    const auto values = docLabelValues(call);
    QJsonArray binds;
    QStringList names, marks, sets;
    // Each position yields a column, a mark and an assignment that share one bind name. Position 0
    // gives "formm_tipus", ":v0" and "formm_tipus = :v0", and the value is bound as "v0".
    for (int i = 0; i < values.size(); ++i) {
        const QString bind = QStringLiteral("v%1").arg(i);
        names << values.at(i).first;
        marks << QLatin1Char(':') + bind;
        sets << values.at(i).first + QStringLiteral(" = :") + bind;
        binds.append(QJsonObject{{QStringLiteral("name"), bind}, {QStringLiteral("value"), values.at(i).second}});
    }
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("id")}, {QStringLiteral("value"), labelId}});
    if (insert) {
        // The row is bound for the insert alone. An update has no mark for it and leaves the label
        // in the row it belongs to.
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("row")},
                                 {QStringLiteral("value"), integer(call.value("pbizs_id"))}});
        db.executeSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, %1) values (:id, :row, %2)")
                          .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      binds);
    } else {
        // An id that matches no label changes nothing and raises no error.
        db.executeSql(QStringLiteral("update biz_mezo set %1 where formm_id = :id").arg(sets.join(QStringLiteral(", "))),
                      binds);
    }
}

// Copies the rows and labels of one language version into another.
void docCopyLayout(Database &db, qint64 fromLangId, qint64 toLangId)
{
    // Works from the top down: a row is copied first, then its labels, which need the new row's
    // id. The target version must exist already and is expected to be empty, as the rows are added
    // to whatever it holds.
    for (const QJsonObject &row :
         select(db, QStringLiteral("select * from biz_szekcio where form_id = :f order by sorsz"), {{"f", fromLangId}})) {
        const qint64 newRow = docNextId(db, QStringLiteral("biz_szekcio"), QStringLiteral("forms_id"));
        // The values are copied inside the database and just the ids are bound, so the texts and
        // numbers of the row do not pass through JSON on the way. A new column of biz_szekcio must
        // be added to both column lists.
        execute(db,
                QStringLiteral("insert into biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) "
                               "select :n, :t, sorsz, spr_nev, SorHeight, SorAttr, SorColor from biz_szekcio where "
                               "forms_id = :o"),
                {{"n", newRow}, {"t", toLangId}, {"o", row.value(QStringLiteral("forms_id"))}});
        // The labels are copied one at a time because each needs a key of its own.
        for (const QJsonObject &label : select(db, QStringLiteral("select formm_id from biz_mezo where forms_id = :o"),
                                                {{"o", row.value(QStringLiteral("forms_id"))}})) {
            const qint64 newLabel = docNextId(db, QStringLiteral("biz_mezo"), QStringLiteral("formm_id"));
            // The marker %1 stands here twice, and arg() replaces both places with the same text.
            // The insert list and the select list therefore line up column by column, after the
            // new label id and the new row id.
            execute(db,
                    QStringLiteral("insert into biz_mezo (formm_id, forms_id, %1) select :n, :r, %1 from biz_mezo "
                                   "where formm_id = :o")
                        .arg(QLatin1String(kDocLabelColumns)),
                    {{"n", newLabel}, {"r", newRow}, {"o", label.value(QStringLiteral("formm_id"))}});
        }
    }
}

// Removes a language version from the bottom up. The rich texts in rtf_files stay, because labels
// refer to them by name and another format may use the same one.
void docDeleteLanguageVersion(Database &db, qint64 formLangId)
{
    // The labels must go first: they are found through their rows, so once the rows were deleted
    // this subselect would find none of them.
    execute(db,
            QStringLiteral("delete from biz_mezo where forms_id in (select forms_id from biz_szekcio where form_id = :f)"),
            {{"f", formLangId}});
    execute(db, QStringLiteral("delete from biz_szekcio where form_id = :f"), {{"f", formLangId}});
    // The form_id of biz_files is the id of the language version here too, so its file entries go
    // with it.
    execute(db, QStringLiteral("delete from biz_files where form_id = :f"), {{"f", formLangId}});
    execute(db, QStringLiteral("delete from biz_formatum_lang where id = :f"), {{"f", formLangId}});
}

void setupDocumentProcedures(Database &db)
{
    db.registerProcedure(QStringLiteral("BIZONYLAT_SOR_DEL"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        // Ids that are gone already are accepted: a second save sends them again.
        execute(d, QStringLiteral("delete from biz_mezo where forms_id = :id"), {{"id", integer(call.value("pbizs_id"))}});
        // The row follows its labels, so at no point does a label refer to a row that is gone.
        execute(d, QStringLiteral("delete from biz_szekcio where forms_id = :id"), {{"id", integer(call.value("pbizs_id"))}});
        return QJsonObject();
    });
    // The label's row stays even when this was its last label; docLayoutOf still returns such a
    // row.
    db.registerProcedure(QStringLiteral("BIZONYLAT_MEZO_DEL"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        execute(d, QStringLiteral("delete from biz_mezo where formm_id = :id"), {{"id", integer(call.value("pbizm_id"))}});
        return QJsonObject();
    });
    // Shared by the insert and the update of a row. It captures nothing and is copied into both
    // handlers below, so it remains usable after this function has returned.
    auto writeRow = [](Database &d, const ProcedureCall &call, bool insert) {
        docRequireFormEditor(d, call.userId);
        // For an insert the id from the request is replaced by a new key, so a stale id sent along
        // cannot hit an existing row.
        qint64 id = integer(call.value("pforms_id"));
        if (insert)
            id = docNextId(d, QStringLiteral("biz_szekcio"), QStringLiteral("forms_id"));
        // pFORM_ID must be the id of the language version, as docLayoutOf looks the rows up by it.
        // An update writes this column too, so the caller has to send it again with the other
        // values.
        const qiro::server::Binds binds = {{"id", id},
                                           {"f", integer(call.value("pFORM_ID"))},
                                           {"s", integer(call.value("psorsz"))},
                                           {"n", text(call.value("pspr_nev"))},
                                           {"h", integer(call.value("pSorHeight"))},
                                           {"a", integer(call.value("pSorAttr"))},
                                           {"c", integer(call.value("pSorColor"))}};
        if (insert)
            execute(d,
                    QStringLiteral("insert into biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, "
                                   "SorColor) values (:id, :f, :s, :n, :h, :a, :c)"),
                    binds);
        else
            execute(d,
                    QStringLiteral("update biz_szekcio set form_id = :f, sorsz = :s, spr_nev = :n, SorHeight = :h, "
                                   "SorAttr = :a, SorColor = :c where forms_id = :id"),
                    binds);
        // The id goes back under the name of the input parameter, so an editor can use it for the
        // next update of the same row.
        return QJsonObject{{QStringLiteral("pforms_id"), id}};
    };
    db.registerProcedure(QStringLiteral("INSERT_BIZ_SZEKCIO"), byData("the print formats' editing right of the session's own user", {"form_editor"}),
                         [writeRow](Database &d, const ProcedureCall &call) { return writeRow(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_BIZ_SZEKCIO"), byData("the print formats' editing right of the session's own user", {"form_editor"}),
                         [writeRow](Database &d, const ProcedureCall &call) { return writeRow(d, call, false); });
    // The insert gives the new label's id back, so that a second save updates it.
    db.registerProcedure(QStringLiteral("BIZONYLAT_MEZO_INS"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        // The key is drawn here and not in docWriteLabel, because the answer has to name it.
        const qint64 id = docNextId(d, QStringLiteral("biz_mezo"), QStringLiteral("formm_id"));
        docWriteLabel(d, call, id, true);
        return QJsonObject{{QStringLiteral("pbizm_id"), id}};
    });
    db.registerProcedure(QStringLiteral("UPDATE_BIZONYLAT_MEZO"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        // The label keeps its row: a pbizs_id sent with an update is not used.
        docWriteLabel(d, call, integer(call.value("pbizm_id")), false);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("DELETE_BIZ_FORMATUM"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        const qint64 form = integer(call.value("pform_id"));
        // The test comes before the update, so a format with system_type set keeps its state. For
        // an unknown id there is no system_type to find, and the update below matches no row.
        if (isSet(firstRow(d, QStringLiteral("select system_type from biz_formatum where form_id = :f"), {{"f", form}})
                      .value(QStringLiteral("system_type"))))
            throw qiro::server::DatabaseError(QStringLiteral("A system default format cannot be deleted"), -20001);
        // Nothing is removed from the tables: the format is marked by a time in befejez, and its
        // language versions, rows and labels stay. BIZONYLAT_FEJ_DEL is the call that really
        // deletes a layout.
        execute(d, QStringLiteral("update biz_formatum set befejez = sysdate where form_id = :f"), {{"f", form}});
        return QJsonObject();
    });
    // Changes the name alone. The name matters beyond display, as docExportFormat finds a format
    // by it.
    db.registerProcedure(QStringLiteral("BIZONYLAT_FEJ_UPD"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        execute(d, QStringLiteral("update biz_formatum set form_nev = :n where form_id = :f"),
                {{"n", text(call.value("pbiz_nev"))}, {"f", integer(call.value("pbiz_id"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BIZONYLAT_MASOLAS_NYELV"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        const qint64 form = integer(call.value("pform_id"));
        // The source version is looked up before the target is touched, so a request for a missing
        // source fails without deleting the version that was to be replaced.
        const QJsonObject from =
            firstRow(d, QStringLiteral("select id from biz_formatum_lang where biz_form_id = :f and lang_id = :l"),
                     {{"f", form}, {"l", integer(call.value("pbiz_lang"))}});
        if (from.isEmpty())
            throw qiro::server::DatabaseError(QStringLiteral("The format has no such language version"), -20002);
        const qint64 toLang = integer(call.value("pbiz_to_lang"));
        const QJsonObject existing =
            firstRow(d, QStringLiteral("select id from biz_formatum_lang where biz_form_id = :f and lang_id = :l"),
                     {{"f", form}, {"l", toLang}});
        // An existing version in the target language is replaced, not merged: its rows, labels and
        // file entries go before the copy is made.
        if (!existing.isEmpty())
            docDeleteLanguageVersion(d, integer(existing.value(QStringLiteral("id"))));
        // The copy gets a new id even when it replaces a version, so an id of the old version held
        // by a client no longer finds a layout.
        const qint64 newLang = docNextId(d, QStringLiteral("biz_formatum_lang"), QStringLiteral("id"));
        execute(d, QStringLiteral("insert into biz_formatum_lang (id, biz_form_id, lang_id) values (:i, :f, :l)"),
                {{"i", newLang}, {"f", form}, {"l", toLang}});
        docCopyLayout(d, integer(from.value(QStringLiteral("id"))), newLang);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BIZONYLAT_MASOLAS"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        const qint64 form = integer(call.value("pbiz_id"));
        // The new key is needed three times: for the format's record, for its language versions
        // and for the answer.
        const qint64 newForm = docNextId(d, QStringLiteral("biz_formatum"), QStringLiteral("form_id"));
        // The document type bizt_id is taken from the source within the statement, while the name
        // comes from the request. Other columns of biz_formatum are not carried over, so the copy
        // does not inherit system_type and can be deleted where its source cannot.
        execute(d,
                QStringLiteral("insert into biz_formatum (form_id, bizt_id, form_nev) select :n, bizt_id, :name from "
                               "biz_formatum where form_id = :f"),
                {{"n", newForm}, {"name", text(call.value("pbiz_nev"))}, {"f", form}});
        // Copies the language versions one by one. Each gets its own id, which docCopyLayout then
        // uses as the parent of the new rows; with versions in two languages the copy ends up with
        // two separate layouts.
        for (const QJsonObject &lang :
             select(d, QStringLiteral("select id, lang_id from biz_formatum_lang where biz_form_id = :f"), {{"f", form}})) {
            const qint64 newLang = docNextId(d, QStringLiteral("biz_formatum_lang"), QStringLiteral("id"));
            execute(d, QStringLiteral("insert into biz_formatum_lang (id, biz_form_id, lang_id) values (:i, :f, :l)"),
                    {{"i", newLang}, {"f", newForm}, {"l", lang.value(QStringLiteral("lang_id"))}});
            docCopyLayout(d, integer(lang.value(QStringLiteral("id"))), newLang);
        }
        return QJsonObject{{QStringLiteral("pbiz_uid"), newForm}};
    });
    // Deletes the layout in one language. The format's own record stays, even without a version
    // left, and a language that is not there is accepted without an error.
    db.registerProcedure(QStringLiteral("BIZONYLAT_FEJ_DEL"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        const QJsonObject lang =
            firstRow(d, QStringLiteral("select id from biz_formatum_lang where biz_form_id = :f and lang_id = :l"),
                     {{"f", integer(call.value("pbiz_id"))}, {"l", integer(call.value("pbiz_lang"))}});
        if (!lang.isEmpty())
            docDeleteLanguageVersion(d, integer(lang.value(QStringLiteral("id"))));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("write_biz_file"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        // A brand or site of 0 means none. The table holds null for it, so the two statements
        // below translate between 0 and null in opposite directions.
        const qiro::server::Binds key = {{"f", integer(call.value("pform_id"))},
                                         {"b", integer(call.value("pbrand_id"))},
                                         {"s", integer(call.value("psite_id"))},
                                         {"c", text(call.value("pcode"))},
                                         {"t", text(call.value("ptype"))},
                                         {"n", text(call.value("pname"))}};
        // Together with the insert this replaces the file name for one combination of version,
        // brand, site, code and type; the name itself is not part of the match. The coalesce is
        // needed because null equals nothing in SQL: with brand 0 and site 5 a stored row (null,
        // 5) is found, which a plain comparison would miss, leaving two rows after the next save.
        execute(d,
                QStringLiteral("delete from biz_files where form_id = :f and coalesce(brand_id, 0) = :b and "
                               "coalesce(site_id, 0) = :s and code = :c and type = :t"),
                key);
        // The nullif turns 0 back into null, so brand 0 and site 5 are stored as (null, 5), the
        // form that the delete above finds next time.
        execute(d,
                QStringLiteral("insert into biz_files (form_id, brand_id, site_id, code, type, name) values (:f, "
                               "nullif(:b, 0), nullif(:s, 0), :c, :t, :n)"),
                key);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("INSERT_COPY_TEXT"), byData("the copy texts' editing right of the session's own user", {"copy_text_edit"}),
                         [](Database &d, const ProcedureCall &call) { return docWriteCopyText(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_COPY_TEXT"), byData("the copy texts' editing right of the session's own user", {"copy_text_edit"}),
                         [](Database &d, const ProcedureCall &call) { return docWriteCopyText(d, call, false); });
    // Records a name and returns its key; no picture data passes through this call.
    db.registerProcedure(QStringLiteral("INSERT_PICTURE_NAME"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [](Database &d, const ProcedureCall &call) {
        docRequireFormEditor(d, call.userId);
        const qint64 id = docNextId(d, QStringLiteral("biz_form_picture_name"), QStringLiteral("pictureid"));
        execute(d, QStringLiteral("insert into biz_form_picture_name (pictureid, picturename) values (:i, :n)"),
                {{"i", id}, {"n", text(call.value("pname"))}});
        return QJsonObject{{QStringLiteral("pid"), id}};
    });
}

// Writes a format with its language versions, rows and labels as one nested JSON document into the
// file store and returns the file's name. docImportFormat reads the same structure, so a key
// renamed here must be renamed there.
QJsonValue docExportFormat(AppServer &server, Database &db, RpcContext &ctx, const QJsonArray &p)
{
    docRequireFormEditor(db, ctx.session.userId);
    const QString name = text(p.at(0));
    const QJsonObject head =
        firstRow(db, QStringLiteral("select form_id, bizt_id, form_nev from biz_formatum where form_nev = :n"), {{"n", name}});
    // An unknown name is answered with an empty string and not with an error, and no file is
    // written.
    if (head.isEmpty())
        return QString();
    QJsonArray languages;
    for (const QJsonObject &lang : select(db, QStringLiteral("select id, lang_id from biz_formatum_lang where biz_form_id = :f"),
                                          {{"f", head.value(QStringLiteral("form_id"))}})) {
        QJsonArray rows;
        // The rows are written in sorsz order and the labels in the order of their ids. The import
        // hands out new keys in the order it reads, which keeps that sequence.
        for (const QJsonObject &row : select(db, QStringLiteral("select * from biz_szekcio where form_id = :f order by sorsz"),
                                             {{"f", lang.value(QStringLiteral("id"))}})) {
            // The loop's row is constant, so the labels go into a copy, as a further key beside
            // the row's own columns.
            QJsonObject r = row;
            QJsonArray labels;
            for (const QJsonObject &label : select(db, QStringLiteral("select * from biz_mezo where forms_id = :r order by formm_id"),
                                                   {{"r", row.value(QStringLiteral("forms_id"))}}))
                labels.append(label);
            r.insert(QStringLiteral("labels"), labels);
            rows.append(r);
        }
        languages.append(QJsonObject{{QStringLiteral("lang_id"), lang.value(QStringLiteral("lang_id"))},
                                     {QStringLiteral("rows"), rows}});
    }
    const QJsonObject file{{QStringLiteral("print_format"), head}, {QStringLiteral("languages"), languages}};
    QString fileName = name;
    // Characters other than ASCII letters, digits, underscore, dot and hyphen become an
    // underscore, so the name cannot lead into another folder: "Invoice A/5" gives
    // "Invoice_A_5.qpf". The extension is added afterwards. The original name stays in the
    // document, and the import takes it from there.
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    fileName += QStringLiteral(".qpf");
    // Exports go to "expimp/output" while the import reads from "expimp/input", so a file has to
    // be moved before it can be imported, even on the same installation.
    server.files().write(QStringLiteral("expimp/output"), fileName, QJsonDocument(file).toJson());
    return fileName;
}

// Reads a file made by docExportFormat and creates a new format from it. The ids in the file are
// not used: each record gets a new key, and its children are linked to that key. An existing
// format is therefore not overwritten, and importing a file twice gives two formats.
QJsonValue docImportFormat(AppServer &server, Database &db, RpcContext &ctx, const QJsonArray &p)
{
    docRequireFormEditor(db, ctx.session.userId);
    // Failures come back in the shape of a success: FORM_NEV holds "ERROR" and FORM_ID a code.
    // Code 1 means that the file name is not plain or the file cannot be read, code 2 that the
    // file holds no print format. Missing rights are not reported this way but by the check above.
    auto error = [](int code) {
        return QJsonObject{{QStringLiteral("FORM_NEV"), QStringLiteral("ERROR")}, {QStringLiteral("FORM_ID"), code}};
    };
    const QString fileName = text(p.at(0));
    // The name comes from the request and is appended to a folder below, so it is checked before
    // the file store is asked.
    if (!docPlainFileName(fileName))
        return error(1);
    QByteArray data;
    // A file that cannot be read is an expected case here, so the exception becomes an error code
    // for the caller.
    try {
        data = server.files().read(QStringLiteral("expimp/input/") + fileName);
    } catch (const std::exception &) {
        return error(1);
    }
    // Text that is not valid JSON gives a null document, whose object is empty. Broken files
    // therefore need no test of their own and end in code 2 together with files of another kind.
    const QJsonObject file = QJsonDocument::fromJson(data).object();
    const QJsonObject head = file.value(QStringLiteral("print_format")).toObject();
    if (head.isEmpty())
        return error(2);
    // The writes start here, after the tests that return an error code, so a file refused by one
    // of them leaves no half-made format behind.
    const qint64 form = docNextId(db, QStringLiteral("biz_formatum"), QStringLiteral("form_id"));
    const QString formName = text(head.value(QStringLiteral("form_nev")));
    execute(db, QStringLiteral("insert into biz_formatum (form_id, bizt_id, form_nev) values (:f, :t, :n)"),
            {{"f", form}, {"t", integer(head.value(QStringLiteral("bizt_id")))}, {"n", formName}});
    // A file without "languages" gives an empty array, and the import then creates the format's
    // record alone.
    for (const QJsonValue &langValue : file.value(QStringLiteral("languages")).toArray()) {
        const QJsonObject lang = langValue.toObject();
        // The new id takes the place of the one in the file and becomes the form_id of the rows
        // below.
        const qint64 langId = docNextId(db, QStringLiteral("biz_formatum_lang"), QStringLiteral("id"));
        execute(db, QStringLiteral("insert into biz_formatum_lang (id, biz_form_id, lang_id) values (:i, :f, :l)"),
                {{"i", langId}, {"f", form}, {"l", integer(lang.value(QStringLiteral("lang_id")))}});
        for (const QJsonValue &rowValue : lang.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject row = rowValue.toObject();
            const qint64 rowId = docNextId(db, QStringLiteral("biz_szekcio"), QStringLiteral("forms_id"));
            // The keys are read in lower case, unlike the column names in the statement: SorHeight
            // is found as "sorheight". QJsonObject compares keys exactly, so the spelling counts.
            execute(db,
                    QStringLiteral("insert into biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, "
                                   "SorColor) values (:i, :f, :s, :n, :h, :a, :c)"),
                    {{"i", rowId},
                     {"f", langId},
                     {"s", integer(row.value(QStringLiteral("sorsz")))},
                     {"n", text(row.value(QStringLiteral("spr_nev")))},
                     {"h", integer(row.value(QStringLiteral("sorheight")))},
                     {"a", integer(row.value(QStringLiteral("sorattr")))},
                     {"c", integer(row.value(QStringLiteral("sorcolor")))}});
            for (const QJsonValue &labelValue : row.value(QStringLiteral("labels")).toArray()) {
                const QJsonObject label = labelValue.toObject();
                QJsonArray binds;
                QStringList marks;
                // The same constant supplies the columns, the marks and the keys to read, which
                // keeps the three in step. Position 1, for example, is hossz_ell: its mark is
                // ":v1" and its value is bound as "v1".
                const QStringList columns = QString::fromLatin1(kDocLabelColumns).split(QStringLiteral(", "));
                for (int i = 0; i < columns.size(); ++i) {
                    marks << QStringLiteral(":v%1").arg(i);
                    // The column name is lower-cased to match the keys in the file, so Left_ is
                    // read from "left_".
                    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("v%1").arg(i)},
                                             {QStringLiteral("value"), label.value(columns.at(i).toLower())}});
                }
                // The key is drawn inside the loop, after the previous label has been inserted, so
                // each label gets its own.
                binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("id")},
                                         {QStringLiteral("value"), docNextId(db, QStringLiteral("biz_mezo"), QStringLiteral("formm_id"))}});
                // Links the label to the row just created; the forms_id that the file holds for it
                // belongs to the exporting installation.
                binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("row")}, {QStringLiteral("value"), rowId}});
                db.executeSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, %1) values (:id, :row, %2)")
                                  .arg(QLatin1String(kDocLabelColumns), marks.join(QStringLiteral(", "))),
                              binds);
            }
        }
    }
    // The name is returned as it stands in the file, with the new id beside it. A caller tells
    // success from failure by comparing the name with "ERROR", as both answers have the same keys.
    return QJsonObject{{QStringLiteral("FORM_NEV"), formName}, {QStringLiteral("FORM_ID"), form}};
}

// Registers the procedures first and then the remote methods. The lambdas hold the server and its
// database by reference, so both must outlive the registrations.
void setupDocuments(AppServer &server)
{
    Database &db = server.database();
    setupDocumentProcedures(db);
    // The first argument is the id of a language version, not of a format, as docLayoutOf expects.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_formatum"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(docLayoutOf(db, integer(p.at(0)))); });
    // The voucher prefix groups (the copy texts' groups).
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_prefix_group"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select prefix_group_id, code, description from prefix_group order by prefix_group_id"), QJsonArray()));
    });
    server.registerMethod(QStringLiteral("expimp.export_print_format"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        return docExportFormat(server, db, ctx, p);
    });
    server.registerMethod(QStringLiteral("expimp.import_print_format"), byData("the print formats' editing right of the session's own user", {"form_editor"}), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        return docImportFormat(server, db, ctx, p);
    });
    // The mail service's own sender address.
    static const QString ServiceSender = QStringLiteral("noreply@demo.example");
    // Tells the client which sender address smtp.sendmail will accept. The address is a static
    // constant, so the lambdas can use it without capturing it and it outlives this function.
    server.registerMethod(QStringLiteral("smtp.get_env"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonObject{{QStringLiteral("user_address"), ServiceSender}});
    });
    server.registerMethod(QStringLiteral("smtp.sendmail"), byData("the sender: the mail service's own address, answered to the session user's, or the debt reminders' mailbox; no other"), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject mail = p.at(0).toObject();
        // The attachments may come as an array or as a plain text; which of the two it is gets
        // decided when the mail is stored.
        const QJsonValue files = mail.value(QStringLiteral("files"));
        // Who sends is not the request's to say: a mail goes out from the service's address
        // with the session user's own address to answer to, or from the debt reminders'
        // mailbox the system parameters name, which is then answered to as well.
        const QString from = text(mail.value(QStringLiteral("send_from"))).trimmed();
        // Read anew for each mail, so a changed parameter takes effect at once. While it is blank,
        // the service's own address is the one sender accepted: the test for an empty mailbox
        // below keeps a mail without a sender from matching an unset parameter.
        const QString reminderBox =
            text(firstRow(db, QStringLiteral("select str_value from system_params where code = "
                                             "'financial_debt_remainder_email'"))
                     .value(QStringLiteral("str_value")))
                .trimmed();
        // Filled by whichever sender matches. For the service's address it is the email of the
        // session's user, for the reminders' mailbox that mailbox itself. Another sender ends in
        // the exception, before anything is stored. Letter case does not matter in either
        // comparison.
        QString replyTo;
        if (from.compare(ServiceSender, Qt::CaseInsensitive) == 0)
            replyTo = text(firstRow(db, QStringLiteral("select email from users where user_id = :u"),
                                    {{"u", ctx.session.userId}})
                               .value(QStringLiteral("email")));
        else if (!reminderBox.isEmpty() && from.compare(reminderBox, Qt::CaseInsensitive) == 0)
            replyTo = reminderBox;
        else
            throw qiro::server::SecurityError(
                QStringLiteral("Access denied: mail is sent only from the mail service's address"), -20403);
        // The mail is stored as a record in sent_mail; nothing in this handler delivers it. The
        // user id is the session's, so the record shows who asked, whatever sender name the
        // request gives. An array of files is kept as compact JSON in one column, another value as
        // its text.
        execute(db,
                QStringLiteral("insert into sent_mail (mail_id, sent, user_id, send_from, send_name, send_to, subject, "
                               "text, reply_to, files) values (:i, sysdate, :u, :f, :n, :t, :s, :x, :r, :a)"),
                {{"i", docNextId(db, QStringLiteral("sent_mail"), QStringLiteral("mail_id"))},
                 {"u", ctx.session.userId},
                 {"f", text(mail.value(QStringLiteral("send_from")))},
                 {"n", text(mail.value(QStringLiteral("send_name")))},
                 {"t", text(mail.value(QStringLiteral("send_to")))},
                 {"s", text(mail.value(QStringLiteral("subject")))},
                 {"x", text(mail.value(QStringLiteral("text")))},
                 {"r", replyTo},
                 {"a", files.isArray() ? QString::fromUtf8(QJsonDocument(files.toArray()).toJson(QJsonDocument::Compact))
                                       : text(files)}});
        // Reached once the record has been written; a refused sender leaves by the exception and
        // does not come back as false.
        return QJsonValue(true);
    });
}

// Constructing this object hands over setupDocuments under the area's name, so the registrations
// above depend on this line.
const qiro::server::AreaRegistration documentsArea("documents", &setupDocuments);

} // namespace
