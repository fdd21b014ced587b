/*
 * The masks are compared untrimmed, since trimming would leave their dots.
 */
#include "finance/core/datetexts.h"

bool IsEmptyDateText(const QString &text)
{
    return text.trimmed().isEmpty() || text == QLatin1String("    .  .  ") ||
           text == QLatin1String("    .  .  .");
}
