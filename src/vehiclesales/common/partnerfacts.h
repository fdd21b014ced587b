#pragma once
// Facts about a partner the vehicle cards decide by.

// The partner's live links to partner types that carry a dealer flag (a dealer buyer's
// invoices are not rounded).
int CustomerDealerTypeLinks(int customerId);

class QComboBox;
class QString;

// The partner's default sale direction against the one the combo shows: when they differ
// the user is asked whether to switch (texts 2205980, 2205981); true when the combo was
// set to the partner's direction.
bool ProposePartnerSaleDirection(QComboBox *exportType, int partnerId, const QString &partnerName);

// The question whether the sale direction shown (current, empty where none is chosen yet) is
// to become the partner's proposed one: "from … to …" only where there is a direction to
// change from.
QString SaleDirectionQuestion(const QString &partnerName, const QString &current, const QString &proposed);
