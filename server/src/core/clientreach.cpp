#include "clientreach.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The rights of the accounting's windows: each of them reads the ledger, the trays and the
// closes (the queries, the journal, the extract, the posting and its checks, the assets).
const QStringList &accountingRights()
{
    static const QStringList rights = [] {
        QStringList r;
        for (const char *name :
             {"konyvfunc_szla_kontirozhat", "konyvfunc_szla_megtekinthet", "konyvfunc_ptar_kontirozhat",
              "konyvfunc_ptar_megtekinthet", "konyvfunc_bank_kontirozhat", "konyvfunc_bank_megtekinthet",
              "konyvfunc_belbizt_kontirozhat", "konyvfunc_belbizt_megtekinthet", "konyvfunc_svegyest_kontirozhat",
              "konyvfunc_svegyest_megtekinthet", "konyvfunc_evegyest_kontirozhat", "konyvfunc_evegyest_megtekinthet",
              "konyvfunc_ins_svegyes", "konyvfunc_fkvkiv_fut", "konyvfunc_fokonyv_naplo", "konyvfunc_afalista_fut",
              "konyvfunc_afalista_zarassal", "konyvfunc_all_lek_fut", "konyvfunc_all_lek_edit",
              "konyvfunc_all_rip_fut", "konyvfunc_all_rip_edit", "konyvfunc_felh_riport_fut",
              "konyvfunc_felhaszn_leker_fut", "konyvfunc_autkont_futhat", "konyvfunc_elokont_futhat",
              "konyvfunc_konyvelest_ellenoriz", "konyvfunc_kont_ellenor_fut", "konyvfunc_evvaltas",
              "konyvfunc_evet_valthat", "konyvfunc_fkv_nyitas", "konyvfunc_nyito_tetelek_lek",
              "konyvfunc_nyito_tetelek_edit", "konyvfunc_kiegyenlitetlen_szall_szla",
              "konyvfunc_hatarun_tuli_szamlak_lek", "konyvfunc_folyoszla_riport_fut",
              "konyvfunc_folyoszla_autkiegy", "konyvfunc_talca_kiegykapcs_fut", "konyvfunc_talca_kiegykapcs_edit",
              "konyvfunc_talca_biz_del", "konyvfunc_targyieszk_lek", "konyvfunc_targyieszk_edit",
              "konyvfunc_targyieszk_felad", "konyvfunc_zaras_datum_fut", "konyvfunc_zaras_datum_edit",
              "konyvfunc_ugyfel_analitika_fut", "konyvfunc_setdat_kontirozas", "konyvfunc_szlatuk_fut",
              "konyvfunc_merleg_fut", "konyvfunc_eredmenykimutatas_fut", "konyvfunc_rendszkapcs_fut",
              "konyvfunc_jogcimek_lek", "konyvfunc_jogcimek_edit", "konyvfunc_ptarhelyek_lek",
              "konyvfunc_ptarhelyek_edit", "konyvfunc_bankszamlak_lek", "konyvfunc_bankszamlak_edit",
              "konyvfunc_kontirozasok_lek", "konyvfunc_kontirozasok_edit", "konyvfunc_adatot_exportalhat"})
            r << QLatin1String(name);
        return r;
    }();
    return rights;
}

// The rights of the windows that read the finance documents: the cashier's and the bank's
// windows, the customer accounts and letters, the counter's receipts and the cash desk
// choice of invoicing and the parts counter, the customer's events and pages, the vehicle
// finance of the workshop, the rental's and the projects' payments, the exports.
const QStringList &financeRights()
{
    static const QStringList rights = [] {
        QStringList r = accountingRights();
        for (const char *name :
             {"penzt_felvitel", "penzt_lekerd", "penzt_modositas", "penzt_torzs_karb", "cash_desk_view",
              "cashier_storno", "penzugyi_napi_gyorsr", "bank_karbant", "bank_lekerd", "bank_torzs_karb",
              "bank_account_number_view", "import_bank", "account_mod_customer", "account_mod_supplier",
              "account_query_customer", "account_query_customer_all", "account_query_supplier",
              "account_query_supplier_all", "comp_letter_edit", "inv_edit", "inv_info", "customer_view",
              "workform_view", "workform_edit", "rent_use", "exporting"})
            r << QLatin1String(name);
        return r;
    }();
    return rights;
}

