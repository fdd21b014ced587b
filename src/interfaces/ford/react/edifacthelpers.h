#pragma once
// Turning texts, amounts and dates into the element texts of a REACT interchange.
// Numbers are written with "." whatever the program's decimal separator is: the
// helpers format locale-free and never switch the process-wide setting.

#include "controls/zdateutils.h"

#include <QString>

namespace qiro::ford {

// "" for a text that is blank (blanks and control characters only); otherwise the
// text with each ' + : ? as "_", a line feed as one blank and carriage returns
// dropped; leading and trailing blanks stay.
QString EdifactSafeText(const QString &text);
// The value cut to the largest one with intDigits integer digits (the minus sign
// taking one of them; with no place left the value stays as it is).
double LimitToDigits(int intDigits, int decimals, double value);
// Divided by 1000 when asked, limited to intDigits (when not 0) and rounded to
// decimals (when not 0); "0000000000" for 0, else up to 15 significant digits.
QString FormatEdifactAmount(int intDigits, int decimals, bool divideBy1000, double value);
double EdifactAmountValue(int intDigits, int decimals, bool divideBy1000, double value);
// Rounded to a whole number (a half to the even neighbour), "00" appended, padded on
// the left with blanks to the width (a longer text is not cut).
QString FormatWholeAmountPadded(int width, double value);
QString FormatDateCCYYMMDD(TDateTime value);
QString FormatTimeHHMM(TDateTime value);
// "DTM+137:20240105:102'" (format 102) or "DTM+137:202401050705:203'" (203); "" for no
// date; another format qualifier raises.
QString FormatDTMSegment(int functionQualifier, const QString &tag, int formatQualifier, TDateTime value);

} // namespace qiro::ford
