// The registration-card interface on the reference server: it decodes the data a
// client read from an electronic registration certificate (hexadecimal text), finds the
// vehicle of the card by VIN or else by registration number, and writes the card values
// the user took over into that vehicle, or into a new one when none matched.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <cctype>

namespace qiro::server {

namespace {

constexpr qsizetype kEvMaxCard = 65001;

DatabaseError evError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: evrc: ") + what, -20001);
}

// The certificate's fields by the tags of their data objects: A registration number, B
// first registration, C.1.1 and C.1.2 the holder's names, C.1.3 the address, D.1 the
// make, D.3 the commercial description, E the VIN.
const std::pair<const char *, const char *> kEvFields[] = {
    {"81", "lic_plate_num"}, {"82", "regist_date"}, {"83", "name1"}, {"84", "name2"},
    {"85", "address"},       {"87", "brand"},       {"89", "model"}, {"8A", "vin"},
};

struct EvReader
{
    const QByteArray &data;
    QHash<QString, QString> &values;

    // One run of data objects from begin to end; every length stays inside its parent.
    void objects(qsizetype begin, qsizetype end, int depth)
    {
        if (depth > 8)
            throw evError(QStringLiteral("the card's data objects nest too deep"));
        qsizetype i = begin;
        // At the top the file holds two objects, the registration data being the second;
        // what follows them is not read.
        for (int count = 0; i < end && (depth > 0 || count < 2); ++count) {
            const qsizetype tagStart = i;
            const bool constructed = uchar(data.at(i)) & 0x20;
            if ((uchar(data.at(i++)) & 0x1F) == 0x1F)
                do {
                    if (i >= end || i - tagStart > 3)
                        throw evError(QStringLiteral("a tag of the card reaches past its data"));
                } while (uchar(data.at(i++)) & 0x80);
            const QString tag = QString::fromLatin1(data.mid(tagStart, i - tagStart).toHex()).toUpper();
            if (i >= end)
                throw evError(QStringLiteral("a length of the card reaches past its data"));
            qsizetype length = uchar(data.at(i++));
            if (length & 0x80) {
                const int count = int(length & 0x7F);
                if (count < 1 || count > 3 || i + count > end)
                    throw evError(QStringLiteral("a length of the card reaches past its data"));
                length = 0;
                for (int k = 0; k < count; ++k)
                    length = length * 256 + uchar(data.at(i++));
            }
            if (length > end - i)
                throw evError(QStringLiteral("a data object of the card reaches past its data"));
            if (depth == 0 && count == 0)
                ; // the first object is not registration data
            else if (constructed)
                objects(i, i + length, depth + 1);
            else if (!values.contains(tag))
                values.insert(tag, QString::fromUtf8(data.mid(i, length)).trimmed());
            i += length;
        }
    }
};

// The card's fields by the reply's names.
QJsonObject evDecodeCard(const QString &hex)
{
    if (hex.size() % 2 != 0 || hex.size() > 2 * kEvMaxCard)
        throw evError(QStringLiteral("the card's data are not whole bytes"));
    for (const QChar c : hex)
        if (!std::isxdigit(uchar(c.toLatin1())))
            throw evError(QStringLiteral("the card's data are not hexadecimal"));
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    if (data.size() < 3 || uchar(data.at(0)) != 0x78)
        throw evError(QStringLiteral("the card holds no registration data"));
    QHash<QString, QString> values;
    EvReader reader{data, values};
    // The last byte is the card's status byte after the data.
    reader.objects(0, data.size() - 1, 0);
    QJsonObject out;
    for (const auto &[tag, name] : kEvFields)
        out.insert(QLatin1String(name), values.value(QLatin1String(tag)));
    // The first registration comes as YYYYMMDD.
    const QString date = out.value(QStringLiteral("regist_date")).toString();
    if (date.size() == 8)
        out.insert(QStringLiteral("regist_date"),
                   date.left(4) + u'.' + date.mid(4, 2) + u'.' + date.mid(6, 2));
    return out;
}

// The newest visible row of the vehicle with the VIN, else with the registration number.
QJsonObject evFindVehicle(Database &db, const QString &vin, const QString &plate)
{
    const QString sql = QStringLiteral(
        "select c.car_id, c.lic_plate_num, c.vin_number, b.brand, c.modell, "
        "replace(substr(c.first_install_date, 1, 10), '-', '.') first_install, c.payer, c.owner, c.contact_cus_id "
        "from car c left join ncar_brand b on b.brand_id = c.brand_id "
        "where %1 = :v and c.deleted is null and c.not_visible is null order by c.car_id desc limit 1");
    QJsonObject row;
    if (!vin.isEmpty())
        row = firstRow(db, sql.arg(QStringLiteral("upper(c.vin_number)")), {{"v", vin.toUpper()}});
    if (row.isEmpty() && !plate.isEmpty())
        row = firstRow(db, sql.arg(QStringLiteral("upper(replace(c.lic_plate_num, '-', ''))")),
                       {{"v", QString(plate).remove(u'-').remove(u' ').toUpper()}});
    return row;
}

QJsonValue evGetCarDatas(Database &db, const QString &hex)
{
    QJsonObject out = evDecodeCard(hex.trimmed());
    const QJsonObject car = evFindVehicle(db, out.value(QStringLiteral("vin")).toString(),
                                          out.value(QStringLiteral("lic_plate_num")).toString());
    out.insert(QStringLiteral("lic_plate_num1"), text(car.value(QStringLiteral("lic_plate_num"))));
    out.insert(QStringLiteral("vin1"), text(car.value(QStringLiteral("vin_number"))));
    out.insert(QStringLiteral("brand1"), text(car.value(QStringLiteral("brand"))));
    out.insert(QStringLiteral("model1"), text(car.value(QStringLiteral("modell"))));
    out.insert(QStringLiteral("regist_date1"), text(car.value(QStringLiteral("first_install"))));
    out.insert(QStringLiteral("payer"), integer(car.value(QStringLiteral("payer"))));
    out.insert(QStringLiteral("owner"), integer(car.value(QStringLiteral("owner"))));
    out.insert(QStringLiteral("contact_cus_id"), integer(car.value(QStringLiteral("contact_cus_id"))));
    out.insert(QStringLiteral("car_id"), integer(car.value(QStringLiteral("car_id"))));
    return out;
}

// The first registration as the register stores it: YYYY.MM.DD becomes YYYY-MM-DD.
QJsonValue evDate(const QString &value)
{
    static const QRegularExpression date(QStringLiteral("^(\\d{4})[.-](\\d{2})[.-](\\d{2})\\.?$"));
    const QRegularExpressionMatch m = date.match(value.trimmed());
    if (!m.hasMatch())
        return QJsonValue();
    return QStringLiteral("%1-%2-%3 00:00:00").arg(m.captured(1), m.captured(2), m.captured(3));
}

QJsonValue evWriteCarDatas(Database &db, qint64 userId, const QJsonObject &d)
{
    if (!userHasRight(db, userId, QStringLiteral("car_edit")))
        refuseMissingRight(db, QStringList{QStringLiteral("car_edit")});
    qint64 carId = integer(d.value(QStringLiteral("car_id")));
    const QString brand = text(d.value(QStringLiteral("brand"))).trimmed();
    const QJsonValue brandId =
        firstRow(db, QStringLiteral("select brand_id from ncar_brand where upper(brand) = upper(:b)"), {{"b", brand}})
            .value(QStringLiteral("brand_id"));
    const QString vin = text(d.value(QStringLiteral("vin"))).trimmed().left(17),
                  plate = text(d.value(QStringLiteral("lic_plate_num"))).trimmed().left(20),
                  model = text(d.value(QStringLiteral("model"))).trimmed().left(60);
    const QJsonValue first = evDate(text(d.value(QStringLiteral("first_install"))));
    if (carId > 0) {
        if (firstRow(db, QStringLiteral("select car_id from car where car_id = :id"), {{"id", carId}}).isEmpty())
            throw evError(QStringLiteral("no vehicle %1").arg(carId));
        // A make the register does not know leaves the vehicle's make as it was.
        execute(db,
                QStringLiteral("update car set vin_number = :vin, lic_plate_num = :plate, modell = :model, "
                               "first_install_date = coalesce(:first, first_install_date), "
                               "brand_id = coalesce(:brand, brand_id) where car_id = :id"),
                {{"vin", vin}, {"plate", plate}, {"model", model}, {"first", first}, {"brand", brandId}, {"id", carId}});
        return carId;
    }
    carId = nextKey(db, "car", "car_id");
    execute(db,
            QStringLiteral("insert into car (car_id, ref_id, car_guid, vin_number, lic_plate_num, modell, "
                           "first_install_date, brand_id, record_create_date) values (:id, :id, :guid, :vin, :plate, "
                           ":model, :first, :brand, datetime('now'))"),
            {{"id", carId},
             {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
             {"vin", vin},
             {"plate", plate},
             {"model", model},
             {"first", first},
             {"brand", brandId}});
    return carId;
}

void setupEvrc(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("evrcInterface.getCarDatas"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return evGetCarDatas(db, text(p.at(0)));
    });
    server.registerMethod(QStringLiteral("evrcInterface.writeCarDatas"), byData("the vehicles' editing right", {"car_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return evWriteCarDatas(db, ctx.session.userId, p.at(0).toObject());
    });
}

} // namespace

const AreaRegistration evrcArea("evrc", &setupEvrc);

} // namespace qiro::server
