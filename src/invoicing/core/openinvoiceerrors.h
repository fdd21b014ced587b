#pragma once
// The server's refusals of a purchase voucher's write, by error number: which text the
// window shows for each. Pure data, so the table can be checked without a screen.

namespace qiro::invoicing {

struct TPurchaseVoucherError
{
    enum Kind
    {
        Unhandled,    // not ours: goes to the error trap
        ByTextId,     // the server's message through the text of the id
        Text,         // the text of the id alone
        PrefixFormat  // the text of the id with the voucher prefix in it
    };
    int code = 0;
    Kind kind = Unhandled;
    int textId = 0;
    const char *defaultText = "";
};

// The row of the number; a row of kind Unhandled for numbers not in the table.
TPurchaseVoucherError PurchaseVoucherInsertErrorFor(int code);

} // namespace qiro::invoicing
