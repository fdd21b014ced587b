// The Czech vehicle register interface on the reference server: a vehicle's values in
// the register by VIN beside the vehicle's own values, and the save of the values the
// user took over into the vehicle. The register is asked over HTTP(S) at <url><VIN>
// (a JSON object of codes and values) when "edatacz_register_url" is set; without it the
// seeded register table answers.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "httpfetch.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

constexpr qsizetype kEdMaxReply = 256 * 1024;

DatabaseError edError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: edatacz: ") + what, -20001);
}

// A register value the system stores: its description, the name it is saved under, the
// vehicle field it maps to, the car column and how it is stored (text, number, date,
// make).
struct EdField
{
    const char *code, *label, *variable, *column;
    char kind;
};

const EdField kEdFields[] = {
    {"make", "Tovární značka", "PMAKE", "brand_id", 'b'},
    {"model", "Obchodní označení", "PMODEL", "modell", 't'},
    {"mot_validity_date", "Platnost technické prohlídky", "PMOT_VALIDITY_DATE", "car_valid", 'd'},
    {"registration_license_number", "Číslo technického průkazu", "PREGISTRATION_LICENSE_NUMBER",
     "vehicle_licence_number", 't'},
    {"first_registration_date", "Datum první registrace", "PFIRST_REGISTRATION_DATE", "first_install_date", 'd'},
    {"exhaust_emission_standard", "Emisní úroveň", "PEXHAUST_EMISSION_STANDARD", "exhaust_emission_standard", 't'},
    {"engine_cylinder_capacity", "Zdvihový objem", "PENGINE_CYLINDER_CAPACITY", "engine_cylinder_capacity", 'n'},
    {"mass", "Provozní hmotnost", "PMASS", "mass", 'n'},
    {"gross_vehicle_mass", "Největší technicky přípustná hmotnost", "PGROSS_VEHICLE_MASS", "mass_total", 'n'},
    {"gross_train_mass", "Největší hmotnost soupravy", "PGROSS_TRAIN_MASS", "gross_train_mass", 'n'},
    {"engine_power_kw", "Maximální výkon", "PENGINE_POWER_KW", "engine_power_kw", 'n'},
    {"fuel_consumption_city", "Spotřeba ve městě", "PFUEL_CONSUMPTION_CITY", "fuel_consumption_city", 'n'},
    {"fuel_consumption_highway", "Spotřeba mimo město", "PFUEL_CONSUMPTION_HIGHWAY", "fuel_consumption_highway", 'n'},
    {"fuel_consumption_combined", "Spotřeba kombinovaná", "PFUEL_CONSUMPTION_COMBINED", "fuel_consumption_combined",
     'n'},
    {"overall_width_without_mirrors", "Šířka", "POVERALL_WIDTH", "overall_width_without_mirrors", 'n'},
    {"overall_height_wout_roofrail", "Výška", "POVERALL_HEIGHT", "overall_height_wout_roofrack", 'n'},
    {"overall_length_without_towbar", "Délka", "POVERALL_LENGTH", "overall_length_without_towbar", 'n'},
    {"co2_emission", "Emise CO2", "PCO2_EMISSION", "co2_emission", 'n'},
    {"colour", "Barva", "PCOLOUR", "colour", 't'},
};

// Descriptions of register values the system does not store.
const std::pair<const char *, const char *> kEdOtherLabels[] = {{"vehicle_category", "Kategorie vozidla"},
                                                                {"body_type", "Karoserie"}};

const EdField *edField(const QString &code)
{
    for (const EdField &f : kEdFields)
        if (code == QLatin1String(f.code))
            return &f;
    return nullptr;
}

