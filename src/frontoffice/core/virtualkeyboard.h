#pragma once
// What the on-screen keyboards do with a tap, apart from their windows: the 47 key
// positions of a layout and the labels and dead keys each has in normal, Shift and AltGr
// mode; Shift and AltGr acting for one key, Caps Lock until tapped again; a dead key's
// conversion of the next character; the text and caret the taps edit. The numeric pad's
// text rules and the date picker's change of year are here too.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace qiro::frontoffice {

// The tags of the special keys; a layout key's tag is its diacritic id (0: a character).
enum TVkSpecialKey : int {
    vkShift = -1,
    vkAltGr = -2,
    vkCapsLock = -3,
    vkBackspace = -4,
    vkEnter = -5,
    vkSpace = -6,
    vkTab = -7,
};

enum class TVkMode
{
    Normal = 1,
    Shift = 2,
    AltGr = 3
};

// The key codes of the 47 layout keys in the order the keys are bound (the slot order).
const QStringList &VirtualKeyboardSlotCodes();

struct TVkDiacritic
{
    int id = 0;
    QString description;
    QString convertFrom;
    QString convertTo;
};

struct TVkSlot
{
    QString keyCode;
    // Normal, Shift, AltGr.
    QString labels[3];
    int diacritics[3] = {0, 0, 0};
    bool defined = false;
    // Of the current mode.
    QString caption;
    int tag = 0;
};

class TVirtualKeyboardEngine
{
public:
    TVirtualKeyboardEngine();

    // The keys of a layout: rows with KEY_CODE, the three labels and the three diacritic
    // ids; a position without a row is undefined. Mode normal, Caps Lock off, no dead key.
    void SetKeys(const QList<QVariantMap> &rows);
    void SetDiacritics(const QList<TVkDiacritic> &diacritics) { m_diacritics = diacritics; }
    const QList<TVkDiacritic> &Diacritics() const { return m_diacritics; }

    const TVkSlot &Slot(int index) const { return m_slots.at(index); }
    int SlotCount() const { return int(m_slots.size()); }
    int SlotOf(const QString &keyCode) const;

    TVkMode Mode() const { return m_mode; }
    bool CapsLock() const { return m_capsLock; }
    // The dead key waiting for its character (null when none).
    const TVkDiacritic *PendingDiacritic() const;

    // The text being edited and the caret (the position characters are inserted at).
    QString text;
    int caret = 0;
    bool enterCloses = false;

    // A tap on a special key; true when it finishes the input (Enter while Enter closes).
    bool TapSpecial(int tag);
    // A tap on a layout key.
    void TapSlot(int index);
    // Captions and tags of the keys for the current mode and Caps Lock.
    void RefreshCaptions();

private:
    void insert(const QString &s);
    void releaseOneShot();

    QVector<TVkSlot> m_slots;
    QList<TVkDiacritic> m_diacritics;
    TVkMode m_mode = TVkMode::Normal;
    bool m_capsLock = false;
    int m_pending = -1;
};

// The numeric pad's text after a key: a digit replaces a lone "0"; the separator is
// added once; delete takes the last character ("0" when one is left); clear gives "0".
QString NumpadDigit(const QString &shown, QChar digit);
QString NumpadDecimal(const QString &shown, QChar separator);
QString NumpadDelete(const QString &shown);

// The date moved into another year with its month and day; 29 February in a year
// without it becomes 28 February.
QDate DateInYear(const QDate &date, int year);

} // namespace qiro::frontoffice
