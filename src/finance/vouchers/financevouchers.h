#pragma once
// The vouchers' part of the finance area: the vehicles' cost of goods and the
// clearing of exported records' sent marks.

void RegisterFinanceVouchers();
