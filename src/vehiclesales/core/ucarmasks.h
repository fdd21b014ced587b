#pragma once
// The used-vehicle card writes only what the user changed: every editable control marks
// a numbered position in one of two masks (the used-vehicle basic data and the vehicle
// master record), and a save turns the marked positions into one UPDATE of the basic
// data and one call of the vehicle master update with only the marked parameters.
// Widget-free: the card hands over the raw control values by position.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::vehiclesales {

constexpr int UcarMaskLength = 108;

using TUcarParams = QList<QPair<QString, QVariant>>;

// The two modified-field masks, 108 characters each, ' ' or 'Y'.
class TUcarModifiedMasks
{
public:
    TUcarModifiedMasks();
    // Both masks blank.
    void Clear();
    // Marks by the card's numbering: 1..500 basic position n, 501..900 car position
    // n - 500, 901 and above position n - 900 of both masks. Numbers outside a mask are
    // ignored; false then.
    bool Mark(int number);
    bool BasicMarked(int position) const;
    bool CarMarked(int position) const;
    int BasicCount() const;
    int CarCount() const;
    int Count() const { return BasicCount() + CarCount(); }
    const QString &Basic() const { return m_basic; }
    const QString &Car() const { return m_car; }
    QList<int> MarkedBasic() const;
    QList<int> MarkedCar() const;

private:
    QString m_basic, m_car;
};

// What the basic-data UPDATE needs besides the raw values of the marked positions.
struct TUcarBasicExtras
{
    QString basicDataId;
    bool useConsignDetail = false, useKsh = false;
    // The financed amount written with a chosen financier (position 12).
    double financedPrice = 0;
    // insurance, office charges, transport, other, action, export fee, parking,
    // registration, future cost (position 22 with the consignment detail).
    QList<double> consignCosts;
};

struct TUcarStatement
{
    QString sql;
    TUcarParams params;
    bool empty() const { return params.size() <= 1; }
};

// The raw values by position: numbers as double, dates as QDate (invalid: none), keys
// as int, flags as bool, texts as QString, item indexes as int.
// CHANGED_BY_SYNC is always cleared; the assignments follow in ascending position
// order. Position 18 and 29 both carry the contract price: with both marked only 29
// (the sale page's price) is written, so the statement never names a column twice. The
// customer status (107) is not written here: the card sets it through its procedure.
TUcarStatement BuildUcarBasicDataUpdate(const TUcarModifiedMasks &masks, const QHash<int, QVariant> &raw,
                                        const TUcarBasicExtras &extras);

// The record as last loaded, for the payer and owner of the vehicle master record.
struct TUcarCarRecord
{
    int carId = 0;
    int customerId = 0, financierId = 0, salesType = 0;
};

// The parameters of the vehicle master update for the marked car positions, in
// ascending order, then pcar_id and pcommit. Raw values by car position (66..107);
// texts sent trimmed or as a single blank where the record keeps "no value" that way;
// an empty date goes as null.
TUcarParams BuildUcarCarUpdateParams(const TUcarModifiedMasks &masks, const QHash<int, QVariant> &raw,
                                     const TUcarCarRecord &record);

} // namespace qiro::vehiclesales
