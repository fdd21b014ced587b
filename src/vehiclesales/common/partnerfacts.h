#pragma once
// Facts about a partner the vehicle cards decide by.

// The partner's live links to partner types that carry a dealer flag (a dealer buyer's
// invoices are not rounded).
int CustomerDealerTypeLinks(int customerId);
