/*
 * Lets the user pick one record of the vehicle catalogue, writes its name and id back to the
 * caller and describes the record in text lines. The picker of each kind supplies pickAbr with
 * what differs: a chooser callback, a query reading the record by :pid, and the columns worth
 * showing. pickAbr then works in a fixed order: choose, write back, read the record, append the
 * lines. Brands are chosen through SearchBrand, the other kinds through a callback built by
 * abrChooser. PickBasicTypeAbr leads to the same pickers when the kind is known only as a value.
 */
#include "vehicles/sales/vhcabrpickers.h"

#include "base/langtext.h"
#include "masterdata/sites/brands.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QLineEdit>

#include <functional>

using namespace qiro::vhc::detail;
using qiro::vehicles::TBasicType;

namespace {

// Column and caption of a description line; the merge window's own wording stands in
// where the language table has no text.
struct AbrLine
{
    // Key into the row that VhcQueryRow returns. The look-up is case-sensitive, so the name is in
    // upper case even where the SQL writes the alias in lower case; a key missing from the row
    // simply gives no line.
    const char *column;
    int captionId;
    const char *caption;
};

// Each picker lists the ones it shows, and the lines appear in the order of that list. The
// default-type and net columns are asked for by the brand picker alone.
const AbrLine kDefaultType{"DEFAULT_TYPE", 1010256, "Alap gyártmány"}, kDefNeto{"DEF_NETO", 1010257, "Nettó"},
    kMemo{"MEMO", 2200093, "Megjegyzés"}, kDeleted{"DELETED", 2200064, "Törölt"},
    kFromService{"FROM_SERVICE", 2102046, "Szervíz"};

// Gives true only after a record was chosen. On both false paths the edit, id and lines are still
// as the caller passed them.
bool pickAbr(QLineEdit *edit, int &id, QStringList &lines, const std::function<int(QString &)> &choose,
             const QString &recordSql, std::initializer_list<AbrLine> columns, bool engineDetails = false)
{
    if (!edit)
        return false;
    // The chooser may rewrite the name it is given, so it gets a copy; the edit keeps the typed
    // text when nothing is chosen.
    QString name = edit->text();
    const int chosen = choose(name);
    if (chosen <= 0)
        return false;
    // A changed text makes QLineEdit emit textChanged at once, so a directly connected slot that
    // reads the caller's id here still finds the old one.
    edit->setText(name);
    id = chosen;
    // The chooser hands back only an id and a name, so the descriptive columns are read here. The
    // id line below uses the chosen id and not the row, and is therefore added even if the row
    // holds no values.
    const QVariantMap row = VhcQueryRow(recordSql, {{QStringLiteral("pid"), chosen}});
    lines << QStringLiteral("%1: %2").arg(GetLangText(2200095, QStringLiteral("Azonosító")), QString::number(chosen));
    // Only the engine-type picker passes this flag on; for the other kinds options.engineDetails
    // has no effect.
    if (engineDetails)
        lines << MotorTypeDetailLines(row);
    for (const AbrLine &c : columns) {
        const QString value = row.value(QLatin1String(c.column)).toString();
        // Trimming only decides whether the value counts as filled: a memo of two blanks gives no
        // line, while a filled one is shown with its own spaces. Caption and value go into one arg
        // call, so a "%2" inside the caption is not taken for a placeholder.
        if (!value.trimmed().isEmpty())
            lines << QStringLiteral("%1: %2").arg(GetLangText(c.captionId, QString::fromUtf8(c.caption)), value);
    }
    return true;
}

// The catalogue chooser of a kind: a look-up by the typed text (a single match taken)
// for the kinds that have one, the plain chooser for drives and gearboxes.
std::function<int(QString &)> abrChooser(TBasicType type, bool lookup, bool allowModify,
                                         const TAbrPickOptions &options, const QString &makeName = QString(),
                                         const QString &modelName = QString())
{
    qiro::vehicles::TBasicTypeOptions o;
    o.allowModify = allowModify;
    o.lookup = lookup;
    o.alwaysShowList = options.alwaysShowList;
    // The merge button belongs to the plain chooser, so hideMerge matters only for drives and
    // gearboxes; with a look-up the button is off whatever the caller asks.
    o.showMerge = !lookup && !options.hideMerge;
    o.makeName = makeName;
    o.modelName = modelName;
    // The kind and the options are captured by value because the callback is run after this
    // function has returned.
    return [type, o](QString &name) { return qiro::vehicles::ChooseBasicType(type, 0, name, o); };
}

} // namespace

// Expects the upper-case column names of the engine-type record as keys; a missing key is treated
// like an empty column.
QStringList MotorTypeDetailLines(const QVariantMap &row)
{
    QStringList lines;
    const auto line = [&](int captionId, const char *caption, const QString &value) {
        if (!value.trimmed().isEmpty())
            lines << QStringLiteral("%1: %2").arg(GetLangText(captionId, QString::fromUtf8(caption)), value);
    };
    line(1008368, "Hengerűrtartalom", row.value(QStringLiteral("CCM")).toString());
    const QString hp = row.value(QStringLiteral("POWER_LE")).toString();
    const QString kw = row.value(QStringLiteral("POWER_KW")).toString();
    // One line carries both figures and appears when either is filled: 150 and 110 give "150/110",
    // while a lone kW value of 110 gives "/110".
    if (!hp.isEmpty() || !kw.isEmpty())
        line(1008365, "Teljesítmény", QStringLiteral("%1/%2").arg(hp, kw));
    line(1008370, "Forgatónyomaték", row.value(QStringLiteral("NM")).toString());
    return lines;
}

