// The on-screen keyboard on the reference server: layouts per user-interface language,
// their keys and the dead keys' conversions; the lists, the duplicate-name tests and the
// writes of their maintenance. Names and memos are kept per language in params_name; a
// row that came with the system (zentho_code set) keeps its language, name and live
// state. Writes ask for the keyboard edit right.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <functional>

namespace qiro::server {

namespace {


// Ids handed out here start at 100000, so a row created through these writes cannot take a lower
// number. An empty table gives 0, then 1, then 100000; a highest id of 100004 gives 100005.
qint64 vkNextId(Database &db, const char *table)
{
    // A table name cannot be a bound parameter, so it is put into the statement text. Callers must
    // pass a fixed literal, never a value from a request.
    const qint64 top =
        integer(firstRow(db, QStringLiteral("select coalesce(max(id), 0) n from %1").arg(QLatin1String(table)))
                    .value(QStringLiteral("n")));
    return std::max<qint64>(top + 1, 100000);
}

// Returns the trimmed text or throws, so the writers can call it at the top and stop before
// touching the database. The label is a UTF-8 literal with accented letters, hence fromUtf8 when
// it is placed in the message.
QString vkText(const QJsonValue &v, const char *what, int maxLength, bool required)
{
    const QString t = text(v).trimmed();
    if (required && t.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: %1 kötelező.").arg(QString::fromUtf8(what)), -20900);
    // The limit is inclusive and measured after trimming: with 40, a text of 40 passes even with
    // blanks around it, and 41 is refused rather than cut.
    if (t.size() > maxLength)
        throw DatabaseError(
            QStringLiteral("ORA-20900: %1 legfeljebb %2 karakter.").arg(QString::fromUtf8(what)).arg(maxLength),
            -20900);
    return t;
}

// Flags are stored as lower-case 'y' or null. The lists take "deleted is null" as live, so storing
// an 'n' would hide the row from them just as 'y' does.
QJsonValue vkFlag(const QJsonValue &v)
{
    return text(v).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? QJsonValue(QStringLiteral("y"))
                                                                                     : QJsonValue();
}

// The reading side of the same switch: it decides whether a list binds :all as 1, and so includes
// deleted rows, or as 0.
bool vkDeletedToo(const QJsonValue &v)
{
    return text(v).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// The id of another row of the table whose name in any language equals the name.
qint64 vkDuplicate(Database &db, const char *nameTable, qint64 id, const QString &name)
{
    // Only params_name is searched, so the name of a row flagged as deleted still counts as taken.
    // The row's own names in other languages are excluded by its id; a new row comes with an id of
    // 0 and has nothing to exclude. With several matches, whichever the database returns first is
    // reported.
    return integer(firstRow(db,
                            QStringLiteral("select record_id from params_name where table_id = :t and record_id <> :i "
                                           "and upper(trim(description)) = upper(trim(:n)) limit 1"),
                            {{"t", QLatin1String(nameTable)}, {"i", id}, {"n", name}})
                       .value(QStringLiteral("record_id")));
}

// Replaces the entry of one language by deleting and inserting; the row's names in other languages
// stay as they are. The name is stored as received, so callers must have run vkText and
// vkDuplicate before.
void vkWriteName(Database &db, const char *table, qint64 language, qint64 id, const QString &name,
                 const QJsonValue &memo)
{
    execute(db, QStringLiteral("delete from params_name where table_id = :t and lang_id = :l and record_id = :i"),
            {{"t", QLatin1String(table)}, {"l", language}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values (:t, :l, "
                           ":i, :n, :m)"),
            {{"t", QLatin1String(table)}, {"l", language}, {"i", id}, {"n", name},
             {"m", text(memo).isEmpty() ? QJsonValue() : QJsonValue(text(memo))}});
}

// The system's own rows keep what came with them; a write may change only the rest.
QJsonObject vkExisting(Database &db, const char *table, qint64 id)
{
    // Fetches all columns because the callers read different ones from the result: the keyboard
    // writer needs the language, the diacritic writer the label and conversions.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select * from %1 where id = :i").arg(QLatin1String(table)), {{"i", id}});
    // Throwing here makes the function an existence test as well, which is how vkWriteKey uses it,
    // ignoring the returned row.
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rekord nem található (%1).").arg(id), -20900);
    return row;
}

// Id, description, memo, language number, LANG_ID, ZENTHO_CODE, DEFAULT_FLG, DELETED.
QJsonValue vkWriteKeyboard(Database &db, const QJsonArray &p)
{
    // The parameters are read by position. Position 5, ZENTHO_CODE, is not taken from the caller:
    // whether a row belongs to the system is decided from the stored row further down.
    qint64 id = integer(p.at(0));
    QString name = vkText(p.at(1), "A megnevezés", 40, true);
    // Language numbers below 1 become 1, the language the lists fall back to when a name is
    // missing in the one asked for.
    const qint64 language = std::max<qint64>(1, integer(p.at(3)));
    qint64 langId = integer(p.at(4));
    QJsonValue deleted = vkFlag(p.at(7));
    const QJsonValue deflt = vkFlag(p.at(6));
    QString zentho;
    if (id > 0) {
        const QJsonObject old = vkExisting(db, "virtual_keyboard", id);
        zentho = text(old.value(QStringLiteral("zentho_code")));
        // For a system row the stored values replace those sent, without an error. The deletion
        // mark is set to null, so the row stays live; the default flag and the memo are still
        // taken from the call.
        if (!zentho.isEmpty()) {
            langId = integer(old.value(QStringLiteral("lang_id")));
            deleted = QJsonValue();
            const QString stored = text(firstRow(db,
                                                 QStringLiteral("select description from params_name where table_id = "
                                                                "'VIRTUAL_KEYBOARD' and lang_id = :l and record_id = :i"),
                                                 {{"l", language}, {"i", id}})
                                            .value(QStringLiteral("description")));
            // The stored name wins only if there is one in this language. Otherwise the sent name
            // is kept, so a system keyboard can be given a name in a further language.
            if (!stored.isEmpty())
                name = stored;
        }
    }
    // Tested after the system-row branch, because that branch may have replaced the language sent
    // by the caller. It also has to come before the first write.
    if (firstRow(db, QStringLiteral("select 1 f from language where lang_id = :l"), {{"l", langId}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A nyelv kötelező."), -20900);
    // Must follow the branch above, so that the name compared is the one that will be stored, not
    // one that is about to be discarded.
    if (vkDuplicate(db, "VIRTUAL_KEYBOARD", id, name) > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Duplicated description!"), -20900);
    // A new row is inserted with just its id and language; the update further down then fills in
    // the flags for new and existing rows alike. From here on id is a real key, which the
    // default-flag update and vkWriteName rely on.
    if (id <= 0) {
        id = vkNextId(db, "virtual_keyboard");
        execute(db, QStringLiteral("insert into virtual_keyboard (id, lang_id) values (:i, :l)"),
                {{"i", id}, {"l", langId}});
    }
    // One default layout per language.
    if (isSet(deflt))
        execute(db, QStringLiteral("update virtual_keyboard set default_flg = null where lang_id = :l and id <> :i"),
                {{"l", langId}, {"i", id}});
    // The other layouts of the language have already lost their default flag if this one is to
    // have it. Saving without the flag leaves the others alone, so a language can end up with no
    // default layout.
    execute(db,
            QStringLiteral("update virtual_keyboard set lang_id = :l, default_flg = :d, deleted = :x where id = :i"),
            {{"l", langId}, {"d", deflt}, {"x", deleted}, {"i", id}});
    // Written last, since a new keyboard gets its id only in the insert above and the name is
    // filed under that id.
    vkWriteName(db, "VIRTUAL_KEYBOARD", language, id, name, p.at(2));
    return id;
}

// Id, description, memo, language number, ZENTHO_CODE, KEYBORD_LABEL, CONVERT_FROM,
// CONVERT_TO, DELETED.
QJsonValue vkWriteDiacritic(Database &db, const QJsonArray &p)
{
    // Follows the same order as vkWriteKeyboard: validate, restore what a system row keeps, test
    // for duplicates, insert if new, update, then write the name.
    qint64 id = integer(p.at(0));
    QString name = vkText(p.at(1), "A megnevezés", 40, true);
    const qint64 language = std::max<qint64>(1, integer(p.at(3)));
    // These checks run on the sent values before the stored row is read, so even a write to a
    // system row needs a label of at most 5 characters and both conversion texts, although they
    // are replaced afterwards.
    QString label = vkText(p.at(5), "A jel", 5, true);
    QString from = vkText(p.at(6), "Az eredeti karakterek", 40, true);
    QString to = vkText(p.at(7), "Az új karakterek", 40, true);
    QJsonValue deleted = vkFlag(p.at(8));
    if (id > 0) {
        const QJsonObject old = vkExisting(db, "virtual_keyboard_diacritics", id);
        // A system row keeps its label and both conversion texts together, so the pairing of
        // original and new characters cannot be altered by halves. Name and memo are handled as
        // for keyboards.
        if (!text(old.value(QStringLiteral("zentho_code"))).isEmpty()) {
            label = text(old.value(QStringLiteral("keybord_label")));
            from = text(old.value(QStringLiteral("convert_from")));
            to = text(old.value(QStringLiteral("convert_to")));
            deleted = QJsonValue();
            const QString stored = text(firstRow(db,
                                                 QStringLiteral("select description from params_name where table_id = "
                                                                "'VIRTUAL_KEYBOARD_DIACRITICS' and lang_id = :l and "
                                                                "record_id = :i"),
                                                 {{"l", language}, {"i", id}})
                                            .value(QStringLiteral("description")));
            if (!stored.isEmpty())
                name = stored;
        }
    }
    if (vkDuplicate(db, "VIRTUAL_KEYBOARD_DIACRITICS", id, name) > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Duplicated description!"), -20900);
    // The insert already carries the label and conversions; the update after it repeats them
    // harmlessly for a new row and adds the deletion mark, which the insert leaves out.
    if (id <= 0) {
        id = vkNextId(db, "virtual_keyboard_diacritics");
        execute(db,
                QStringLiteral("insert into virtual_keyboard_diacritics (id, keybord_label, convert_from, convert_to) "
                               "values (:i, :k, :f, :t)"),
                {{"i", id}, {"k", label}, {"f", from}, {"t", to}});
    }
    execute(db,
            QStringLiteral("update virtual_keyboard_diacritics set keybord_label = :k, convert_from = :f, convert_to = "
                           ":t, deleted = :x where id = :i"),
            {{"k", label}, {"f", from}, {"t", to}, {"x", deleted}, {"i", id}});
    vkWriteName(db, "VIRTUAL_KEYBOARD_DIACRITICS", language, id, name, p.at(2));
    return id;
}

// Layout id, key code, three labels, three diacritic ids (null: none): one row per key.
QJsonValue vkWriteKey(Database &db, const QJsonArray &p)
{
    // Unlike the other two writers this one gets no row id: a key is identified by its layout and
    // key code, so sending the same pair again changes the existing key.
    const qint64 keyboard = integer(p.at(0));
    vkExisting(db, "virtual_keyboard", keyboard);
    const QString code = vkText(p.at(1), "A billentyű kódja", 10, true);
    QJsonValue diacritics[3];
    // Positions 5, 6 and 7 hold the dead keys for the plain, shift and AltGr levels. A positive id
    // must exist, or vkExisting throws before anything is written; other values are stored as 0,
    // the "none" that getKeys also reports for null.
    for (int i = 0; i < 3; ++i) {
        const qint64 d = integer(p.at(5 + i));
        if (d > 0)
            vkExisting(db, "virtual_keyboard_diacritics", d);
        diacritics[i] = d > 0 ? QJsonValue(d) : QJsonValue(0);
    }
    // Labels longer than 40 characters are cut, not refused as vkText would do, and an empty label
    // is allowed, since a key need not carry something on every level.
    const auto label = [&p](int i) { return text(p.at(i)).left(40); };
    // The conflict clause needs a unique constraint on keyboard_id and key_code. On a conflict the
    // row keeps its id while all three labels and all three dead keys are overwritten, so a caller
    // must send the full set, not just the part that changed.
    execute(db,
            QStringLiteral("insert into virtual_keyboard_keys (keyboard_id, key_code, keybord_label, "
                           "keybord_label_shift, keybord_label_altgr, diacritic_id, diacritic_id_shift, "
                           "diacritic_id_altgr) values (:k, :c, :l1, :l2, :l3, :d1, :d2, :d3) on conflict (keyboard_id, "
                           "key_code) do update set keybord_label = excluded.keybord_label, keybord_label_shift = "
                           "excluded.keybord_label_shift, keybord_label_altgr = excluded.keybord_label_altgr, "
                           "diacritic_id = excluded.diacritic_id, diacritic_id_shift = excluded.diacritic_id_shift, "
                           "diacritic_id_altgr = excluded.diacritic_id_altgr"),
            {{"k", keyboard},
             {"c", code},
             {"l1", label(2)},
             {"l2", label(3)},
             {"l3", label(4)},
             {"d1", diacritics[0]},
             {"d2", diacritics[1]},
             {"d3", diacritics[2]}});
    // The id is looked up by layout and code because the statement above may have updated an
    // existing row instead of creating one.
    return integer(firstRow(db,
                            QStringLiteral("select id from virtual_keyboard_keys where keyboard_id = :k and key_code = :c"),
                            {{"k", keyboard}, {"c", code}})
                       .value(QStringLiteral("id")));
}

// Callers must bind both :l and :all. A name missing in the asked language falls back to language
// 1; the memo has no such fallback and may be null. "order by 2, 1" sorts by description, then id,
// so moving the first two columns changes the order of the list.
QString vkDiacriticsSql()
{
    return QStringLiteral(
        "select d.id ID, coalesce(paramsname('VIRTUAL_KEYBOARD_DIACRITICS', :l, d.id), paramsname("
        "'VIRTUAL_KEYBOARD_DIACRITICS', 1, d.id)) DESCRIPTION, paramsmemo('VIRTUAL_KEYBOARD_DIACRITICS', :l, d.id) "
        "MEMO, d.keybord_label KEYBORD_LABEL, d.convert_from CONVERT_FROM, d.convert_to CONVERT_TO, d.zentho_code "
        "ZENTHO_CODE, d.deleted DELETED, case when d.deleted = 'y' then 'Y' else 'N' end DELETED_IND from "
        "virtual_keyboard_diacritics d where (:all = 1 or d.deleted is null) "
        "order by 2, 1");
}

// Built on the same pattern and the same two parameters as the diacritics query. The left join
// keeps a keyboard in the list even if its language row is missing, with a null language
// description.
QString vkKeyboardsSql()
{
    return QStringLiteral(
        "select k.id ID, coalesce(paramsname('VIRTUAL_KEYBOARD', :l, k.id), paramsname('VIRTUAL_KEYBOARD', 1, "
        "k.id)) DESCRIPTION, k.lang_id LANG_ID, g.description LANGUAGE_DESCRIPTION, paramsmemo('VIRTUAL_KEYBOARD', "
        ":l, k.id) MEMO, k.default_flg DEFAULT_FLG, case when k.default_flg = 'y' then 'Y' else 'N' end DEFAULT_IND, "
        "k.zentho_code ZENTHO_CODE, k.deleted DELETED, case when k.deleted = 'y' then 'Y' else 'N' end DELETED_IND from "
        "virtual_keyboard k left join language g on g.lang_id = k.lang_id where (:all = 1 or k.deleted is null) "
        "order by 2, 1");
}

void setupFrontOfficeKeyboards(AppServer &server)
{
    // The keyboards' reads; a write asks the keyboards' edit right.
    const auto method = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyUser(AnyUser::Lookup, "reads the virtual keyboards every window's keyboard shows"), std::move(f));
    };
    const auto write = [&server](const char *name, std::function<QJsonValue(Database &, const QJsonArray &)> f) {
        // The writers take only the database and the parameters, so this wrapper drops the request
        // context. It captures f by value because the lambda outlives the call that registers it.
        server.registerDbMethod(name, anyRightOf({"virtual_keyboard_edit"}),
                                [f](Database &d, RpcContext &, const QJsonArray &p) { return f(d, p); });
    };
    // The stand-in keeps no language per session: names come in the first language, else
    // as first written.
    method("VirtualKeyboardInterface.getKeyboardsInitValues", [](Database &d, RpcContext &, const QJsonArray &) {
        // One bind list serves both queries, which works only as long as their texts use the same
        // parameter names. With :all at 0, deleted keyboards and dead keys are left out.
        const QJsonArray liveOnly = bindList({{"l", 1}, {"all", 0}});
        return QJsonValue(QJsonObject{{QStringLiteral("keyboards"), d.executeQuery(vkKeyboardsSql(), liveOnly)},
                                      {QStringLiteral("diacritics"), d.executeQuery(vkDiacriticsSql(), liveOnly)}});
    });
    method("VirtualKeyboardInterface.getKeys", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The coalesce calls turn a null dead key into 0, so a reader has a single value to test
        // for "none".
        return QJsonValue(d.executeQuery(
            QStringLiteral("select id ID, key_code KEY_CODE, keybord_label KEYBORD_LABEL, keybord_label_shift "
                           "KEYBORD_LABEL_SHIFT, keybord_label_altgr KEYBORD_LABEL_ALTGR, coalesce(diacritic_id, 0) "
                           "DIACRITIC_ID, coalesce(diacritic_id_shift, 0) DIACRITIC_ID_SHIFT, coalesce("
                           "diacritic_id_altgr, 0) DIACRITIC_ID_ALTGR from virtual_keyboard_keys where keyboard_id = :k "
                           "order by key_code"),
            bindList({{"k", integer(p.at(0))}})));
    });
    method("VirtualKeyboardInterface.getDiacritics", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(
            d.executeQuery(vkDiacriticsSql(), bindList({{"l", 1}, {"all", vkDeletedToo(p.at(0)) ? 1 : 0}})));
    });
    method("VirtualKeyboardInterface.getVirtualKeyboards", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The switch for deleted rows is the second parameter here, while getDiacritics takes it
        // as the first.
        return QJsonValue(
            d.executeQuery(vkKeyboardsSql(), bindList({{"l", 1}, {"all", vkDeletedToo(p.at(1)) ? 1 : 0}})));
    });
    method("VirtualKeyboardInterface.getLanguages", [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select lang_id ID, description DESCRIPTION from language where deleted is null order by "
                           "lang_id"),
            QJsonArray()));
    });
    method("VirtualKeyboardInterface.checkDuplicateKeyboardDescription",
           [](Database &d, RpcContext &, const QJsonArray &p) {
               // Gives the id of the clashing row, so a caller can point to it. The name goes in
               // untrimmed because the query trims and upper-cases both sides. vkWriteKeyboard
               // repeats the test itself, so saving does not depend on this call having been made.
               return QJsonValue(vkDuplicate(d, "VIRTUAL_KEYBOARD", integer(p.at(0)), text(p.at(1))));
           });
    method("VirtualKeyboardInterface.checkDuplicateDiacriticDescription",
           [](Database &d, RpcContext &, const QJsonArray &p) {
               return QJsonValue(vkDuplicate(d, "VIRTUAL_KEYBOARD_DIACRITICS", integer(p.at(0)), text(p.at(1))));
           });
    // These three go through the write helper, which ties them to the edit right; registering one
    // with the method helper would open it to any user.
    write("VirtualKeyboardInterface.writeVirtualKeyboard", &vkWriteKeyboard);
    write("VirtualKeyboardInterface.writeDiacritic", &vkWriteDiacritic);
    write("VirtualKeyboardInterface.writeKey", &vkWriteKey);
}

} // namespace

// Hands over the setup function by pointer; the methods above exist on a server only once that
// function has been run with it.
const AreaRegistration frontOfficeKeyboardsArea("frontoffice_keyboards", &setupFrontOfficeKeyboards);

} // namespace qiro::server
