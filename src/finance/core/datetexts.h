#pragma once
// Date texts of the finance and accounting entry fields.

#include <QString>

// True when a date text holds no date: blank after trimming, or one of the empty date
// masks "    .  .  " and "    .  .  .".
bool IsEmptyDateText(const QString &text);