bool PickNcarBrandAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines, const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines,
                   [&](QString &name) {
                       // Of the options only alwaysShowList reaches the brand search. Capturing by
                       // reference is enough here because pickAbr runs the callback before it
                       // returns and does not keep it.
                       return SearchBrand(0, name, false, allowModify, false, options.alwaysShowList, false,
                                          QStringLiteral("U"), false);
                   },
                   QStringLiteral("select * from ncar_brand where brand_id = :pid"),
                   {kDefaultType, kDefNeto, kMemo, kDeleted, kFromService});
}

bool PickNcarModelAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options)
{
    // The brand name only goes to the chooser; the record itself is read by its id alone.
    return pickAbr(edit, id, lines, abrChooser(TBasicType::Model, true, allowModify, options, brandName),
                   QStringLiteral("select * from ncar_model where model_id = :pid"), {kMemo, kDeleted, kFromService});
}

bool PickNcarModelYearAbr(QLineEdit *edit, const QString &modelName, bool allowModify, int &id, QStringList &lines,
                          const TAbrPickOptions &options)
{
    // The empty string fills the make's place, so that the model name lands in modelName and not
    // in makeName.
    return pickAbr(edit, id, lines,
                   abrChooser(TBasicType::ModelYear, true, allowModify, options, QString(), modelName),
                   QStringLiteral(
                       "select my.*, GET_CAR_MODEL_YEAR_DESC(my.model_year_id) AS myear from ncar_model_year my "
                       "where my.model_year_id = :pid"),
                   {kMemo, kDeleted});
}

bool PickNcarTypeAbr(QLineEdit *edit, const QString &brandName, const QString &modelName, bool allowModify,
                     int &id, QStringList &lines, const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines, abrChooser(TBasicType::Type, true, allowModify, options, brandName, modelName),
                   QStringLiteral("select * from ncar_type where car_type_id = :pid"),
                   {kMemo, kDeleted, kFromService});
}

bool PickNcarDesignAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines, const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines, abrChooser(TBasicType::Design, true, allowModify, options),
                   QStringLiteral("select * from ncar_design where design_id = :pid"),
                   {kMemo, kDeleted, kFromService});
}

bool PickNcarMotorTypeAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id, QStringList &lines,
                          const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines, abrChooser(TBasicType::MotorType, true, allowModify, options, brandName),
                   QStringLiteral("select * from ncar_motortype where ncar_motortype_id = :pid"),
                   {kMemo, kDeleted, kFromService}, options.engineDetails);
}

bool PickNcarDriveAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines, const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines, abrChooser(TBasicType::Drive, false, allowModify, options),
                   QStringLiteral("select a.*, paramsmemo('NCAR_DRIVE', NULL, a.drive_id) AS memo from ncar_drive a "
                                  "where a.drive_id = :pid"),
                   {kMemo, kDeleted});
}

bool PickNcarGearAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines, const TAbrPickOptions &options)
{
    return pickAbr(edit, id, lines, abrChooser(TBasicType::Gear, false, allowModify, options),
                   QStringLiteral("select a.*, paramsmemo('ncar_gear', NULL, a.gear_id) AS memo from ncar_gear a "
                                  "where a.gear_id = :pid"),
                   {kMemo, kDeleted});
}

bool PickBasicTypeAbr(TBasicType type, QLineEdit *edit, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options)
{
    // The parent names are passed empty here, so models, model years, types and engine types are
    // offered without narrowing. A caller that knows the parent has to call the picker of the kind
    // directly.
    switch (type) {
    case TBasicType::Model:
        return PickNcarModelAbr(edit, QString(), allowModify, id, lines, options);
    case TBasicType::ModelYear:
        return PickNcarModelYearAbr(edit, QString(), allowModify, id, lines, options);
    case TBasicType::Type:
        return PickNcarTypeAbr(edit, QString(), QString(), allowModify, id, lines, options);
    case TBasicType::Design:
        return PickNcarDesignAbr(edit, allowModify, id, lines, options);
    case TBasicType::MotorType:
        return PickNcarMotorTypeAbr(edit, QString(), allowModify, id, lines, options);
    case TBasicType::Drive:
        return PickNcarDriveAbr(edit, allowModify, id, lines, options);
    case TBasicType::Gear:
        return PickNcarGearAbr(edit, allowModify, id, lines, options);
    // Named although it has no picker, so that the switch covers the kind without a default
    // branch; it ends in false with the edit, id and lines untouched.
    case TBasicType::Fuel:
        break;
    }
    return false;
}