// Every table of the books, with the rights of the windows that read it (none: read by all).
const QHash<QString, const QStringList *> &booksReaders()
{
    static const QHash<QString, const QStringList *> tables = [] {
        QHash<QString, const QStringList *> t;
        // The ledger and its log, the trays, the closes, the VAT closes, the asset movements,
        // the accounting's own miscellaneous documents.
        for (const char *name :
             {"fkv_forgalom", "tmp_fkv_forgalom", "fkv_forg_log", "fkv_kiegyenlites", "fkv_nyito_beolvasas",
              "talca_kapcsolo", "torolt_talca_sor", "acc_close_date", "acc_close_date_log", "acc_year",
              "acc_module_close_date", "acc_module_close_date_log", "vat_list_rec", "vat_list_rec_item",
              "tmp_vat_list_rec_item", "targyi_forg", "targyi_forg_p", "k_vegyes_fej", "k_vegyes_torzs",
              "k_ptar", "k_bank"})
            t.insert(QLatin1String(name), &accountingRights());
        for (const char *kind : {"szamla", "penztar", "belsobiz", "bank", "egyeb"})
            for (const char *part : {"fej", "torzs"})
                for (const char *prefix : {"", "tmp_"})
                    t.insert(QStringLiteral("%1talca_%2_%3").arg(QLatin1String(prefix), QLatin1String(kind),
                                                                  QLatin1String(part)),
                             &accountingRights());
        // The desks and bank accounts: read by every window that takes or shows a payment
        // (the invoices' bank account, the counter's desk), written only by their registers'
        // procedures.
        for (const char *name : {"ptar_rogz", "bank_rogz", "bank"})
            t.insert(QLatin1String(name), nullptr);
        // The cash and bank documents and their lines, the statements, the settlements and the
        // account items.
        for (const char *name :
             {"cash_document", "cash_doc_cache", "cash_doc_cache_item",
              "cash_document_log_head", "cash_document_log_item", "penztar_fej_rogz_temp", "penztar_torzs_rogz_temp",
              "ny_zaro_rek", "bank_document", "bank_document_item", "bank_document_log_head",
              "bank_document_log_item", "bank_fej_rogz_temp", "bank_torzs_rogz_temp", "ebank_statement_head",
              "ebank_statement_item", "customer_account", "customer_account_relation",
              "customer_account_relation_log", "kompenzal", "kompenzacio", "misc_document", "folyoszamla"})
            t.insert(QLatin1String(name), &financeRights());
        return t;
    }();
    return tables;
}

// The changes of the books that windows make through client SQL, each with the rights of
// its window; the triggers of sealBooks check them as the procedures check the same rows.
struct BooksWrite
{
    const char *table;
    int action;
    // Of an update: the columns it may set ("dim" for every dimension column).
    QStringList columns;
    QStringList rights;
};

const QList<BooksWrite> &booksWrites()
{
    static const QStringList posting{QStringLiteral("konyvfunc_szla_kontirozhat"),
                                     QStringLiteral("konyvfunc_ptar_kontirozhat"),
                                     QStringLiteral("konyvfunc_bank_kontirozhat"),
                                     QStringLiteral("konyvfunc_belbizt_kontirozhat"),
                                     QStringLiteral("konyvfunc_svegyest_kontirozhat"),
                                     QStringLiteral("konyvfunc_evegyest_kontirozhat"),
                                     QStringLiteral("konyvfunc_ins_svegyes")};
    static const QList<BooksWrite> writes{
        // The posting window's and the own items' dimensions of a line.
        {"fkv_forgalom", SQLITE_UPDATE, {QStringLiteral("dim"), QStringLiteral("kont_afaalap")}, posting},
        {"tmp_fkv_forgalom", SQLITE_UPDATE, {QStringLiteral("dim"), QStringLiteral("kont_afaalap")}, posting},
        // The posting window's filing number of an invoice.
        {"talca_szamla_fej", SQLITE_UPDATE, {QStringLiteral("konyv_iktat_no")},
         {QStringLiteral("konyvfunc_szla_kontirozhat")}},
        {"tmp_talca_szamla_fej", SQLITE_UPDATE, {QStringLiteral("konyv_iktat_no")},
         {QStringLiteral("konyvfunc_szla_kontirozhat")}},
        // The bank accounts' default account.
        {"bank_rogz", SQLITE_UPDATE, {QStringLiteral("alap_ert")}, {QStringLiteral("bank_torzs_karb")}},
        // The statement entry's credit lines at the day's rate.
        {"bank_torzs_rogz_temp", SQLITE_UPDATE, {QStringLiteral("rate"), QStringLiteral("btorzs_osszeg")},
         {QStringLiteral("bank_karbant")}},
        // The cash settlement's card desk of the document being entered.
        {"penztar_fej_rogz_temp", SQLITE_UPDATE, {QStringLiteral("ptar_id")}, {QStringLiteral("penzt_felvitel")}},
        // The export's mark of a compensation sent.
        {"kompenzal", SQLITE_UPDATE, {QStringLiteral("fej_id")}, {QStringLiteral("exporting")}},
        // The pre-posting batch's clearing of staged miscellaneous heads without lines.
        {"tmp_talca_egyeb_fej", SQLITE_DELETE, {},
         {QStringLiteral("konyvfunc_elokont_futhat"), QStringLiteral("konyvfunc_autkont_futhat")}},
    };
    return writes;
}

