/*
 * Decides what an appointment slot sends to the database, whether its capacity is acceptable and
 * how its cell is painted, working from the field map passed in. SlotSavePlan compares each value
 * with its "_OLD" copy and returns an ordered list of procedure calls without running them.
 * SlotUpdateColumns drives both that comparison and the parameter list, so a column added there
 * also needs an "_OLD" copy in the map and a matching parameter in the procedure. Apart from
 * constant tables nothing is kept between calls.
 */
#include "frontoffice/core/zcfmslots.h"

#include <QSet>
#include <QUrl>


namespace qiro::frontoffice {

namespace {

QString slotText(const QVariantMap &slot, const QString &field)
{
    // A missing field, a null and an empty string all read as empty text, so going from null to an
    // empty string is no change for SlotSavePlan.
    const QVariant v = slot.value(field);
    return v.isNull() ? QString() : v.toString();
}

bool filled(const QVariantMap &slot, const char *field)
{
    return !slotText(slot, QLatin1String(field)).trimmed().isEmpty();
}

QVariant nullWhenZero(const QVariant &v)
{
    // Text that is not a whole number also converts to 0 and so becomes null; "15" becomes the
    // integer 15.
    return v.isNull() || v.toString().isEmpty() || v.toLongLong() == 0 ? QVariant() : QVariant(v.toLongLong());
}

QString capacityField(int type)
{
    return QStringLiteral("WKS_%1").arg(type);
}

} // namespace

const QStringList &SlotUpdateColumns()
{
    static const QStringList columns{
        QStringLiteral("TERMINAL_ID"),      QStringLiteral("CUS_LINK_ID"),        QStringLiteral("CUS_LINK_ID_FIX"),
        QStringLiteral("TEMP_LIC_PLATE_NUM"), QStringLiteral("TEMP_CUS_NAME"),    QStringLiteral("TEMP_CUS_TEL"),
        QStringLiteral("TEMP_CUS_EMAIL"),   QStringLiteral("TEMP_AVARAGE_USAGE"), QStringLiteral("TEMP_MODEL"),
        QStringLiteral("TEMP_MOTORTYPE"),   QStringLiteral("TEMP_PRODUCT_DATE"),  QStringLiteral("QUEUE_ITEM_CAT_ID"),
        QStringLiteral("CUSTOMER_MEMO"),    QStringLiteral("OTHER_MEMO"),         QStringLiteral("RECORD_MODIFY_USR"),
        QStringLiteral("QUEUE_COLOR"),      QStringLiteral("CUS_ID"),             QStringLiteral("ZIZ"),
        QStringLiteral("EMAIL")};
    return columns;
}

bool IsSlotIntegerColumn(const QString &column)
{
    // RECORD_MODIFY_USR is absent because SlotSavePlan converts it before it asks here. A column
    // left out of this set is sent as text.
    static const QSet<QString> integers{QStringLiteral("QUEUE_ID"),          QStringLiteral("TERMINAL_ID"),
                                        QStringLiteral("CUS_LINK_ID"),       QStringLiteral("QUEUE_ITEM_CAT_ID"),
                                        QStringLiteral("QUEUE_COLOR"),       QStringLiteral("CUS_ID")};
    return integers.contains(column);
}

QList<TSlotCall> SlotSavePlan(const QVariantMap &slot, const QList<int> &capacityTypes,
                              const TSlotSaveOptions &options)
{
    QList<TSlotCall> calls;
    const QVariant queue = nullWhenZero(slot.value(QStringLiteral("QUEUE_ID")));
    for (int type : capacityTypes) {
        const QString field = capacityField(type);
        // The values are compared as text, so "2" against "2.0" counts as a change and produces a
        // call.
        if (slotText(slot, field) == slotText(slot, field + QStringLiteral("_OLD")))
            continue;
        const QVariant value = slot.value(field);
        // A cleared cell is sent as 0.0 hours, not as null: emptying WKS_3 that held 2 gives type
        // 3 with 0 hours.
        calls << TSlotCall{QStringLiteral("WRITE_ZCFM_QUEUE_PREDCAP"),
                           {{QStringLiteral("pQUEUE_ID"), queue},
                            {QStringLiteral("pCAPACITY_TYPE_ID"), type},
                            {QStringLiteral("pHOURS"), value.isNull() || value.toString().isEmpty()
                                                           ? QVariant(0.0)
                                                           : QVariant(value.toDouble())}}};
    }
    // A slot that had nothing in it and is deleted changes no column, yet its mark must
    // still reach the server.
    const bool deleted = !slotText(slot, QStringLiteral("RECORD_DELETED")).isEmpty();
    bool changed = deleted;
    for (const QString &column : SlotUpdateColumns())
        changed = changed || slotText(slot, column) != slotText(slot, column + QStringLiteral("_OLD"));
    if (!changed)
        return calls;
    TSlotCall update{QStringLiteral("ZCFM_UPDATE_QUEUE"), {{QStringLiteral("pQUEUE_ID"), queue}}};
    // Once one column differs, all of them are sent, so the map must hold the whole slot: apart
    // from the user column, a field missing from it goes out as null.
    for (const QString &column : SlotUpdateColumns()) {
        QVariant value = slot.value(column);
        // The special columns are tested before the general integer and text cases. Without
        // allowSetUser the slot's own user is replaced by options.userId, and in ZIZ and EMAIL an
        // "n" is sent as null, just like empty text.
        if (column == QLatin1String("RECORD_MODIFY_USR"))
            value = options.allowSetUser ? nullWhenZero(value) : QVariant(options.userId);
        else if (column == QLatin1String("ZIZ") || column == QLatin1String("EMAIL"))
            value = slotText(slot, column).isEmpty() || slotText(slot, column) == QLatin1String("n")
                        ? QVariant()
                        : QVariant(slotText(slot, column));
        else if (IsSlotIntegerColumn(column))
            value = nullWhenZero(value);
        else
            value = value.isNull() ? QVariant() : QVariant(value.toString());
        update.params << qMakePair(QStringLiteral("p") + column, value);
    }
    // Whatever text RECORD_DELETED holds, the procedure receives "y"; an empty mark is sent as
    // null.
    update.params << qMakePair(QStringLiteral("pRECORD_DELETED"), deleted ? QVariant(QStringLiteral("y")) : QVariant());
    calls << update;
    return calls;
}

bool CapacityEntryRefused(double newValue, double storedValue, double freeCapacity, bool mayGoNegative)
{
    // Only the increase counts against the free capacity: going from 2 to 5 needs 3, so it is
    // refused with 2 free and accepted with 3. The test for a positive change matters when the
    // free capacity is already negative: with -2 free, going from 5 to 4 is a change of -1, which
    // is greater than -2 and would otherwise be refused.
    const double change = newValue - storedValue;
    return !mayGoNegative && change > 0 && change > freeCapacity;
}

bool SlotHasBooking(const QVariantMap &slot)
{
    // Fields holding only blanks do not count, as filled trims them.
    return filled(slot, "TEMP_LIC_PLATE_NUM") || filled(slot, "TEMP_CUS_NAME") || filled(slot, "TEMP_CUS_TEL") ||
           filled(slot, "CUSTOMER_MEMO") || filled(slot, "OTHER_MEMO");
}

int FirstSlotWithoutCapacity(const QList<QVariantMap> &slotRows, const QList<TCapacityColumn> &types,
                             const QString &orWord, QString &missingNames)
{
    // Cleared first, so a result of -1 never leaves names from an earlier call.
    missingNames.clear();
    if (types.isEmpty())
        return -1;
    for (int i = 0; i < slotRows.size(); ++i) {
        const QVariantMap &slot = slotRows.at(i);
        if (!SlotHasBooking(slot))
            continue;
        double sum = 0;
        for (const TCapacityColumn &type : types)
            sum += slot.value(capacityField(type.id)).toDouble();
        if (sum != 0)
            continue;
        QStringList names;
        // The list stays empty when the types at zero are all optional, so a caller must judge by
        // the returned index and not by the text. With two mandatory types A and B and the word
        // "or", the text is "A or B".
        for (const TCapacityColumn &type : types)
            if (type.mandatory && slot.value(capacityField(type.id)).toDouble() == 0)
                names << type.name;
        missingNames = names.join(QLatin1Char(' ') + orWord + QLatin1Char(' '));
        return i;
    }
    return -1;
}

TSlotColours SlotColoursOf(int advancedColour, int workWebColour, int orderedColour, int inWorkColour,
                           int invoicedColour)
{
    // With all five arguments zero the result equals a default-constructed TSlotColours, so the
    // fallback numbers here and the defaults in the struct have to be changed together.
    TSlotColours c;
    c.defaultColour = workWebColour != 0 ? advancedColour : 67;
    c.arrived = advancedColour != 0 ? advancedColour : 31;
    c.ordered = orderedColour != 0 ? orderedColour : 52;
    c.inWork = inWorkColour != 0 ? inWorkColour : 52;
    c.invoiced = invoicedColour != 0 ? invoicedColour : 31;
    return c;
}

TSlotPaint SlotCellPaint(const QVariantMap &slot, const TSlotColours &colours, int systemType)
{
    static const char *const customer[] = {"TEMP_LIC_PLATE_NUM", "TEMP_MOTORTYPE", "TEMP_PRODUCT_DATE", "OTHER_MEMO",
                                           "TEMP_CUS_NAME",      "TEMP_MODEL",     "QUEUE_ITEM_CAT_ID", "CUSTOMER_MEMO",
                                           "TEMP_CUS_TEL",       "TEMP_CUS_EMAIL", "TEMP_AVARAGE_USAGE"};
    // A category of 0 means none and does not make the slot occupied on its own. A slot with none
    // of these fields filled keeps the grid's default look, even if ARRIVAL is set.
    bool any = false;
    for (const char *field : customer)
        any = any || (filled(slot, field) && !(QLatin1String(field) == QLatin1String("QUEUE_ITEM_CAT_ID") &&
                                               slot.value(QLatin1String(field)).toLongLong() == 0));
    if (!any)
        return {};
    // The order of the checks sets the priority: an arrival outranks missing data, missing data
    // outranks the work status, and the slot's own colour comes last.
    if (filled(slot, "ARRIVAL"))
        return {TSlotPaint::Colour, colours.arrived};
    // These two system types require more fields than the check further down; the first blank one
    // is enough for Style43.
    if (systemType == 4 || systemType == 5) {
        for (const char *field : {"TEMP_CUS_NAME", "TEMP_MODEL", "QUEUE_ITEM_CAT_ID", "CUSTOMER_MEMO", "TEMP_CUS_TEL",
                                  "TEMP_CUS_EMAIL", "RECORD_MODIFY_USR"})
            if (!filled(slot, field))
                return {TSlotPaint::Style43, 0};
    }
    if (!filled(slot, "TEMP_CUS_NAME") || !filled(slot, "CUSTOMER_MEMO") || !filled(slot, "TEMP_CUS_TEL"))
        return {TSlotPaint::Style43, 0};
    switch (slot.value(QStringLiteral("WKSTAT_ID")).toInt()) {
    case 1:
    case 2:
    case 3:
        return {TSlotPaint::Colour, colours.ordered};
    case 4:
    case 9:
        return {TSlotPaint::Colour, colours.inWork};
    case 12:
        return {TSlotPaint::Colour, colours.invoiced};
    default:
        break;
    }
    // Reached when the status is none of those listed, including a null one, which reads as 0. A
    // slot colour of 0 counts as unset.
    const int own = slot.value(QStringLiteral("QUEUE_COLOR")).toInt();
    return {TSlotPaint::Colour, own != 0 ? own : colours.defaultColour};
}

QString PartnerMailUrl(const QString &payerName, const QString &vehicle, const QString &payerCaption,
                       const QStringList &payerLines, const QString &ownerCaption, const QStringList &ownerLines)
{
    // Percent-encoding yields plain ASCII, so reading the bytes as Latin-1 loses nothing: "A & B"
    // becomes "A%20%26%20B". The line breaks must stay outside this function, or their "%" would
    // turn into "%25".
    const auto enc = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    const QString newLine = QStringLiteral("%0D%0A");
    QString body = enc(payerName) + newLine + enc(vehicle) + newLine + newLine + enc(payerCaption);
    for (const QString &line : payerLines)
        body += newLine + enc(line);
    body += newLine + enc(ownerCaption);
    for (const QString &line : ownerLines)
        body += newLine + enc(line);
    return QStringLiteral("mailto:?&body=") + body;
}

QString WithoutFirstSeparator(QString text)
{
    // Later separators stay: "a;b;" becomes "ab;".
    const qsizetype at = text.indexOf(u';');
    if (at >= 0)
        text.remove(at, 1);
    return text.trimmed();
}

// 0x0000FF is red here and 0xFF0000 is blue, so the red and blue bytes have to be swapped before
// an entry can serve as a 0xRRGGBB value.
const QList<TSlotColourChoice> &SlotColourChoices()
{
    // The sixteen basic colours of a colour box, as the slot stores them.
    static const QList<TSlotColourChoice> choices{
        {0x000000, 2002690, "Fekete"},   {0x000080, 2002691, "Bordó"},     {0x008000, 2002692, "Zöld"},
        {0x008080, 2002693, "Olajzöld"}, {0x800000, 2002694, "Sötétkék"},  {0x800080, 2002695, "Lila"},
        {0x808000, 2002696, "Kékeszöld"}, {0x808080, 2002697, "Szürke"},   {0xC0C0C0, 2002698, "Ezüst"},
        {0x0000FF, 2002699, "Piros"},    {0x00FF00, 2002700, "Világoszöld"}, {0x00FFFF, 2002701, "Sárga"},
        {0xFF0000, 2002702, "Kék"},      {0xFF00FF, 2002703, "Rózsaszín"}, {0xFFFF00, 2002704, "Türkiz"},
        {0xFFFFFF, 2002705, "Fehér"},
    };
    return choices;
}

} // namespace qiro::frontoffice
