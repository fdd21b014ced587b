#pragma once
// The contract documents of a customer's discounts: the customer's attachments of the
// type "discount_contract", changed only where the window may write.

void ShowDiscountContractAttachments(int customerId, bool canEdit);
