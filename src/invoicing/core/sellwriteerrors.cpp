/*
 * Finds the message for a refused final write of a sales invoice, from a fixed table for error
 * numbers and from a switch for excise results. Nothing is shown here; the caller gets a small
 * value whose default text points at a string literal and so stays valid for the whole run.
 */
#include "invoicing/core/sellwriteerrors.h"

#include <iterator>

namespace qiro::invoicing {

namespace {

using K = TSellWriteError;

// One row per number: the first match wins, so a second row for the same number would never be
// reached. The lookup does not depend on the order. A Text row with text id 0 has only its default
// text, and a row with an id and an empty default has only the id; the row of 100 has neither, so
// its kind alone tells what to do.
const TSellWriteError kSellWriteErrors[] = {
    {100, K::OnlineInvoice, 0, ""},
    {-20999, K::FirstFourArgs, 1013133, "%s %s %s %s"},
    {-20991, K::Formatted, 1013209, "Alkatrész számla jövő időbe nem állítható ki"},
    {-20905, K::Text, 0, "Nincs megadva a \"Marketing program kedvezmény marketing szöveg\""},
    {-20904, K::Text, 0, "Nincs megadva a \"Marketing program kedvezmény kedvezmnény %\"\" rendszerparaméter"},
    {-20903, K::Text, 0, "A Marketing program kedvezmény jogcímhez nincs költséghely megadva"},
    {-20902, K::Text, 0, "A Marketing program kedvezmény jogcímhez nincs áfakód megadva!"},
    {-20901, K::Text, 0, "Nincs megadva a \"Marketing program kedvezmény jogcím\" rendszerparaméter"},
    {-20900, K::Formatted, 1000996, ""},
    {-20873, K::Text, 1013149, "Előleg számlán csak 1 értéket tartalmazó sor lehet!"},
    {-20668, K::Text, 1013073, "Törölt állapotú rendelésre nem lehet hivatkozni!"},
    {-20667, K::Text, 1012833, ""},
    {-20666, K::Text, 1012312, ""},
    {-20605, K::Text, 2300034, ""},
    {-20603, K::Text, 2300033, ""},
    {-20602, K::Text, 2300032, ""},
    {-20600, K::Text, 2300031, ""},
    {-20444, K::Formatted, 1003838, ""},
    {-20301, K::Text, 1012913, "Jövedéki bizonylaton csak jövedéki értékesítés lehetséges"},
    {-20300, K::Text, 1012912, "Jövedéki értékesítés cak jövedéki bizonylaton lehetséges"},
    {-20199, K::ByTextId, 1013008, ""},
    {-20195, K::Text, 1013067, ""},
    {-20170, K::Formatted, 2204729, ""},
    {-20132, K::Text, 1012106, ""},
    {-20131, K::Text, 1012105, ""},
    {-20122, K::Formatted, 1011361, ""},
    {-20121, K::Formatted, 1011464, ""},
    {-20104, K::Formatted, 1011224, ""},
    {-20103, K::Formatted, 1011223, ""},
    {-20102, K::Formatted, 1011222, ""},
    {-20101, K::Formatted, 1011221, ""},
    {-20100, K::Text, 1011476, ""},
    {-20050, K::Formatted, 1011543, ""},
    {-20012, K::Formatted, 1012549, ""},
    {-20011, K::Formatted, 1012121, ""},
    {-20010, K::Formatted, 1012548, ""},
    {-20006, K::Formatted, 1011547, ""},
};

} // namespace

TSellWriteError SellWriteErrorFor(int code)
{
    for (const TSellWriteError &e : kSellWriteErrors)
        if (e.code == code)
            return e;
    // The asked number is kept in the result, so the caller can still tell which error came.
    TSellWriteError none;
    none.code = code;
    return none;
}

// Results -4 and -5 carry the same texts as -20300 and -20301 in the table, so a change of wording
// concerns both places. Other results, such as -2 or 0, fall to the default.
TExciseMessage ExciseMessageFor(int exciseResult)
{
    switch (exciseResult) {
    case -1:
        return {1012678, "Jövedéki raktárból nem jövedéki partner-nek nem mozgathat"};
    case -3:
        return {1012680, "Jövedéki cikk mozgatása jövedéki partnernek csak jövedéki raktárból lehetséges"};
    case -4:
        return {1012912, "Jövedéki értékesítés cak jövedéki bizonylaton lehetséges"};
    case -5:
        return {1012913, "Jövedéki bizonylaton csak jövedéki értékesítés lehetséges"};
    case -6:
        return {1012914, "Jövedéki bizonylaton csak jövedéki termék leheetséges!"};
    default:
        return {};
    }
}

} // namespace qiro::invoicing
