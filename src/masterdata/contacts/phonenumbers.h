#pragma once
// Phone numbers on Czech and Slovak installations: the number normalised to the
// international form and written in groups; elsewhere numbers are kept as typed.
// No widgets: the question about a foreign country prefix is asked through a callback.

#include <QString>

#include <functional>

namespace qiro::masterdata {

// Asked for a valid number that does not start with "+42": the number as typed and the
// installation's country prefix; true keeps it.
using TForeignPrefixQuestion = std::function<bool(const QString &typed, const QString &countryPrefix)>;

// Normalises one number for the locality ("CZ" or "SK"); false when it is not a valid
// number (or the user declined a foreign prefix). number receives the written form.
bool NormalizeCzSkPhoneNumber(QString &number, const QString &locality, const TForeignPrefixQuestion &ask);

// Checks a ";"-separated list: on "CZ" and "SK" installations every item is normalised
// and a failing item reported through refuse (the item as typed; empty items are kept);
// elsewhere every item
// is kept. checked receives every item followed by ";". False when any item failed.
bool CheckPhoneNumberList(const QString &list, const QString &locality, QString &checked,
                          const TForeignPrefixQuestion &ask, const std::function<void(const QString &)> &refuse);

} // namespace qiro::masterdata
