// Coupons on the reference server (CouponInterface): the states, the search, one
// coupon, the write (numbered from the prefix, states moving only forward, each action
// under its right) and the count of a partner's usable coupons.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

const QString kCpnSelect = QStringLiteral(
    "select c.coupon_id id, c.coupon_state_id, s.description state_name, s.description state, c.serial_number, "
    "c.cus_id, cu.cus_name, c.description, c.amount_netto, c.amount_brutto, c.validity_date, c.release_date, "
    "c.apply_date, c.release_memo, c.apply_memo, c.release_usr_id, c.apply_usr_id, "
    "ru.displayname release_user_name, au.displayname apply_user_name "
    "from coupon c join coupon_status s on s.coupon_state_id = c.coupon_state_id "
    "left join customer cu on cu.cus_id = c.cus_id left join users ru on ru.user_id = c.release_usr_id "
    "left join users au on au.user_id = c.apply_usr_id ");

DatabaseError cpnError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: ") + what, -20001);
}

void cpnRequire(Database &db, qint64 user, const char *right)
{
    if (!userHasRight(db, user, QLatin1String(right)))
        refuseMissingRight(db, QStringList{QString::fromLatin1(right)});
}

QJsonValue cpnDay(const QJsonValue &v)
{
    const QString s = text(v).left(10);
    if (s.isEmpty())
        return QJsonValue();
    if (!QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid())
        throw cpnError(QStringLiteral("not a date: %1").arg(s));
    return s + QStringLiteral(" 00:00:00");
}

QJsonValue cpnSearch(Database &db, const QJsonObject &f)
{
    const auto t = [&f](const char *n) {
        const QString s = text(f.value(QLatin1String(n)));
        return s.isEmpty() ? QJsonValue() : QJsonValue(s);
    };
    const auto i = [&f](const char *n) {
        const qint64 v = integer(f.value(QLatin1String(n)));
        return v > 0 ? QJsonValue(v) : QJsonValue();
    };
    const auto d = [&f](const char *n) {
        const QString s = text(f.value(QLatin1String(n))).left(10).replace(QLatin1Char('.'), QLatin1Char('-'));
        return s.isEmpty() ? QJsonValue() : QJsonValue(s);
    };
    const auto a = [&f](const char *n) {
        const double v = f.value(QLatin1String(n)).toDouble();
        return v != 0 ? QJsonValue(v) : QJsonValue();
    };
    return db.executeQuery(
        kCpnSelect +
            QStringLiteral(
                "where (:sn is null or instr(upper(c.serial_number), upper(:sn)) > 0) "
                "and (:de is null or instr(upper(c.description), upper(:de)) > 0) "
                "and (:st is null or c.coupon_state_id = :st) and (:cu is null or c.cus_id = :cu) "
                "and (:ru is null or c.release_usr_id = :ru) and (:au is null or c.apply_usr_id = :au) "
                "and (:rf is null or substr(c.release_date, 1, 10) >= :rf) and (:rt is null or substr(c.release_date, 1, 10) <= :rt) "
                "and (:vf is null or substr(c.validity_date, 1, 10) >= :vf) and (:vt is null or substr(c.validity_date, 1, 10) <= :vt) "
                "and (:af is null or substr(c.apply_date, 1, 10) >= :af) and (:at is null or substr(c.apply_date, 1, 10) <= :at) "
                "and (:nf is null or c.amount_netto >= :nf) and (:nt is null or c.amount_netto <= :nt) "
                "and (:bf is null or c.amount_brutto >= :bf) and (:bt is null or c.amount_brutto <= :bt) "
                "order by c.serial_number"),
        bindList({{"sn", t("pserial_number")},       {"de", t("pdescription")},          {"st", i("pstatus_id")},
                  {"cu", i("pcus_id")},              {"ru", i("prelease_usr_id")},       {"au", i("papply_usr_id")},
                  {"rf", d("prelease_date_from")},   {"rt", d("prelease_date_to")},      {"vf", d("pvalidity_date_from")},
                  {"vt", d("pvalidity_date_to")},    {"af", d("papply_date_from")},      {"at", d("papply_date_to")},
                  {"nf", a("pamount_netto_from")},   {"nt", a("pamount_netto_to")},      {"bf", a("pamount_brutto_from")},
                  {"bt", a("pamount_brutto_to")}}));
}

