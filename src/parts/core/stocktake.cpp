/*
 * Turns quantities, flags and texts into differences, button states and matches, working from the
 * arguments alone, so calls need no order. The button rules fill a result whose flags start false.
 * Both text checks ignore case.
 */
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
    // An empty current text must be skipped: every string contains it, so each memo would count as
    // dropped.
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
    // A generated range stays openable without edit rights; the flag below then keeps the button
    // from reading Modify.
    b.modify = s.rangeFocused && (s.editAllowed || s.generated);
    b.modifyReadsModify = s.editAllowed && s.open;
    b.record = s.byPart && s.rangeFocused && s.editAllowed && s.generated && s.open;
    return b;
}

bool InventoryActionGenerates(int ranges, int rangesWithoutItems)
{
    return ranges == 0 || rangesWithoutItems > 0;
}

TInventoryItemButtons InventoryItemButtons(const TInventoryItemRow &r)
{
    TInventoryItemButtons b;
    // Items generated from stock can't be deleted, though the next rule still lets them be
    // modified.
    b.deleteItem = r.editable && r.itemId >= 1 && !r.fromStock && !r.statusSet;
    b.modify = r.itemId > 0 && r.editable && !r.statusSet;
    b.priceMod = !r.whole && r.hasMove && r.surplus != 0 && r.price == 0 && !r.statusSet;
    return b;
}

bool InventoryLocationLike(const QString &location, const QString &typed)
{
    const QString pattern = typed.toCaseFolded() + u'%';
    const QString text = location.toCaseFolded();
    // Classic wildcard matching with backtracking to the last "%".
    qsizetype p = 0, t = 0, star = -1, mark = 0;
    // On a mismatch the last "%" absorbs one more character and matching resumes behind it. Typed
    // "%12" against "a112": the first "1" fails at the next character, mark moves to 2, and "12"
    // then matches.
    while (t < text.size()) {
        if (p < pattern.size() && (pattern.at(p) == u'_' || pattern.at(p) == text.at(t))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern.at(p) == u'%') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Leftover "%" match nothing, so empty typed text accepts even an empty location.
    while (p < pattern.size() && pattern.at(p) == u'%')
        ++p;
    return p == pattern.size();
}
