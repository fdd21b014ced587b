/*
 * Decides on statement figures and item values without touching any state: each function works
 * from its arguments alone, and the close check shares one tolerance of a cent.
 */
#include "finance/core/bankstatementrules.h"

namespace {

const qiro::Decimal kCent = qiro::Decimal::FromString(u"0.01");

} // namespace

int ProposeBankItemType(int current, const TBankStatementFigures &figures)
{
    // Each call switches at most once, so with both differences at zero the type simply flips. A
    // side recorded beyond its total has a negative difference, not zero, and keeps its type.
    if (current == BankCredit && figures.CreditDifference().IsZero())
        return BankDebit;
    if (current == BankDebit && figures.DebitDifference().IsZero())
        return BankCredit;
    return current;
}

TBankCloseVerdict BankCloseVerdict(const TBankStatementFigures &f)
{
    if ((f.recordedCredit - f.control - f.credit).Abs() <= kCent &&
        (f.recordedDebit - f.control - f.debit).Abs() <= kCent)
        return TBankCloseVerdict::Agrees;
    // Equal differences leave the net movement right: 100 credit with 90 recorded and 50 debit
    // with 40 recorded are both 10 short, so the closing balance still agrees. The control amount
    // has no part in this test.
    if ((f.DebitDifference() - f.CreditDifference()).Abs() > kCent)
        return TBankCloseVerdict::AskBalance;
    return TBankCloseVerdict::Agrees;
}

double BankItemRate(bool homeAccount, double rate)
{
    if (homeAccount)
        return 1;
    return rate == 0 ? 1 : rate;
}

QString CleanBankItemId(const QString &id)
{
    QString out = id;
    out.remove(u' ');
    return out;
}

QString BankItemInvoiceNumber(const QString &number)
{
    return number.left(30);
}

TBankWriteRefusal BankWriteRefusalOf(int code)
{
    switch (code) {
    case 100:
        return {TBankWriteRefusal::OnlineInvoice, 0};
    case -20334:
        return {TBankWriteRefusal::ByTextId, 1013204};
    case -20113:
        return {TBankWriteRefusal::Text, 1012917};
    case -20111:
        return {TBankWriteRefusal::Text, 1012916};
    case -20104:
        return {TBankWriteRefusal::ByTextId, 1012472};
    case -20103:
        return {TBankWriteRefusal::Text, 1012886};
    case -20102:
        return {TBankWriteRefusal::ByTextId, 1012835};
    case -20101:
        return {TBankWriteRefusal::Text, 1005937};
    case -20100:
        return {TBankWriteRefusal::Text, 1011476};
    default:
        // A code not listed above keeps the defaults, Propagate with text id 0.
        return {};
    }
}
