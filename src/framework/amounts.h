#pragma once
// Amounts in words (Hungarian and Romanian), the display formats of amounts, conversion by an
// exchange rate and the check of a quantity's decimals. The home currency's decimals, the
// inverse_rate flag and the message box come from qiro::SessionValues.

#include "base/numbertext.h"

#include <QString>

namespace qiro {
// Language numbers of the words routines; any other number gives no words.
inline constexpr int kWordsHungarian = 3;
inline constexpr int kWordsRomanian = 5;
} // namespace qiro

// The integer part of the amount in words. Hungarian sets the negative flag from the sign;
// Romanian writes "minus " instead. Other languages give the empty text. Amounts whose integer
// part has more than 15 digits raise EConvertError.
void AmountToWords(bool &negative, int language, QString &result, double amount);
// The hundredths of the amount in words; other languages leave the result as it is.
void CentsToWords(int language, QString &result, double amount);

QString HungarianDigitWord(QChar digit);
QString HungarianTensWord(QChar digit, QChar next);
QString HungarianGroupWord(int group);
QString RomanianHundredsToWords(int number, bool feminine);

QString FormatMoneyValue(int decimals, double value);
QString FormatMoney2Dec(double value);
QString AmountDisplayFormat(int decimals);

double ConvertToCurrency(double amount, double rate);
double ConvertFromCurrency(double amount, double rate);
double RateFromAmounts(double first, double second);
double PercentOfWhole(int factor, double part, double whole);

// False (after showing why) when the value has more decimals than allowed.
bool CheckDecimalPlaces(int allowed, double value);