// A rule's refusal carried out of an SQL function: the statement fails with the rule's text
// and code.
void refuseInSql(sqlite3_context *ctx, Database &db, const ServerError &e)
{
    db.setRefusal(e.Message(), e.code());
    const QByteArray text = e.Message().toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

void sqlBooksClient(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, db->inClientSql() ? 1 : 0);
}

// books_open_day(day, scope): 1, or the close's refusal of a day inside a closed period.
void sqlBooksOpenDay(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    if (!db->inClientSql() || sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const QString scope = argText(v[1]);
    try {
        Database::ServerSql server(*db);
        refuseClosedDay(*db, bookDay(QJsonValue(argText(v[0]))),
                        scope == QLatin1String("vat")      ? CloseScope::Vat
                        : scope == QLatin1String("module") ? CloseScope::Module
                                                           : CloseScope::Books);
        sqlite3_result_int(ctx, 1);
    } catch (const ServerError &e) {
        refuseInSql(ctx, *db, e);
    } catch (...) {
        sqlite3_result_error(ctx, "books_open_day failed", -1);
    }
}

// books_refuse(text): the refusal of a change the books' rules forbid.
void sqlBooksRefuse(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    refuseInSql(ctx, *db, SecurityError(argText(v[0]), -20403));
}

// books_amount(value, what): the value, or the amount rule's refusal.
void sqlBooksAmount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const int type = sqlite3_value_type(v[0]);
    if (!db->inClientSql() || type == SQLITE_NULL) {
        sqlite3_result_value(ctx, v[0]);
        return;
    }
    try {
        const QJsonValue value = type == SQLITE_INTEGER || type == SQLITE_FLOAT
                                     ? QJsonValue(sqlite3_value_double(v[0]))
                                     : QJsonValue(argText(v[0]));
        // A rate times an amount in currency keeps more decimals than the column shows.
        checkedMoney(value, argText(v[1]), MoneySign::Any, 8);
        sqlite3_result_value(ctx, v[0]);
    } catch (const ServerError &e) {
        refuseInSql(ctx, *db, e);
    } catch (...) {
        sqlite3_result_error(ctx, "books_amount failed", -1);
    }
}

const QHash<QString, TableReach> &tableReach()
{
    static const QHash<QString, TableReach> tables = [] {
        QHash<QString, TableReach> t;
        for (const char *name : {"qiro_session", "sessions", "zsm_auth_token", "zsm_quick_code"})
            t.insert(QLatin1String(name), TableReach::AuthState);
        // Secrets kept by row. A new area's table of keys and values that holds secrets
        // is added here.
        for (const char *name : {"qiro_secret_param", "nav_env_data", "nav_technical_user"})
            t.insert(QLatin1String(name), TableReach::SecretStore);
        t.insert(QStringLiteral("qiro_schema"), TableReach::ServerOwned);
        for (const char *name :
             {"users", "usr_data", "usr_site", "zsm_user_right", "zsm_record_right", "zsm_function",
              "zsm_kerberos_user", "zsm_user_functiongroup", "zsm_user_functiongroup_d", "zsm_user_function_d",
              "zsm_usergroup", "zsm_user_usergroup", "zsm_usergroup_function", "zsm_usergroup_function_d",
              "zsm_usergroup_functiongroup", "zsm_usergroup_functiongroup_d", "zsm_function_functiongroup",
              "zsm_function_function", "sm_functiongroup", "system_params", "system_params_brand",
              // The reception's displays: their addresses are where the program connects.
              "zcfm_display"})
            t.insert(QLatin1String(name), TableReach::RightHeld);
        for (auto it = booksReaders().begin(); it != booksReaders().end(); ++it)
            t.insert(it.key(), TableReach::Books);
        return t;
    }();
    return tables;
}

void sqlIsSecretName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_int(ctx, isSecretName(argText(v[0])) ? 1 : 0);
}

