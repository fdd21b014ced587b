/*
 * Moves a tablet check through its pages and holds the rules for its data, from the opening test
 * to the list of values that is saved. TTabletWalk keeps only page, step and first item; the item
 * counts are passed in on each call, so they must describe the same step list throughout a walk.
 * The remaining functions are independent of the walk and keep no state. Missing or unreadable
 * values mostly become empty or zero instead of raising an error.
 */
#include "frontoffice/core/tabletcheck.h"

#include <QDate>
#include <QLocale>

namespace qiro::frontoffice {

int TTabletWalk::RowCount(const QList<int> &stepItemCounts) const
{
    const int items = stepItemCounts.value(step);
    // A step outside the list counts as having no items, and the lower bound stops a negative
    // result. With 8 items and first at 6, two rows are shown.
    return qBound(0, items - first, kTabletRowsPerPage);
}

bool TTabletWalk::AtStepEnd(const QList<int> &stepItemCounts) const
{
    // True also when the page is exactly full: 6 items end on the first page, 12 items on the one
    // starting at 6.
    return first + kTabletRowsPerPage >= stepItemCounts.value(step);
}

void TTabletWalk::Next(const QList<int> &stepItemCounts)
{
    switch (page) {
    case 1:
        page = 2;
        return;
    case 2:
        page = 4;
        // Entering the items from page 2 restarts the walk, so an earlier position is lost.
        step = 0;
        first = 0;
        return;
    case 5:
    case 6:
        // Step and first stay untouched, so the user returns from tyres or body to the same items.
        page = 4;
        return;
    case 4:
        // The rest of the current step comes before the next one: 8 items show from 0, then from
        // 6, and only then does the step change.
        if (!AtStepEnd(stepItemCounts)) {
            first += kTabletRowsPerPage;
            return;
        }
        // The step is left on the last one, so going back from page 7 lands on the items just
        // left. An empty step list also ends here.
        if (step + 1 >= stepItemCounts.size()) {
            page = 7;
            return;
        }
        ++step;
        first = 0;
        return;
    default:
        return; // page 7: nothing follows
    }
}

void TTabletWalk::Back(const QList<int> &stepItemCounts)
{
    Q_UNUSED(stepItemCounts)
    switch (page) {
    case 2:
        page = 1;
        return;
    case 5:
    case 6:
    case 7:
        page = 4;
        return;
    case 4:
        if (!AtStepStart()) {
            // The lower bound keeps first from going negative if it was not a multiple of six.
            first = qMax(0, first - kTabletRowsPerPage);
            return;
        }
        if (step == 0) {
            page = 2;
            return;
        }
        // The previous step from its first six items.
        --step;
        first = 0;
        return;
    default:
        return;
    }
}

int TabletMissingFordData(const QVariantMap &basic, bool verifyFlag)
{
    // The brand is compared in upper case, so "Ford" is checked too; other brands pass without any
    // test.
    if (!verifyFlag || basic.value(QStringLiteral("BRAND")).toString().toUpper() != QLatin1String("FORD"))
        return 0;
    // The tests run in a fixed order and the first failure is returned, so a later gap shows only
    // once the earlier ones are filled. The VIN is not trimmed, so blanks count towards the 17.
    if (basic.value(QStringLiteral("VIN_NUMBER")).toString().size() != 17)
        return 1012747;
    const QVariant installed = basic.value(QStringLiteral("FIRST_INSTALL_DATE"));
    if (!installed.isValid() || installed.isNull() || installed.toString().trimmed().isEmpty())
        return 1012748;
    if (basic.value(QStringLiteral("CUS_MEMO")).toString().trimmed().isEmpty())
        return 1012749;
    return 0;
}

TFuelSelection TabletFuelSelection(const QStringList &lines, const QString &stored)
{
    const qsizetype found = lines.indexOf(stored);
    // An empty level is refused even if the list holds an empty line, which would otherwise match.
    if (stored.isEmpty() || found < 0)
        return {};
    // A match at index 4 gives button 5; one at index 5 still returns its text, but with button 0.
    return {lines.at(found), found < 5 ? int(found) + 1 : 0};
}

qiro::Decimal TabletProjectedValue(const QList<QVariantMap> &jobs, int decimals)
{
    qiro::Decimal sum;
    for (const QVariantMap &job : jobs)
        if (job.value(QStringLiteral("REALIZE")).toString() == QLatin1String("y"))
            sum += qiro::Decimal::FromVariant(job.value(QStringLiteral("BRUTTO")));
    // Rounded once, after adding, so that rounding differences of single jobs do not build up.
    return sum.Rounded(decimals);
}

QVariantList TabletSaveParams(const TTabletHeaderSave &save)
{
    // The receiver knows these values by position only, so the order must not change. There are 14
    // here, 13 zone marks and 4 at the end, 31 in all; the empty texts hold places 3 and 28.
    QVariantList values{save.wkfChecklistId, save.otherMemo,       QString(),           save.cusMemo,
                        save.tyreTypeId,     save.tyreSizeId,      save.tyreSizeText, save.tyreBrandId,
                        save.depthFl,        save.depthFr,         save.depthRl,        save.depthRr,
                        save.depthSpare,     save.tyreMemo};
    for (int zone = 0; zone < 13; ++zone)
        values << save.bodyMarks.value(zone);
    values << QString() << save.mileage << save.fuel << save.storeTyres;
    return values;
}

double TyreDepthValue(const QString &depth)
{
    // The fixed C locale makes the result independent of the device's settings: "6,5" and "6.5"
    // both give 6.5. Unreadable text gives 0.
    return QLocale::c().toDouble(QString(depth).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

TTyreDepthColour TyreDepthColour(const QString &depth, int tyreTypeId, const TTyreDepthLimits &limits)
{
    // Tested before parsing, because an empty box would otherwise read as depth 0 and be coloured.
    if (depth.trimmed().isEmpty())
        return TTyreDepthColour::None;
    const double value = TyreDepthValue(depth);
    const bool winter = tyreTypeId == 1;
    // The recommended depth must be tested before the minimum, or a good tyre would stop at
    // yellow. With a minimum of 3 and 4 recommended, 4 is lime, 3.5 yellow and 2.9 red.
    if (value >= (winter ? limits.winterRecommend : limits.springRecommend))
        return TTyreDepthColour::Lime;
    if (value >= (winter ? limits.winterMin : limits.springMin))
        return TTyreDepthColour::Yellow;
    return TTyreDepthColour::Red;
}

QString NextStoreTyresFlag(const QString &flag)
{
    if (flag.isEmpty())
        return QStringLiteral("y");
    // Anything other than empty or "y" falls back to empty, so an unexpected value rejoins the
    // cycle at the next tap.
    return flag == QLatin1String("y") ? QStringLiteral("n") : QString();
}

QStringList TabletStepTexts()
{
    // One inner list per step, in walking order; adding or moving one shifts the index of those
    // after it.
    const QList<QStringList> steps{
        {QStringLiteral("Welcome customer at reception."), QStringLiteral("Accompany customer  to vehicle"),
         QStringLiteral("Apply protective covers")},
        {QStringLiteral("Drive vehicle to the"), QStringLiteral("hoist/lift"),
         QStringLiteral("Check the controls (lights,clutch,brakes,etc.)")},
        {QStringLiteral("Examine the"), QStringLiteral("interior/"), QStringLiteral("controls."),
         QStringLiteral("Make a note"),
         QStringLiteral("of the kilometre reading, check documentation, release bonnet.")},
        {QStringLiteral("Examine"), QStringLiteral("left hand side and roof.")},
        {QStringLiteral("Examine"), QStringLiteral("boot/tail lights")},
        {QStringLiteral("Examine"), QStringLiteral("right-hand side and roof")},
        {QStringLiteral("Examine"), QStringLiteral("front/headlights"), QStringLiteral("Open bennet"),
         QStringLiteral("and check"), QStringLiteral("Fluids -"), QStringLiteral("Levels"),
         QStringLiteral("Condition"), QStringLiteral("Leaks"), QStringLiteral("Belts"),
         QStringLiteral("Hoses"), QStringLiteral("Battery"), QStringLiteral("Use prescibed tools")},
        {QStringLiteral("Raise"), QStringLiteral("Vehicle"), QStringLiteral("Examine"),
         QStringLiteral("Under car area"), QStringLiteral("Exhaust system"), QStringLiteral("Each wheel"),
         QStringLiteral("Axle/suspension"), QStringLiteral("Tyres"), QStringLiteral("Brake discs & pads"),
         QStringLiteral("Shock absorbers"), QStringLiteral("Steering")}};
    QStringList texts;
    for (const QStringList &lines : steps)
        texts << lines.join(QLatin1Char('\n'));
    return texts;
}

QStringList TabletBodyZoneNames()
{
    // Runs down the left side, across the back and up the right side, then bonnet and roof; the
    // count matches the 13 marks that TabletSaveParams writes.
    return {QStringLiteral("left front fender"),
            QStringLiteral("left front door and hinges"),
            QStringLiteral("left outer door rocker panel"),
            QStringLiteral("left rear door and hinges"),
            QStringLiteral("left rear side panel"),
            QStringLiteral("bootlid / rear door and hinges"),
            QStringLiteral("right rear side panel"),
            QStringLiteral("right rear door and hinges"),
            QStringLiteral("right outer door rocker panel"),
            QStringLiteral("right front door and hinges"),
            QStringLiteral("right front fender"),
            QStringLiteral("bonnet, hinges and fender fixings"),
            QStringLiteral("roof")};
}

} // namespace qiro::frontoffice
