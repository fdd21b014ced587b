// The cached lookup lists that are more than a code list (the last twelve months, the
// users holding a right, the copy texts of a prefix), the texts the document-exchange
// interface keeps per country (the subjects and templates of the partners' e-mail
// validation and of the invoice e-mail notifications), and list exports into the file
// store: a list query that carries EXPORT_FILENAME and EXPORT_FIELDS is written, as a
// semicolon-separated text, into "expimp/output/" under that name.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "exporttext.h"
#include "filestore.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace qiro::server {

namespace {

// The text pairs of the exchange interface: "get_<name>" reads, "set_<name>" writes. The
// invoice deliveries read theirs by the own site's country: the e-mail notifications, the
// electronic invoice's (qiro_to_qiro) and the PDF's.
const char *const lkExchangeTexts[] = {
    "email_validation_subject",
    "email_validation_template",
    "invoice_notification_in_email_firm_subject",
    "invoice_notification_in_email_firm_template",
    "invoice_notification_in_email_private_subject",
    "invoice_notification_in_email_private_template",
    "invoice_notification_qiro_to_qiro_subject",
    "invoice_notification_qiro_to_qiro_template",
    "invoice_pdf_in_email_firm_subject",
    "invoice_pdf_in_email_firm_template",
    "invoice_pdf_in_email_private_subject",
    "invoice_pdf_in_email_private_template",
};

QString lkParamValue(const QJsonArray &params, const QString &name, bool &found)
{
    found = false;
    for (const QJsonValue &p : params) {
        const QJsonObject o = p.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0 &&
                it.value().toString().compare(name, Qt::CaseInsensitive) == 0) {
                found = true;
                for (auto v = o.begin(); v != o.end(); ++v)
                    if (v.key().compare(QLatin1String("value"), Qt::CaseInsensitive) == 0)
                        return text(v.value());
                return QString();
            }
    }
    return QString();
}

// A reply of rows made here: text columns (CHAR) and whole numbers (INTEGER).
QJsonObject lkRows(const QList<QPair<QString, bool>> &columns, const QList<QJsonArray> &rows)
{
    QJsonArray cols;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        int longest = 1;
        for (const QJsonArray &row : rows)
            longest = qMax(longest, int(text(row.at(i)).size()));
        cols.append(QJsonObject{{QStringLiteral("name"), columns[i].first},
                                {QStringLiteral("kind"), columns[i].second ? QStringLiteral("INTEGER")
                                                                           : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), columns[i].second ? 0 : longest}});
    }
    QJsonArray out;
    for (const QJsonArray &row : rows)
        out.append(row);
    return QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), out}};
}

const char *const lkMonthNames[] = {"január", "február", "március", "április", "május", "június",
                                    "július", "augusztus", "szeptember", "október", "november", "december"};

// This month and the eleven before it, the latest first: id yyyymm, code "yyyy.mm".
QJsonObject lkLast12Months(Database &db)
{
    const QDate today =
        QDate::fromString(text(firstRow(db, QStringLiteral("select sysdate d from dual")).value(QStringLiteral("d")))
                              .left(10),
                          Qt::ISODate);
    QList<QJsonArray> rows;
    for (int i = 0; i < 12; ++i) {
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-i);
        rows.append(QJsonArray{month.year() * 100 + month.month(),
                               QStringLiteral("%1.%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0')),
                               QStringLiteral("%1. %2").arg(month.year()).arg(
                                   QString::fromUtf8(lkMonthNames[month.month() - 1]))});
    }
    return lkRows({{QStringLiteral("id"), true}, {QStringLiteral("code"), false}, {QStringLiteral("description"), false}},
                  rows);
}

// The copy texts of a prefix (given by its text or its id), those of its group in
// order, as one row: COPYTEXT1 ... COPYTEXT10, SUM_COPYTEXT and PRICE_NOT_VISIBLE1 ...
QJsonObject lkPrefixCopyTexts(Database &db, const QJsonValue &prefix)
{
    const QList<QJsonObject> texts = select(
        db,
        QStringLiteral("select paramsname('COPY_TEXT', 1, c.copy_text_id) description, c.price_not_visible "
                       "from copy_text c, prefix p where c.prefix_group_id = p.prefix_group_id "
                       "and c.deleted is null and (p.prefix_value = :p or cast(p.prefix_id as text) = :p) "
                       "order by c.copy_text_id"),
        {{"p", text(prefix)}});
    QList<QPair<QString, bool>> columns;
    QJsonArray row;
    for (int i = 1; i <= 10; ++i) {
        columns.append({QStringLiteral("COPYTEXT%1").arg(i), false});
        row.append(i <= texts.size() ? texts[i - 1].value(QStringLiteral("description")) : QJsonValue(QString()));
    }
    columns.append({QStringLiteral("SUM_COPYTEXT"), true});
    row.append(int(qMin<qsizetype>(texts.size(), 10)));
    for (int i = 1; i <= 10; ++i) {
        columns.append({QStringLiteral("PRICE_NOT_VISIBLE%1").arg(i), false});
        row.append(i <= texts.size() ? QJsonValue(text(texts[i - 1].value(QStringLiteral("price_not_visible"))))
                                     : QJsonValue(QString()));
    }
    return lkRows(columns, {row});
}

