#pragma once
// The forms of an own bank account's number by localisation, and of its IBAN: the parts the
// dialog edits, the text stored, and the text read back into the parts.
//
// "CZ"/"SK": account, bank code and a third part: "account/code" and "-third" when there is
// one. "RO": six groups of four joined by one blank, groups 3 to 6 only when not empty.
// Any other ("HU"): three groups of eight, "1-2" and "-3" when the third is not empty.
// IBAN: country code, check digits, one blank and the first group, then one blank and each
// further group that is not empty.

#include <QString>
#include <QStringList>

// How many parts the localisation's account number has, and the length of each.
QList<int> AccountNumberPartLengths(const QString &locality);
bool IsCzechStyleLocality(const QString &locality);

QString JoinAccountNumber(const QString &locality, const QStringList &parts);
// Always as many parts as the localisation has (empty where the text holds none).
QStringList SplitAccountNumber(const QString &locality, const QString &stored);

struct TIbanParts
{
    QString country, check;
    QStringList groups; // six
};
QString JoinIban(const TIbanParts &iban);
TIbanParts SplitIban(const QString &stored);

// The number the server's IBAN conversion takes for a Czech or Slovak account: the bank code
// and the account padded with zeros on the left to 16 characters (a longer one as it is).
QString CzechIbanBankNumber(const QString &bankCode, const QString &account);
