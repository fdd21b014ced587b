#pragma once
// The reason codes the tax authority accepts for a VAT code outside the VAT act's scope
// and for an exempt one, each with the text that tells what it means: the VAT code
// register offers them, and an invoice names the reason of a line that bears no VAT.

#include <QList>
#include <QPair>
#include <QString>

namespace qiro {

// Code and text of each reason, in the order the register lists them.
const QList<QPair<QString, QString>> &VatOutOfScopeReasons();
const QList<QPair<QString, QString>> &VatExemptionReasons();
// "code: text" of a reason of either kind; empty for an empty or unknown code.
QString VatReasonText(const QString &code);

} // namespace qiro
