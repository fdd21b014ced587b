#pragma once
// The order of a model's vehicles in a price list: a list of sort keys kept as an option
// text ("MOTOR_KIND_A,PRICE_A"), edited in a two-list dialog and used to compare vehicles.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TZDualListDialog;

namespace ade {
class TADObject;
class TCustomDataObject;
}

namespace nuxo {

struct TVehicleSortItem
{
    QString Name;
    int FieldIndex = 0;
    // -1: the vehicle's field itself; otherwise the field of the object it refers to.
    int SubFieldIndex = -1;
    // 1 ascending, -1 descending.
    int Direction = 1;
    int CaptionTextId = 0;

    // "<field> (<direction>)" in the current language.
    QString Caption() const;
    int Compare(ade::TADObject *a, ade::TADObject *b) const;
};

class TSortItemList
{
public:
    int Count() const { return int(m_items.size()); }
    TVehicleSortItem *At(int i) const { return m_items[i]; }
    void Append(TVehicleSortItem *item) { m_items.append(item); }
    void Clear() { m_items.clear(); }
    // The first item of exactly that name (letter case counting), or none.
    TVehicleSortItem *FindItemByName(const QString &name) const;
    bool Contains(const TVehicleSortItem *item) const { return m_items.contains(item); }

private:
    QList<TVehicleSortItem *> m_items;
};

class TVehicleSortUtility
{
public:
    TVehicleSortUtility();

    // Names separated by commas or blanks; unknown names are skipped.
    void SetOptionText(const QString &text);
    QString OptionText() const;
    void FillDialog(TZDualListDialog *dialog) const;
    void ReadDialog(TZDualListDialog *dialog);
    // Negative when a sorts before b; 0 for objects that are not vehicles.
    int CompareVehicles(ade::TADObject *a, ade::TADObject *b) const;

    const TSortItemList &AllItems() const { return m_all; }
    const TSortItemList &Selected() const { return m_selected; }

private:
    std::vector<std::unique_ptr<TVehicleSortItem>> m_owned;
    TSortItemList m_all;
    TSortItemList m_selected;
};

// The platform's comma-text split: items divided by commas or blanks, an item in double
// quotes may hold both.
QStringList SplitCommaText(const QString &text);

} // namespace nuxo