// The register's codes and values of a VIN.
QList<std::pair<QString, QString>> edRegisterValues(Database &db, const QString &vin)
{
    const QString url =
        text(firstRow(db, QStringLiteral("select str_value from system_params where code = 'edatacz_register_url'"))
                 .value(QStringLiteral("str_value")))
            .trimmed();
    QList<std::pair<QString, QString>> out;
    if (url.isEmpty()) {
        for (const QJsonObject &row :
             select(db, QStringLiteral("select code, value from edatacz_register where vin = :v order by rowid"),
                    {{"v", vin}}))
            out.append({text(row.value(QStringLiteral("code"))), text(row.value(QStringLiteral("value")))});
        return out;
    }
    const HttpFetchReply reply = HttpFetch((url + vin).toUtf8(), {"Accept: application/json"}, kEdMaxReply);
    if (reply.tooLarge)
        throw edError(QStringLiteral("the register's answer is too large"));
    if (!reply.ok)
        throw edError(QStringLiteral("the register cannot be reached (%1)").arg(reply.error));
    if (reply.status == 404)
        return out;
    if (reply.status != 200)
        throw edError(QStringLiteral("the register answered with status %1").arg(reply.status));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw edError(QStringLiteral("the register's answer is not a JSON object"));
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        out.append({it.key().left(60), text(it.value()).left(255)});
    return out;
}

QJsonValue edGetCarDatas(Database &db, const QString &vinText)
{
    const QString vin = vinText.trimmed().toUpper();
    static const QRegularExpression vinForm(QStringLiteral("^[A-Z0-9]{17}$"));
    if (!vinForm.match(vin).hasMatch())
        throw edError(QStringLiteral("a VIN has 17 letters and digits"));
    const QList<std::pair<QString, QString>> values = edRegisterValues(db, vin);
    if (values.isEmpty())
        return QJsonObject{{QStringLiteral("message"), QStringLiteral("Vozidlo s VIN %1 nebylo v registru nalezeno.").arg(vin)}};
    const QJsonObject car = firstRow(
        db,
        QStringLiteral("select c.*, b.brand from car c left join ncar_brand b on b.brand_id = c.brand_id "
                       "where upper(c.vin_number) = :v and c.deleted is null and c.not_visible is null "
                       "order by c.car_id desc limit 1"),
        {{"v", vin}});
    const qint64 carId = integer(car.value(QStringLiteral("car_id")));
    const QString lastCheck =
        text(firstRow(db, QStringLiteral("select max(check_date) d from edatacz_check where vin = :v"), {{"v", vin}})
                 .value(QStringLiteral("d")));
    QJsonArray rows;
    for (const auto &[code, value] : values) {
        const EdField *f = edField(code);
        QString label = f ? QString::fromUtf8(f->label) : QString();
        for (const auto &[other, otherLabel] : kEdOtherLabels)
            if (code == QLatin1String(other))
                label = QString::fromUtf8(otherLabel);
        QString current;
        if (f && carId > 0) {
            current = text(car.value(f->kind == 'b' ? QStringLiteral("brand") : QLatin1String(f->column)));
            if (f->kind == 'd')
                current = current.left(10);
        }
        rows.append(QJsonArray{code, label, value, 0, f ? QJsonValue(QLatin1String(f->variable)) : QJsonValue(),
                               f ? QJsonValue(QLatin1String(f->code)) : QJsonValue(), current, QStringLiteral("n"),
                               carId, lastCheck.isEmpty() ? QJsonValue() : QJsonValue(lastCheck)});
    }
    QJsonArray cols;
    for (const char *name : {"name", "label", "value", "language_id", "variable_field", "db_field", "qiro_value", "flg",
                             "car_id", "last_check"}) {
        const bool number = QLatin1String(name) == QLatin1String("car_id") || QLatin1String(name) == QLatin1String("language_id");
        cols.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)},
                                {QStringLiteral("kind"), number ? QStringLiteral("INTEGER") : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 255}});
    }
    return QJsonObject{{QStringLiteral("message"), QString()}, {QStringLiteral("cols"), cols}, {QStringLiteral("rows"), rows}};
}