void setupLookups(AppServer &server)
{
    Database &db = server.database();
    const QString cs = QStringLiteral("ClientSupportInterface.get_");
    server.registerMethod(cs + QStringLiteral("last_12_month"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return QJsonValue(lkLast12Months(db)); });
    server.registerMethod(cs + QStringLiteral("users_has_role"), anyUser(AnyUser::Lookup, "lists the users who hold a right"), [&db](RpcContext &, const QJsonArray &p) {
        QList<QJsonArray> rows;
        for (const QJsonObject &u : select(db, QStringLiteral("select user_id, username, displayname from users "
                                                              "where enabled = 'Y' order by displayname")))
            if (userHasRight(db, integer(u.value(QStringLiteral("user_id"))), text(p.at(0))))
                rows.append(QJsonArray{u.value(QStringLiteral("user_id")), u.value(QStringLiteral("username")),
                                       u.value(QStringLiteral("displayname"))});
        return QJsonValue(lkRows({{QStringLiteral("user_id"), true},
                                  {QStringLiteral("username"), false},
                                  {QStringLiteral("displayname"), false}},
                                 rows));
    });
    server.registerMethod(cs + QStringLiteral("copy_text"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(lkPrefixCopyTexts(db, p.at(0)));
    });
    // One copy text by its id.
    server.registerMethod(cs + QStringLiteral("copytext"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select copy_text_id, code, paramsname('COPY_TEXT', 1, copy_text_id) description, "
                           "prefix_group_id, price_not_visible from copy_text where copy_text_id = :i"),
            bindList({{"i", integer(p.at(0))}})));
    });
    for (const char *name : lkExchangeTexts) {
        const QString key = QString::fromLatin1(name);
        server.registerMethod(QStringLiteral("Qexchange.get_") + key, anyUser(AnyUser::Lookup), [&db, key](RpcContext &, const QJsonArray &p) {
            return QJsonValue(text(firstRow(db,
                                            QStringLiteral("select text from exchange_text "
                                                           "where name = :n and country_code = :c"),
                                            {{"n", key}, {"c", text(p.at(0))}})
                                       .value(QStringLiteral("text"))));
        });
        // The exchange service's texts are the installation's own: what it mails to every
        // customer. They are kept by the system parameters' editors.
        server.registerMethod(QStringLiteral("Qexchange.set_") + key, anyRightOf({"system_params"}), [&db, key](RpcContext &, const QJsonArray &p) {
            const QString country = text(p.at(1));
            if (country.isEmpty())
                return QJsonValue(QJsonObject{{QStringLiteral("error"), QStringLiteral("country code is missing")}});
            execute(db, QStringLiteral("delete from exchange_text where name = :n and country_code = :c"),
                    {{"n", key}, {"c", country}});
            execute(db, QStringLiteral("insert into exchange_text (name, country_code, text) values (:n, :c, :t)"),
                    {{"n", key}, {"c", country}, {"t", text(p.at(0))}});
            return QJsonValue(QJsonObject{{QStringLiteral("error"), QString()}});
        });
    }

    // A list query asked to export itself leaves its rows in the file store.
    FileStore &files = server.files();
    server.wrapMethod(QStringLiteral("db.execute_query"), [&files](RpcHandler query) {
        return RpcHandler([query, &files](RpcContext &ctx, const QJsonArray &p) {
            const QJsonValue result = query(ctx, p);
            bool named = false;
            const QString fileName =
                lkParamValue(p.at(1).toArray(), QStringLiteral("EXPORT_FILENAME"), named);
            if (named && !fileName.isEmpty()) {
                if (fileName.contains(u'/') || fileName.contains(u'\\'))
                    throw DatabaseError(QStringLiteral("EXPORT_FILENAME must be a plain file name"), -20905);
                bool described = false;
                const QString fields =
                    lkParamValue(p.at(1).toArray(), QStringLiteral("EXPORT_FIELDS"), described);
                // The store refuses names that leave the folder.
                files.write(QStringLiteral("expimp/output"), fileName,
                            ExportResultText(ctx.resultOf(result).toObject(), fields));
            }
            return result;
        });
    });
}

} // namespace

const qiro::server::AreaRegistration lookupsArea("lookups", &setupLookups);

} // namespace qiro::server
