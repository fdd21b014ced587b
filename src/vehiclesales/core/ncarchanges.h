#pragma once
// The change marks of the deal card and the order update they produce. Each field the
// user may change has a fixed position 1..306; a change marks the position, and saving
// writes the marked positions in ascending order as one update of the deal's
// vehicle_order row, every value and the key a named parameter. Qt Core only.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace qiro::vhc {

inline constexpr int NcarChangePositionCount = 306;

// How a control's value becomes a column value.
enum class TNcarValueKind
{
    Key,        // integer key; 0 and -1 written as null
    KeyZeroKept,// integer key; -1 written as null, 0 kept
    Number,     // a decimal number
    Text,       // the text unchanged, empty as null
    Memo2000,   // trimmed, cut to 2000 characters
    Memo500,    // trimmed, cut to 500 characters
    Date,       // the day, null for no date
    Flag        // "y" when set, else null
};

struct TNcarChangePosition
{
    int position;
    const char *column;
    TNcarValueKind kind;
    // One of the consignment's nine cost amounts, written only where the installation keeps
    // them (use_ucar_consign_detail).
    bool consignCost = false;
};

// The positions written as vehicle_order columns, in ascending order; a position that
// writes two columns has a row for each.
const QList<TNcarChangePosition> &NcarOrderChangePositions();
// The (first) column row of the position, or nullptr for a position the order update does
// not write.
const TNcarChangePosition *FindNcarChangePosition(int position);
// Every column row of the position.
QList<const TNcarChangePosition *> NcarChangePositionColumns(int position);
// The consignment's nine cost amounts, in the order the card holds them.
QList<const TNcarChangePosition *> NcarConsignCostColumns();

// Positions written as parameters of the vehicle update (the vehicle's own texts).
struct TNcarVehiclePosition
{
    int position;
    const char *parameter;
};
const QList<TNcarVehiclePosition> &NcarVehicleChangePositions();
// A vehicle text as the update takes it: one blank for an empty text, so the stored
// value is cleared.
QString NcarVehicleText(const QString &text);

// The mark text: one character per position, 'Y' changed, blank unchanged.
class TNcarChangeFlags
{
public:
    // All positions become ch (the card passes a blank).
    void Reset(QChar ch = u' ');
    // Position n (1..306) becomes changed; other positions are ignored.
    void Mark(int position);
    bool IsMarked(int position) const;
    bool HasChanges() const;
    QString Text() const { return m_flags; }
    // The marked positions in ascending order.
    QList<int> MarkedPositions() const;

private:
    QString m_flags;
};

// The diagnostic line of a card's marks: "Changed fields:", a blank line, then each marked
// position on a line of its own.
QString NcarChangedFieldsLogText(const TNcarChangeFlags &flags);

// A position's value as the kind writes it (null, or the typed value).
QVariant NcarColumnValue(TNcarValueKind kind, const QVariant &value);

struct TNcarOrderUpdate
{
    QString sql; // empty when nothing is marked
    QList<QPair<QString, QVariant>> params;
};

// The block for the deal: CHANGED_BY_SYNC cleared first, then one assignment per column of
// each marked position (value from valueOf(position), or valueOf(row) where the caller
// tells a position's columns apart), the key bound as pBASIC_DATA_ID. A save that marked
// only the vehicle's own data or actions still clears CHANGED_BY_SYNC: the deal was edited
// here, not by the synchronisation. The consignment's cost amounts go with their position
// only when consignCosts is set.
template <class ValueOf>
TNcarOrderUpdate BuildNcarOrderUpdate(const TNcarChangeFlags &flags, const QString &basicDataId,
                                      ValueOf valueOf, bool consignCosts = false);

QString NcarOrderUpdateSql(const QStringList &assignments);

template <class ValueOf>
TNcarOrderUpdate BuildNcarOrderUpdate(const TNcarChangeFlags &flags, const QString &basicDataId,
                                      ValueOf valueOf, bool consignCosts)
{
    TNcarOrderUpdate update;
    QStringList assignments;
    for (int position : flags.MarkedPositions()) {
        for (const TNcarChangePosition *p : NcarChangePositionColumns(position)) {
            if (p->consignCost && !consignCosts)
                continue;
            const QString name = QStringLiteral("p%1").arg(QLatin1String(p->column));
            assignments << QStringLiteral("%1 = :%2").arg(QLatin1String(p->column), name);
            QVariant value;
            if constexpr (std::is_invocable_v<ValueOf &, const TNcarChangePosition &>)
                value = valueOf(*p);
            else
                value = valueOf(position);
            update.params.append({name, NcarColumnValue(p->kind, value)});
        }
    }
    if (!flags.HasChanges())
        return update;
    update.sql = NcarOrderUpdateSql(assignments);
    update.params.append({QStringLiteral("pBASIC_DATA_ID"), basicDataId});
    return update;
}

} // namespace qiro::vhc
