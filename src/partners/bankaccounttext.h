#pragma once
// Bank account numbers of partners: the three national layouts the editor shows (Czech
// with a bank code, six groups of four characters for Romania and Slovakia, three
// groups of eight elsewhere), splitting a stored number into the editor's fields and
// joining them back, and the Czech modulo-11 check of a number's parts.

#include <QString>
#include <QStringList>

namespace qiro::partners {

enum class TBankAccountLayout { Czech, SixGroups, ThreeGroups };

TBankAccountLayout BankAccountLayout(const QString &locality);
// The editor's fields: Czech first part, bank code, third part; six or three groups.
QStringList SplitBankAccount(TBankAccountLayout layout, const QString &text);
QString JoinBankAccount(TBankAccountLayout layout, const QStringList &fields);

// One Czech part (prefix or number): empty passes; digits only, padded to ten, weighted
// 6, 3, 7, 9, 10, 5, 8, 4, 2, 1, the sum divisible by 11.
bool CheckCzAccountPart(const QString &part);
// The Czech first field split at its first "-" into prefix and number.
void SplitCzAccountFirstPart(const QString &text, QString &prefix, QString &number);

} // namespace qiro::partners