// secret_masked(name, value): the value, or the mask when the name is a secret's.
void sqlSecretMasked(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) != SQLITE_NULL && isSecretName(argText(v[0]))) {
        const QByteArray mask = secretShown(argText(v[1])).toUtf8();
        sqlite3_result_text(ctx, mask.constData(), int(mask.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_value(ctx, v[1]);
}

} // namespace

TableReach reachOf(const QString &table)
{
    return tableReach().value(table, TableReach::Open);
}

QString rightToChange(const QString &table)
{
    if (reachOf(table) != TableReach::RightHeld)
        return {};
    // use_security and istestsys decide whether rights are checked at all.
    if (table == QLatin1String("system_params") || table == QLatin1String("system_params_brand"))
        return QStringLiteral("system_params");
    if (table == QLatin1String("zcfm_display"))
        return QStringLiteral("zcfm_func_settings");
    return QStringLiteral("rights");
}

QStringList rightsToReadBooks(const QString &table)
{
    const QStringList *rights = booksReaders().value(table);
    return rights ? *rights : QStringList();
}

QStringList rightsToWriteBooks(const QString &table, int action, const QString &column)
{
    for (const BooksWrite &w : booksWrites()) {
        if (table != QLatin1String(w.table) || action != w.action)
            continue;
        if (action != SQLITE_UPDATE)
            return w.rights;
        for (const QString &c : w.columns)
            if (column == c || (c == QLatin1String("dim") && column.startsWith(QLatin1String("dim"))))
                return w.rights;
    }
    return {};
}

void registerBooksFunctions(sqlite3 *handle, Database *db)
{
    registerSqlFunction(handle, "BOOKS_CLIENT", 0, SQLITE_UTF8, db, sqlBooksClient);
    registerSqlFunction(handle, "BOOKS_OPEN_DAY", 2, SQLITE_UTF8, db, sqlBooksOpenDay);
    registerSqlFunction(handle, "BOOKS_AMOUNT", 2, SQLITE_UTF8, db, sqlBooksAmount);
    registerSqlFunction(handle, "BOOKS_REFUSE", 1, SQLITE_UTF8, db, sqlBooksRefuse);
}

void sealBooks(Database &db)
{
    const QString prefix = QString::fromLatin1(BooksTriggerPrefix);
    struct Check
    {
        const char *table;
        const char *event;
        const char *body;
    };
    // What the procedures check of the same rows: a booked line of a closed period stays as it
    // is and none is moved into one; an amount is a finite number; a booked invoice of a
    // closed period keeps its filing number; a staged document with lines leaves the tray
    // only through its procedure.
    static const Check checks[] = {
        {"fkv_forgalom", "UPDATE",
         "SELECT books_open_day(OLD.dim2_kont_datum, 'books'), books_open_day(NEW.dim2_kont_datum, 'books'), "
         "books_amount(NEW.kont_afaalap, 'kont_afaalap');"},
        {"tmp_fkv_forgalom", "UPDATE",
         "SELECT books_open_day(NEW.dim2_kont_datum, 'books') WHERE NEW.dim2_kont_datum IS NOT "
         "OLD.dim2_kont_datum; SELECT books_amount(NEW.kont_afaalap, 'kont_afaalap');"},
        {"talca_szamla_fej", "UPDATE",
         "SELECT books_open_day(f.dim2_kont_datum, 'books') FROM fkv_forgalom f WHERE f.t_szlafej_id = "
         "OLD.t_szlafej_id AND f.kont_status = 'K';"},
        {"bank_torzs_rogz_temp", "UPDATE",
         "SELECT books_amount(NEW.btorzs_osszeg, 'btorzs_osszeg'), books_amount(NEW.rate, 'rate');"},
        {"tmp_talca_egyeb_fej", "DELETE",
         "SELECT books_refuse('Hozzáférés megtagadva: tételes bizonylat csak a bizonylat törlésével vehető le a "
         "tálcáról') WHERE EXISTS (SELECT 1 FROM tmp_talca_egyeb_torzs t WHERE t.t_egyebfej_id = "
         "OLD.t_egyebfej_id);"},
    };
    for (const Check &c : checks) {
        if (db.tableColumns(QLatin1String(c.table)).isEmpty())
            continue;
        const QString name = QStringLiteral("%1%2_%3").arg(prefix, QLatin1String(c.table),
                                                          QString::fromLatin1(c.event).toLower());
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1; CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN books_client() = 1 "
                               "BEGIN %4 END;")
                    .arg(name, QLatin1String(c.event), QLatin1String(c.table), QString::fromUtf8(c.body)));
    }
}

