#include "vehicles/sales/vhcabrpickers.h"

#include "base/langtext.h"
#include "masterdata/sites/brands.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QLineEdit>

#include <functional>

using namespace qiro::vhc::detail;

namespace {

// Column and caption of a description line; the captions' wording lives in the
// server's language table.
struct AbrLine
{
    const char *column;
    int captionId;
};

const AbrLine kDefaultType{"DEFAULT_TYPE", 1010256}, kDefNeto{"DEF_NETO", 1010257}, kMemo{"MEMO", 2200093},
    kDeleted{"DELETED", 2200064}, kFromService{"FROM_SERVICE", 2102046};

bool pickAbr(QLineEdit *edit, int &id, QStringList &lines, const std::function<int(QString &)> &choose,
             const QString &recordSql, std::initializer_list<AbrLine> columns)
{
    if (!edit)
        return false;
    QString name = edit->text();
    const int chosen = choose(name);
    if (chosen <= 0)
        return false;
    edit->setText(name);
    id = chosen;
    const QVariantMap row = VhcQueryRow(recordSql, {{QStringLiteral("pid"), chosen}});
    lines << QStringLiteral("%1: %2").arg(GetLangText(2200095, QString()), QString::number(chosen));
    for (const AbrLine &c : columns) {
        const QString value = row.value(QLatin1String(c.column)).toString();
        if (!value.trimmed().isEmpty())
            lines << QStringLiteral("%1: %2").arg(GetLangText(c.captionId, QString()), value);
    }
    return true;
}

} // namespace

bool PickNcarBrandAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines)
{
    return pickAbr(edit, id, lines,
                   [&](QString &name) {
                       return SearchBrand(0, name, false, allowModify, false, false, false,
                                          QStringLiteral("U"), false);
                   },
                   QStringLiteral("select * from ncar_brand where brand_id = :pid"),
                   {kDefaultType, kDefNeto, kMemo, kDeleted, kFromService});
}

bool PickNcarModelAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                      QStringList &lines)
{
    return pickAbr(
        edit, id, lines,
        [&](QString &name) {
            return LookupNcarModel(0, name, false, allowModify, false, false, false, false, brandName);
        },
        QStringLiteral("select * from ncar_model where model_id = :pid"), {kMemo, kDeleted, kFromService});
}

bool PickNcarModelYearAbr(QLineEdit *edit, const QString &modelName, bool allowModify, int &id,
                          QStringList &lines)
{
    return pickAbr(
        edit, id, lines,
        [&](QString &name) {
            return LookupNcarModelYear(0, name, false, allowModify, false, false, modelName);
        },
        QStringLiteral(
            "select my.*, GET_CAR_MODEL_YEAR_DESC(my.model_year_id) AS myear from ncar_model_year my "
            "where my.model_year_id = :pid"),
        {kMemo, kDeleted});
}

bool PickNcarTypeAbr(QLineEdit *edit, const QString &brandName, const QString &modelName, bool allowModify,
                     int &id, QStringList &lines)
{
    return pickAbr(edit, id, lines,
                   [&](QString &name) {
                       return LookupNcarType(0, name, false, allowModify, false, false, false, brandName,
                                             modelName, QString());
                   },
                   QStringLiteral("select * from ncar_type where car_type_id = :pid"),
                   {kMemo, kDeleted, kFromService});
}

bool PickNcarDesignAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines)
{
    return pickAbr(
        edit, id, lines,
        [&](QString &name) {
            return LookupNcarDesign(0, name, false, allowModify, false, false, false, QString(), QString());
        },
        QStringLiteral("select * from ncar_design where design_id = :pid"), {kMemo, kDeleted, kFromService});
}

bool PickNcarMotorTypeAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                          QStringList &lines)
{
    return pickAbr(edit, id, lines,
                   [&](QString &name) {
                       return LookupNcarMotorType(0, name, false, allowModify, false, false, false, brandName,
                                                  QString(), QString());
                   },
                   QStringLiteral("select * from ncar_motortype where ncar_motortype_id = :pid"),
                   {kMemo, kDeleted, kFromService});
}

bool PickNcarDriveAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines)
{
    return pickAbr(
        edit, id, lines,
        [&](QString &name) {
            return ChooseNcarDrive(0, name, false, allowModify, false, QString(), QString());
        },
        QStringLiteral("select a.*, paramsmemo('NCAR_DRIVE', NULL, a.drive_id) AS memo from ncar_drive a "
                       "where a.drive_id = :pid"),
        {kMemo, kDeleted});
}

bool PickNcarGearAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines)
{
    return pickAbr(
        edit, id, lines,
        [&](QString &name) {
            QString transmission;
            return ChooseNcarGear(0, name, transmission, false, allowModify, false, QString(), QString());
        },
        QStringLiteral("select a.*, paramsmemo('ncar_gear', NULL, a.gear_id) AS memo from ncar_gear a "
                       "where a.gear_id = :pid"),
        {kMemo, kDeleted});
}
