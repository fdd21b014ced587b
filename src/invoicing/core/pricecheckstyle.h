#pragma once
// The colour style a part row takes from the server's price check of the part (-1, 1, 2 or
// 3), as the invoice, parts and repair-order lists paint it; 0 for no check.

namespace qiro::invoicing {

int PriceCheckStyle(int verify);

} // namespace qiro::invoicing
