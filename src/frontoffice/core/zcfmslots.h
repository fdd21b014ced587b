#pragma once
// The appointment planner's slots without a window: what Save sends for a slot that was
// changed since it was read, whether a capacity entry is refused, which booked slot lacks
// its capacity, and the colour a slot is painted in.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace qiro::frontoffice {

// The slot columns Save compares with their "_OLD" copies, in the order they are sent.
const QStringList &SlotUpdateColumns();
// The columns sent as integers (null when 0).
bool IsSlotIntegerColumn(const QString &column);

struct TSlotCall
{
    QString procedure;
    QList<QPair<QString, QVariant>> params;
};

struct TSlotSaveOptions
{
    bool allowSetUser = false; // the modifying user is the slot's own, not the logged-in one
    int userId = 0;
};

// The calls that store a slot (field -> value, each with its "<field>_OLD" copy): one
// WRITE_ZCFM_QUEUE_PREDCAP per capacity cell that differs from its copy, then
// ZCFM_UPDATE_QUEUE when any of the slot columns differs or the slot was deleted. An
// unchanged slot gives nothing.
QList<TSlotCall> SlotSavePlan(const QVariantMap &slot, const QList<int> &capacityTypes,
                              const TSlotSaveOptions &options);

// A capacity cell left with a new value: refused when it takes more than is free and the
// user may not go below zero. Lowering is never refused.
bool CapacityEntryRefused(double newValue, double storedValue, double freeCapacity, bool mayGoNegative);

// Whether the slot carries customer data that needs capacity (plate, name, phone or a memo).
bool SlotHasBooking(const QVariantMap &slot);

struct TCapacityColumn
{
    int id = 0;
    QString name;
    bool mandatory = false;
};

// The first booked slot whose capacity cells sum to zero: its index, and the names of the
// mandatory types left at zero joined by the word given; -1 when every booking has some.
int FirstSlotWithoutCapacity(const QList<QVariantMap> &slotRows, const QList<TCapacityColumn> &types,
                             const QString &orWord, QString &missingNames);

struct TSlotColours
{
    int defaultColour = 67, arrived = 31, ordered = 52, inWork = 52, invoiced = 31;
};

// The brand's colours with zero meaning unset; the default slot colour is the advanced
// colour only when the web-work colour is set.
TSlotColours SlotColoursOf(int advancedColour, int workWebColour, int orderedColour, int inWorkColour,
                           int invoicedColour);

struct TSlotPaint
{
    enum Kind { GridDefault, Style43, Colour } kind = GridDefault;
    int colour = 0; // a Windows colour value (blue in the high byte) for Colour
};

TSlotPaint SlotCellPaint(const QVariantMap &slot, const TSlotColours &colours, int systemType);

// The "mailto:" text that opens the default mail program with a body of the payer's name,
// the vehicle, and the payer's and owner's address lines under their captions. The
// separators are the literal "%0D%0A"; every text between them is percent-encoded, so a
// name with "&" or "#" neither cuts the body nor adds parameters.
QString PartnerMailUrl(const QString &payerName, const QString &vehicle, const QString &payerCaption,
                       const QStringList &payerLines, const QString &ownerCaption, const QStringList &ownerLines);

// A phone or e-mail text as the slot's rules check it: the first ";" removed, trimmed.
QString WithoutFirstSeparator(QString text);

// The colours a slot's colour box offers (Windows colour values, blue in the high byte),
// each with the text id and default name it shows; "no colour" is null and not listed.
struct TSlotColourChoice
{
    int colour = 0;
    int textId = 0;
    const char *name = nullptr;
};
const QList<TSlotColourChoice> &SlotColourChoices();

} // namespace qiro::frontoffice
