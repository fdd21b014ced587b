#pragma once
// The rental fleet's code tables on the register pattern: asset groups, asset states,
// price lists, rental intervals (price types), borrow types and the other billable
// items. Each list window doubles as a chooser; the names are kept per language.

#include <QString>

namespace qiro::masterdata {
struct TRegisterDef;
}

namespace qiro::fleet {

enum class TFaCodeTable
{
    AssetGroup,
    AssetState,
    PriceList,
    PriceType,
    BorrowType,
    InvItem,
};

// The description of a table's register (with the dialogs committing their writes).
const qiro::masterdata::TRegisterDef &FaCodeTableDef(TFaCodeTable table);

// What a chooser is opened with; the defaults are the main menu's plain register.
struct TFaChooseOptions
{
    bool newAllowed = true;
    bool modifyAllowed = true;
    bool choosing = true; // "&Kiválaszt" shown, Enter and a double click choose
    bool commit = true;   // the dialogs' procedures commit
};

// Opens the table's list: with the right "rent_basic_data_view" or "rent_basic_data"
// (else both are reported and id comes back). OK gives the chosen row's id and name;
// "Kilép" the given id with the name unchanged.
int SelectFaCode(TFaCodeTable table, int id, QString &name, const TFaChooseOptions &options = {});

inline int SelectAssetGroup(int id, QString &name, const TFaChooseOptions &options = {})
{
    return SelectFaCode(TFaCodeTable::AssetGroup, id, name, options);
}
inline int SelectPriceList(int id, QString &name, const TFaChooseOptions &options = {})
{
    return SelectFaCode(TFaCodeTable::PriceList, id, name, options);
}
inline int SelectPriceType(int id, QString &name, const TFaChooseOptions &options = {})
{
    return SelectFaCode(TFaCodeTable::PriceType, id, name, options);
}
inline int SelectBorrowType(int id, QString &name, const TFaChooseOptions &options = {})
{
    return SelectFaCode(TFaCodeTable::BorrowType, id, name, options);
}
inline int SelectInvitemMaintance(int id, QString &name, const TFaChooseOptions &options = {})
{
    return SelectFaCode(TFaCodeTable::InvItem, id, name, options);
}

// The main menu's plain register of the table (no choosing, New allowed, committing).
void ShowFaCodeTable(TFaCodeTable table);

// Registers the menu openers of the code tables.
void RegisterFaCodeTableOpeners();

} // namespace qiro::fleet
