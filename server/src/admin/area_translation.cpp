// Translation on the server: the proofreading service's language data and translator
// rights (the texts of the program per language, loaded from the program's language
// file the first time the server starts with one), the translators' writes, and the
// writes of the master-data name translator.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>

namespace qiro::server {

// Refuses unless corrix_right holds an r above zero for this user and language. Unlike the helpers
// below it has external linkage, so other areas can make the same check. trnWriteParamsNameLektor
// calls it before its first lookup, so a refused translator changes nothing.
void requireTranslatorOf(Database &db, qint64 userId, qint64 langId)
{
    noteRightAsked();
    if (integer(firstRow(db, QStringLiteral("select r from corrix_right where user_id = :u and lang_id = :l"),
                         {{"u", userId}, {"l", langId}})
                    .value(QStringLiteral("r"))) <= 0)
        throw SecurityError(
            QStringLiteral("Access denied: the translator has no right to the language %1 (corrix_right)").arg(langId),
            -20403);
}

namespace {

// The language file: "ID;Language;Language..." and one line per text id.
void trnLoadLanguageFile(Database &db, const QString &file)
{
    // One stored row is enough to skip the load, so a restart does not overwrite what translators
    // have changed since.
    if (file.isEmpty() || integer(firstRow(db, QStringLiteral("select count(*) n from corrix_text"))
                                      .value(QStringLiteral("n"))) > 0)
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = in.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // hasError() tells something only after decode() has run. A file with bytes that are not UTF-8
    // is skipped whole instead of being stored with damaged characters.
    if (utf8.hasError())
        return;
    // Both line endings are accepted. The empty piece after a final line break has no id, so the
    // loop below passes over it.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (lines.isEmpty())
        return;
    const QStringList head = lines.first().split(u';');
    // Every heading adds an entry, matched or not, so that languages.at(i - 1) belongs to cell i
    // of a line: with "ID;Magyar;Deutsch", cell 2 goes with languages.at(1). Leaving out an
    // unknown language here would shift the columns after it.
    QList<qint64> languages;
    for (int i = 1; i < head.size(); ++i)
        languages << integer(firstRow(db, QStringLiteral("select lang_id from language where upper(description) = "
                                                         "upper(:d)"),
                                      {{"d", head.at(i).trimmed()}})
                                 .value(QStringLiteral("lang_id")));
    // Written a few hundred texts a statement.
    QStringList rows;
    QJsonArray binds;
    // rows and binds must be emptied together, because the bind names are numbered from the length
    // of rows. Without rows nothing would follow "values", which is not valid SQL, hence the early
    // return.
    auto flush = [&] {
        if (rows.isEmpty())
            return;
        db.executeSql(QStringLiteral("insert or replace into corrix_text (text_id, lang_id, text) values ") +
                          rows.join(QStringLiteral(", ")),
                      binds);
        rows.clear();
        binds = QJsonArray();
    };
    auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    for (int l = 1; l < lines.size(); ++l) {
        const QStringList cells = lines.at(l).split(u';');
        bool ok = false;
        const qint64 id = cells.value(0).toLongLong(&ok);
        if (!ok)
            continue;
        for (int i = 1; i < cells.size() && i - 1 < languages.size(); ++i) {
            if (languages.at(i - 1) <= 0)
                continue;
            // Taken before the append, so a batch starts at 0: its first row is (:i0, :l0, :t0),
            // the next (:i1, :l1, :t1). After a flush the numbers start again.
            const int n = int(rows.size());
            rows << QStringLiteral("(:i%1, :l%1, :t%1)").arg(n);
            bind(QStringLiteral("i%1").arg(n), id);
            bind(QStringLiteral("l%1").arg(n), languages.at(i - 1));
            bind(QStringLiteral("t%1").arg(n), cells.at(i));
            // Tested after each cell, not each line, so the languages of one text may fall into
            // two statements. 300 rows make 900 binds.
            if (rows.size() >= 300)
                flush();
        }
    }
    flush();
}

// The first step of both client methods. The name in parameter 0 is only compared with the login,
// ignoring case; the queries that follow take the user id from the session, so the parameter never
// chooses whose rights apply.
void trnOwnUser(const RpcContext &ctx, const QJsonArray &p)
{
    noteRightAsked();
    if (p.at(0).toString().compare(ctx.session.userName, Qt::CaseInsensitive) != 0)
        throw SecurityError(QStringLiteral("Access denied: a translator works under the name of the login"), -20403);
}

// A language column is named after the language.
QString trnColumnName(const QString &description)
{
    // The result stands between double quotes in the statement text, where no bind can be used, so
    // quotes, blanks and punctuation are dropped: "Magyar (HU)" becomes MagyarHU. A description
    // with nothing left gives LANG.
    QString name;
    for (const QChar c : description)
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
    return name.isEmpty() ? QStringLiteral("LANG") : name;
}

QJsonValue trnGetCorrixClient(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    trnOwnUser(ctx, p);
    QJsonObject out;
    out.insert(QStringLiteral("RIGHTS"),
               db.executeQuery(QStringLiteral("select lang_id, r R from corrix_right where user_id = :u "
                                              "order by lang_id"),
                               bindList({{"u", ctx.session.userId}})));
    QStringList columns{QStringLiteral("t.text_id ID")};
    // Each language becomes a column by a conditional max. For a text with 'Igen' in language 1
    // and 'Yes' in language 2, the column of language 1 sees 'Igen' and a null, and max ignores
    // the null. A text missing in a language comes back null.
    for (const QJsonObject &l :
         select(db, QStringLiteral("select lang_id, description from language where deleted is null order by lang_id")))
        columns << QStringLiteral("max(case t.lang_id when %1 then t.text end) \"%2\"")
                       .arg(integer(l.value(QStringLiteral("lang_id"))))
                       .arg(trnColumnName(text(l.value(QStringLiteral("description")))));
    out.insert(QStringLiteral("LANG"),
               db.executeQuery(QStringLiteral("select %1 from corrix_text t group by t.text_id order by t.text_id")
                                   .arg(columns.join(QStringLiteral(", "))),
                               QJsonArray()));
    return out;
}

// The texts come with every character above 0x7E written as \uXXXX.
QString trnUnescape(const QString &value)
{
    static const QRegularExpression escape(QStringLiteral(R"(\\u([0-9a-fA-F]{4}))"));
    QString out;
    qsizetype at = 0;
    for (auto it = escape.globalMatch(value); it.hasNext();) {
        const auto m = it.next();
        out += value.mid(at, m.capturedStart() - at);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        at = m.capturedEnd();
    }
    return out + value.mid(at);
}

// The number of texts stored: a text of a language the translator has no right for
// is counted only when it stays as it was; a text the language file cannot hold (a
// line break or ';') is never stored.
QJsonValue trnWriteCorrixClient(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    trnOwnUser(ctx, p);
    const qint64 id = p.at(1).toVariant().toLongLong();
    const QJsonArray numbers = p.at(2).toArray();
    const QJsonArray texts = p.at(3).toArray();
    int stored = 0;
    for (int i = 0; i < numbers.size() && i < texts.size(); ++i) {
        const qint64 lang = numbers.at(i).toVariant().toLongLong();
        const QString value = trnUnescape(texts.at(i).toString());
        if (value.contains(u';') || value.contains(u'\n') || value.contains(u'\r'))
            continue;
        const QJsonObject now = firstRow(
            db, QStringLiteral("select text from corrix_text where text_id = :i and lang_id = :l"),
            {{"i", id}, {"l", lang}});
        const bool same = text(now.value(QStringLiteral("text"))) == value;
        const bool right = integer(firstRow(db,
                                            QStringLiteral("select r from corrix_right where user_id = :u and "
                                                           "lang_id = :l"),
                                            {{"u", ctx.session.userId}, {"l", lang}})
                                       .value(QStringLiteral("r"))) > 0;
        if (!same && !right)
            continue;
        // An unchanged text that has its row is not written again, though it is counted below.
        if (!same || now.isEmpty())
            execute(db, QStringLiteral("insert or replace into corrix_text (text_id, lang_id, text) values (:i, :l, :t)"),
                    {{"i", id}, {"l", lang}, {"t", value}});
        ++stored;
    }
    return stored;
}

// write_params_name_lektor: the name of a record in a language, written by a
// translator; the record is given by its id (the master data) or guid.
QJsonObject trnWriteParamsNameLektor(Database &db, const ProcedureCall &call)
{
    auto param = [&call](const char *name) {
        const ProcedureParam *p = call.find(QString::fromLatin1(name));
        return p ? p->value : QJsonValue();
    };
    const QString table = text(param("ptable")).trimmed();
    const qint64 lang = integer(param("plang"));
    requireTranslatorOf(db, call.userId, lang);
    const QString description = text(param("pdescription"));
    if (table.isEmpty() || firstRow(db, QStringLiteral("select 1 x from tables where upper(table_name) = upper(:t) "
                                                       "and modifiable is not null"),
                                    {{"t", table}})
                               .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20160: the names of table %1 are not translated here").arg(table),
                            -20160);
    if (description.contains(u'\n') || description.contains(u'\r'))
        throw DatabaseError(QStringLiteral("ORA-20161: a name is one line"), -20161);
    const QString guid = text(param("pguid"));
    // A record of a guid is that one; id-keyed records are those whose reference name
    // is the one the translator saw, all of them alike.
    QList<QPair<QJsonValue, QJsonValue>> records;
    // Each pair holds the record id first and the guid second, one of them null. The condition
    // below is picked by which of the two was given.
    if (!guid.isEmpty()) {
        records.append({QJsonValue(), guid});
    } else {
        // Without a MAGYAR language the reference language is 1. When three records bear the name,
        // three ids come back and get the same translation; when none does, nothing is written and
        // the call still succeeds.
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral("select distinct record_id from params_name where upper(table_id) = upper(:t) "
                                   "and record_id is not null and description = :h and lang_id = nvl((select "
                                   "min(lang_id) from language where upper(description) = 'MAGYAR'), 1)"),
                    {{"t", table}, {"h", text(param("pdescription_hu"))}}))
            records.append({r.value(QStringLiteral("record_id")), QJsonValue()});
    }
    for (const auto &record : std::as_const(records)) {
        const QString where = guid.isEmpty() ? QStringLiteral("record_id = :r") : QStringLiteral("record_guid = :g");
        // Count and update share one condition, so they see the same rows, and a repeated call
        // changes the name instead of adding a second one.
        const bool exists =
            integer(firstRow(db,
                             QStringLiteral("select count(*) n from params_name where upper(table_id) = upper(:t) "
                                            "and lang_id = :l and ") + where,
                             {{"t", table}, {"l", lang}, {"r", record.first}, {"g", record.second}})
                        .value(QStringLiteral("n"))) > 0;
        if (exists)
            execute(db,
                    QStringLiteral("update params_name set description = :d where upper(table_id) = upper(:t) and "
                                   "lang_id = :l and ") + where,
                    {{"d", description}, {"t", table}, {"l", lang}, {"r", record.first}, {"g", record.second}});
        else
            execute(db,
                    QStringLiteral("insert into params_name (table_id, lang_id, record_id, record_guid, description) "
                                   "values (upper(:t), :l, :r, :g, :d)"),
                    {{"t", table}, {"l", lang}, {"r", record.first}, {"g", record.second}, {"d", description}});
    }
    return {};
}

// The language file is loaded before the methods are registered, so the first request can already
// find the texts. The lambdas hold db by reference, so the server's database must outlive them.
void setupTranslation(AppServer &server)
{
    Database &db = server.database();
    trnLoadLanguageFile(db, server.options().languageFile);
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_corrix_client"), byData("the translator named must be the session's own login; the languages read are his own"),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return trnGetCorrixClient(db, ctx, p); });
    server.registerMethod(QStringLiteral("ClientSupportInterface.write_corrix_client"), byData("the translator named must be the session's own login; he writes only languages granted him"),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return trnWriteCorrixClient(db, ctx, p); });
    db.registerProcedure(QStringLiteral("write_params_name_lektor"), byData("the translator's right to the language written (corrix_right)"), trnWriteParamsNameLektor);
}

} // namespace

// setupTranslation has internal linkage and is reached through this object, which is built during
// static initialisation.
const AreaRegistration translationArea("translation", &setupTranslation);

} // namespace qiro::server
