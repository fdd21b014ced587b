#pragma once
// Rules of the stock-take windows that need no widget: the differences of a counted item,
// the kind of a stock-take, and which buttons of the range window a state allows.

#include <QString>

// Shortage and surplus of an item, nulls taken as 0: only one of them is above 0.
struct TInventoryDifference
{
    double shortage = 0;
    double surplus = 0;
};
TInventoryDifference InventoryDifference(double book, double counted);

// The text a stock-take closed by dropping its changes carries in its memo, in any
// language the texts are kept in: the window finds it whatever language wrote it.
bool InventoryMemoDropped(const QString &memo, const QString &currentText);

// The state of the range window and of its focused range.
struct TInventoryRangeState
{
    bool editAllowed = false;
    bool open = false;       // CLOSE_DATE empty
    bool byPart = false;     // BY_PART set
    bool rangeFocused = false;
    bool generated = false;  // the focused range has its items
};

struct TInventoryRangeButtons
{
    bool newRange = false;
    bool action = false;     // generate, or close once every range has its items
    bool deleteRange = false;
    bool modify = false;
    bool modifyReadsModify = false; // else it reads View
    bool record = false;     // "Tételek rögzítése"
};
TInventoryRangeButtons InventoryRangeButtons(const TInventoryRangeState &state);

// With no range, or with a range still without items, the action generates; else it closes.
bool InventoryActionGenerates(int ranges, int rangesWithoutItems);

// The buttons of the item list for its focused row.
struct TInventoryItemRow
{
    bool editable = false;  // the list was opened for editing
    bool whole = false;     // the whole stock-take, not one range
    int itemId = 0;
    bool fromStock = false; // STORE_ID set: generated from a stock record
    bool statusSet = false; // status not empty: the item no longer counts
    bool hasMove = false;   // STOREMOVE_ID set
    double surplus = 0;     // STORE_PLUS
    double price = 0;       // STOREPRICE
};

struct TInventoryItemButtons
{
    bool deleteItem = false;
    bool modify = false;
    bool priceMod = false;
};
TInventoryItemButtons InventoryItemButtons(const TInventoryItemRow &row);

// The location filter of the item list: the typed text followed by "%", compared as SQL
// LIKE without regard to case; only "%" and "_" are wildcards, every other character is
// itself.
bool InventoryLocationLike(const QString &location, const QString &typed);
