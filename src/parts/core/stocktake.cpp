#include "parts/core/stocktake.h"

TInventoryDifference InventoryDifference(double book, double counted)
{
    TInventoryDifference d;
    if (book >= counted)
        d.shortage = book - counted;
    else
        d.surplus = counted - book;
    return d;
}

bool InventoryMemoDropped(const QString &memo, const QString &currentText)
{
    // The texts the installation ships for the marker, besides the one of the language in use.
    static const char *const shipped[] = {"Leltár eldobva", "Stock-take dropped"};
    if (!currentText.isEmpty() && memo.contains(currentText, Qt::CaseInsensitive))
        return true;
    for (const char *text : shipped)
        if (memo.contains(QString::fromUtf8(text), Qt::CaseInsensitive))
            return true;
    return false;
}

TInventoryRangeButtons InventoryRangeButtons(const TInventoryRangeState &s)
{
    TInventoryRangeButtons b;
    b.newRange = s.editAllowed && s.open;
    b.action = s.rangeFocused && s.editAllowed && s.open;
    b.deleteRange = s.editAllowed && s.rangeFocused && !s.generated;
    b.modify = s.rangeFocused && (s.editAllowed || s.generated);
    b.modifyReadsModify = s.editAllowed && s.open;
    b.record = s.byPart && s.rangeFocused && s.editAllowed && s.generated && s.open;
    return b;
}

bool InventoryActionGenerates(int ranges, int rangesWithoutItems)
{
    return ranges == 0 || rangesWithoutItems > 0;
}