bool isSecretName(const QString &name)
{
    static const QRegularExpression secret(
        QStringLiteral(
            "passw|secret|pwd|(^|_)pass(_|$)|(^|_)salt(_|$)|sign_key|exchange_key|private_key|api_key|"
            "pin_hash|ek_issuer"),
        QRegularExpression::CaseInsensitiveOption);
    // Named like a secret, holding none.
    static const QStringList notSecret{QStringLiteral("password_must_change")};
    return secret.match(name).hasMatch() && !notSecret.contains(name, Qt::CaseInsensitive);
}

QString secretShown(const QString &stored)
{
    return stored.isEmpty() ? QString() : SecretMask;
}

bool keepsSecret(const QString &sent)
{
    return sent.isEmpty() || sent == SecretMask;
}

QJsonValue maskSecrets(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(maskSecrets(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key().compare(QLatin1String("authentication_data"), Qt::CaseInsensitive) == 0 && it.value().isArray()) {
            // A log-in's [user, password, ...]: the user name stays, what proves it goes.
            QJsonArray data = it.value().toArray();
            for (qsizetype i = 1; i < data.size(); ++i)
                data[i] = secretShown(data.at(i).toVariant().toString());
            it.value() = data;
            continue;
        }
        it.value() = isSecretName(it.key()) && !it.value().isNull()
                         ? QJsonValue(secretShown(it.value().toVariant().toString()))
                         : maskSecrets(it.value());
    }
    return out;
}

QJsonArray maskPositionalSecrets(const QString &method, QJsonArray params)
{
    auto mask = [](QJsonArray &values, qsizetype first, qsizetype last) {
        for (qsizetype i = first; i <= last && i < values.size(); ++i)
            values[i] = secretShown(values.at(i).toVariant().toString());
    };
    if (method.compare(QLatin1String("ClientSupportInterface.authenticate"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 1);
    else if (method.compare(QLatin1String("SecurityInterface.change_zsm_password"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 2);
    else if (method.compare(QLatin1String("ClientSupportInterface.get_init_data"), Qt::CaseInsensitive) == 0) {
        if (params.size() > 1 && params.at(1).isArray()) {
            // The user name stays, what proves it goes.
            QJsonArray credentials = params.at(1).toArray();
            mask(credentials, 1, credentials.size() - 1);
            params[1] = credentials;
        } else {
            mask(params, 2, 2);
        }
    }
    return params;
}

QString systemParamText(Database &db, const QString &code)
{
    if (isSecretName(code))
        return text(firstRow(db, QStringLiteral("select value from qiro_secret_param where code = :c"), {{"c", code}})
                        .value(QStringLiteral("value")));
    return text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"), {{"c", code}})
                    .value(QStringLiteral("str_value")));
}

void registerSecretFunctions(sqlite3 *handle)
{
    registerSqlFunction(handle, "IS_SECRET_NAME", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlIsSecretName);
    registerSqlFunction(handle, "SECRET_MASKED", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlSecretMasked);
}

void sealSecrets(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS qiro_secret_param (code TEXT PRIMARY KEY, value TEXT)"));
    // A value written into a secret parameter moves into the store; the mask (or nothing,
    // for an empty value) stays. The mask written back means "unchanged".
    const QString seal = QStringLiteral(
        "INSERT OR REPLACE INTO qiro_secret_param (code, value) VALUES (NEW.code, nullif(NEW.str_value, '')); "
        "UPDATE system_params SET str_value = CASE WHEN coalesce(NEW.str_value, '') = '' THEN NULL ELSE '%1' END "
        "WHERE param_id = NEW.param_id;")
                             .arg(SecretMask);
    const QString when =
        QStringLiteral("WHEN is_secret_name(NEW.code) AND coalesce(NEW.str_value, '') <> '%1'").arg(SecretMask);
    const QString prefix = QString::fromLatin1(SecretTriggerPrefix);
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1system_params_ins; CREATE TRIGGER %1system_params_ins AFTER "
                           "INSERT ON system_params %2 BEGIN %3 END; "
                           "DROP TRIGGER IF EXISTS %1system_params_upd; CREATE TRIGGER %1system_params_upd AFTER "
                           "UPDATE OF str_value ON system_params %2 BEGIN %3 END;")
                .arg(prefix, when, seal));
    // Values put in clear before (seed data, an older server) are moved now.
    db.exec(QStringLiteral("INSERT OR REPLACE INTO qiro_secret_param (code, value) SELECT code, str_value FROM "
                           "system_params WHERE is_secret_name(code) AND coalesce(str_value, '') NOT IN ('', '%1'); "
                           "UPDATE system_params SET str_value = '%1' WHERE is_secret_name(code) AND "
                           "coalesce(str_value, '') NOT IN ('', '%1');")
                .arg(SecretMask));
}

} // namespace qiro::server
