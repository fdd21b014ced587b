#pragma once
// The vouchers' part of the finance area: the vehicles' cost of goods.

void RegisterFinanceVouchers();