// A register date (DD.MM.YYYY) or number (a decimal point or comma; of "a/b" the first
// part) as the car column stores it; null when unreadable.
QJsonValue edStored(char kind, const QString &value)
{
    const QString v = value.trimmed();
    if (kind == 'd') {
        static const QRegularExpression date(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
        const QRegularExpressionMatch m = date.match(v);
        if (!m.hasMatch())
            return QJsonValue();
        return QStringLiteral("%1-%2-%3 00:00:00")
            .arg(m.captured(3), m.captured(2).rightJustified(2, u'0'), m.captured(1).rightJustified(2, u'0'));
    }
    if (kind == 'n') {
        bool ok = false;
        const double d = v.section(u'/', 0, 0).trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? QJsonValue(d) : QJsonValue();
    }
    return v.left(255);
}

QJsonValue edSetCarDatas(Database &db, qint64 userId, const QJsonObject &d)
{
    if (!userHasRight(db, userId, QStringLiteral("car_edit")))
        refuseMissingRight(db, QStringList{QStringLiteral("car_edit")});
    const qint64 carId = integer(d.value(QStringLiteral("PCAR_ID")));
    const QString vin = text(d.value(QStringLiteral("PVIN_NUMBER"))).trimmed().toUpper();
    if (carId > 0 && firstRow(db, QStringLiteral("select car_id from car where car_id = :id"), {{"id", carId}}).isEmpty())
        throw edError(QStringLiteral("no vehicle %1").arg(carId));
    QStringList saved;
    for (const EdField &f : kEdFields) {
        const QString name = QLatin1String(f.variable);
        if (!d.contains(name) || carId <= 0)
            continue;
        QJsonValue value = edStored(f.kind, text(d.value(name)));
        if (f.kind == 'b')
            value = firstRow(db, QStringLiteral("select brand_id from ncar_brand where upper(brand) = upper(:b)"),
                             {{"b", text(d.value(name)).trimmed()}})
                        .value(QStringLiteral("brand_id"));
        // A value the vehicle cannot take (an unknown make, an unreadable number) is not written.
        if (value.isNull() || value.isUndefined())
            continue;
        // The column name comes from the fixed table above, never from the request.
        execute(db, QStringLiteral("update car set %1 = :v where car_id = :id").arg(QLatin1String(f.column)),
                {{"v", value}, {"id", carId}});
        saved << name;
    }
    const qint64 id = nextKey(db, "edatacz_check", "edatacz_check_id");
    execute(db,
            QStringLiteral("insert into edatacz_check (edatacz_check_id, car_id, vin, check_date, saved_values) "
                           "values (:id, :car, :vin, datetime('now'), :saved)"),
            {{"id", id}, {"car", carId}, {"vin", vin}, {"saved", saved.join(u',')}});
    // The saved data is the vehicle: its id is what a repair order reads after the save
    // (the stand-in keeps one version of a vehicle, so the id stays the same).
    return QJsonObject{{QStringLiteral("PNEW_ID"), carId > 0 ? carId : 0}};
}

// When the register was last compared for a VIN: 400 when the register does not know the
// VIN, else 200 with the date of the last save of its values (none when never saved).
QJsonValue edGetLastCheck(Database &db, const QString &vinText)
{
    const QString vin = vinText.trimmed().toUpper();
    const bool known = !edRegisterValues(db, vin).isEmpty();
    const QString lastCheck =
        text(firstRow(db, QStringLiteral("select max(check_date) d from edatacz_check where vin = :v"), {{"v", vin}})
                 .value(QStringLiteral("d")));
    return QJsonObject{{QStringLiteral("cz_edata_check_result"), known ? 200 : 400},
                       {QStringLiteral("cz_edata_check_date"), lastCheck.isEmpty() ? QJsonValue() : QJsonValue(lastCheck)}};
}

void setupEdataCz(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("edatacz_interface.getCarDatas"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return edGetCarDatas(db, text(p.at(0)));
    });
    server.registerMethod(QStringLiteral("edatacz_interface.setCarDatas"), byData("the vehicles' editing right", {"car_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return edSetCarDatas(db, ctx.session.userId, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("edatacz_interface.getLastCheck"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return edGetLastCheck(db, text(p.at(0)));
    });
}

} // namespace

const AreaRegistration edataCzArea("edatacz", &setupEdataCz);

} // namespace qiro::server
