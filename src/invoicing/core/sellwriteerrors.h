#pragma once
// The server's refusals of the final write of a sales invoice, by error number: which
// message the form shows before the server's own text. Pure data, so the table can be
// tested without a screen.

#include <QString>

namespace qiro::invoicing {

struct TSellWriteError
{
    enum Kind
    {
        ServerTextOnly, // nothing of ours, only the server's text
        Text,           // our text (by id, with its default)
        Formatted,      // ShowOraErrorFormatted with the text id
        ByTextId,       // ShowOraErrorByTextId with the text id
        FirstFourArgs,  // the text formatted with the error's first four arguments
        OnlineInvoice   // the online-invoice error window
    };
    int code = 0;
    Kind kind = ServerTextOnly;
    int textId = 0;
    const char *defaultText = "";
};

// The row of the number; a row of kind ServerTextOnly for numbers not in the table.
TSellWriteError SellWriteErrorFor(int code);

// The excise results of the write below 0 that have a message (others stop silently).
struct TExciseMessage
{
    int textId = 0;
    const char *defaultText = "";
};
// textId 0 when the result has no message.
TExciseMessage ExciseMessageFor(int exciseResult);

} // namespace qiro::invoicing