QJsonValue cpnWrite(Database &db, qint64 user, const QJsonObject &d)
{
    const qint64 id = integer(d.value(QStringLiteral("pid")));
    const int state = int(integer(d.value(QStringLiteral("pcoupon_state_id"))));
    if (state < 1 || state > 5)
        throw cpnError(QStringLiteral("no such coupon state"));
    int oldState = 1;
    if (id != 0) {
        const QJsonObject old =
            firstRow(db, QStringLiteral("select coupon_state_id from coupon where coupon_id = :i"), {{"i", id}});
        if (old.isEmpty())
            throw cpnError(QStringLiteral("no such coupon"));
        oldState = int(integer(old.value(QStringLiteral("coupon_state_id"))));
    }
    // Each step needs its right; a state is never left backwards, a deleted coupon stays.
    static const char *const rights[] = {"", "coupon_edit", "coupon_release", "coupon_apply", "coupon_depply",
                                         "coupon_delete"};
    cpnRequire(db, user, state == oldState ? "coupon_edit" : rights[state]);
    const bool allowed = state == oldState ? oldState != 5
                         : state == 2      ? oldState == 1
                         : state == 3 || state == 4 ? oldState == 2
                                                    : state == 5;
    if (!allowed)
        throw cpnError(QStringLiteral("the coupon cannot move from state %1 to %2").arg(oldState).arg(state));
    const qint64 customer = integer(d.value(QStringLiteral("pcus_id")));
    const QString description = text(d.value(QStringLiteral("pdescription"))).trimmed();
    const QJsonValue validity = cpnDay(d.value(QStringLiteral("pvalidity_date")));
    if (customer <= 0 || description.isEmpty() || validity.isNull())
        throw cpnError(QStringLiteral("a coupon needs a partner, a description and a validity date"));
    qint64 couponId = id;
    if (id == 0) {
        const QString prefix = text(d.value(QStringLiteral("pserial_number_prefix"))).trimmed();
        if (prefix.isEmpty())
            throw cpnError(QStringLiteral("coupon_prefix is not set"));
        couponId = nextKey(db, "coupon", "coupon_id");
        const QString year = QString::number(ServerToday().year());
        const qint64 serial =
            integer(firstRow(db,
                             QStringLiteral("select count(*) + 1 n from coupon where serial_number like :p"),
                             {{"p", prefix + QLatin1Char('/') + year + QStringLiteral("/%")}})
                        .value(QStringLiteral("n")));
        execute(db,
                QStringLiteral("insert into coupon (coupon_id, coupon_state_id, serial_number, cus_id, description, "
                               "validity_date) values (:i, 1, :sn, :cu, :de, :va)"),
                {{"i", couponId},
                 {"sn", QStringLiteral("%1/%2/%3").arg(prefix, year).arg(serial, 5, 10, QLatin1Char('0'))},
                 {"cu", customer},
                 {"de", description},
                 {"va", validity}});
    }
    const auto userOrNull = [&d](const char *n) {
        const qint64 v = integer(d.value(QLatin1String(n)));
        return v > 0 ? QJsonValue(v) : QJsonValue();
    };
    execute(db,
            QStringLiteral("update coupon set coupon_state_id = :st, cus_id = :cu, description = :de, amount_netto = :n, "
                           "amount_brutto = :b, validity_date = :va, release_date = :rd, release_memo = :rm, "
                           "release_usr_id = :ru, apply_date = :ad, apply_memo = :am, apply_usr_id = :au "
                           "where coupon_id = :i"),
            {{"i", couponId},
             {"st", state},
             {"cu", customer},
             {"de", description},
             {"n", d.value(QStringLiteral("pamount_netto")).toDouble()},
             {"b", d.value(QStringLiteral("pamount_brutto")).toDouble()},
             {"va", validity},
             {"rd", cpnDay(d.value(QStringLiteral("prelease_date")))},
             {"rm", text(d.value(QStringLiteral("prelease_memo")))},
             {"ru", userOrNull("prelease_usr_id")},
             {"ad", cpnDay(d.value(QStringLiteral("papply_date")))},
             {"am", text(d.value(QStringLiteral("papply_memo")))},
             {"au", userOrNull("papply_usr_id")}});
    return couponId;
}

} // namespace

void setupCrmCoupons(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("CouponInterface.get_coupon_states"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select coupon_state_id id, description from coupon_status order by 1"), QJsonArray()));
    });
    server.registerMethod(QStringLiteral("CouponInterface.get_coupon_datas"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return cpnSearch(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("CouponInterface.get_coupon_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(kCpnSelect + QStringLiteral("where c.coupon_id = :i"),
                                          bindList({{"i", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("CouponInterface.set_coupon_data"), byData("the right of the coupon's step: editing, release, application or its withdrawal, deletion; a state is never left backwards", {"coupon_edit", "coupon_release", "coupon_apply", "coupon_depply", "coupon_delete"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return cpnWrite(db, ctx.session.userId, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("CouponInterface.get_partners_valid_coupon_count"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(integer(
                                  firstRow(db,
                                           QStringLiteral("select count(*) n from coupon where cus_id = :c and "
                                                          "coupon_state_id = 2 and substr(validity_date, 1, 10) >= "
                                                          "substr(SYSDATE(), 1, 10)"),
                                           {{"c", integer(p.at(0))}})
                                      .value(QStringLiteral("n"))));
                          });
}

const AreaRegistration crmCouponsArea("crm.coupons", &setupCrmCoupons);

} // namespace qiro::server
