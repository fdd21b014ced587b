/*
 * Turns taps on an on-screen keyboard into edits of a text and its caret. SetKeys fills the fixed
 * slots from a layout, and RefreshCaptions copies the label and diacritic of the current mode into
 * caption and tag, which TapSlot reads. A change of mode or Caps Lock must therefore be followed
 * by RefreshCaptions, or a tap would insert the character of the earlier mode. The free functions
 * at the end share no state with the engine.
 */
#include "frontoffice/core/virtualkeyboard.h"

namespace qiro::frontoffice {

const QStringList &VirtualKeyboardSlotCodes()
{
    // Built on the first call and then shared, so a slot index means the same key for the whole
    // run. The four key rows give 13, 13, 11 and 10 codes; reordering them would move keys for
    // code that addresses slots by index.
    static const QStringList codes = [] {
        QStringList c;
        for (int i = 1; i <= 9; ++i)
            c << QStringLiteral("10%1").arg(i);
        c << QStringLiteral("100") << QStringLiteral("110") << QStringLiteral("111") << QStringLiteral("112");
        for (QChar l : QStringLiteral("QWERTYUIOP"))
            c << QStringLiteral("2_") + l;
        c << QStringLiteral("201") << QStringLiteral("202") << QStringLiteral("203");
        for (QChar l : QStringLiteral("ASDFGHJKL"))
            c << QStringLiteral("3_") + l;
        c << QStringLiteral("301") << QStringLiteral("302");
        for (QChar l : QStringLiteral("ZXCVBNM"))
            c << QStringLiteral("4_") + l;
        c << QStringLiteral("401") << QStringLiteral("402") << QStringLiteral("403");
        return c;
    }();
    return codes;
}

TVirtualKeyboardEngine::TVirtualKeyboardEngine()
{
    const QStringList &codes = VirtualKeyboardSlotCodes();
    m_slots.resize(codes.size());
    for (int i = 0; i < codes.size(); ++i)
        m_slots[i].keyCode = codes.at(i);
}

void TVirtualKeyboardEngine::SetKeys(const QList<QVariantMap> &rows)
{
    static const char *labels[3] = {"KEYBORD_LABEL", "KEYBORD_LABEL_SHIFT", "KEYBORD_LABEL_ALTGR"};
    static const char *diacritics[3] = {"DIACRITIC_ID", "DIACRITIC_ID_SHIFT", "DIACRITIC_ID_ALTGR"};
    for (TVkSlot &slot : m_slots) {
        slot.defined = false;
        for (int m = 0; m < 3; ++m) {
            slot.labels[m].clear();
            slot.diacritics[m] = 0;
        }
        // The first row with the slot's code wins because of the break; rows with an unknown code
        // match no slot.
        for (const QVariantMap &row : rows) {
            if (row.value(QStringLiteral("KEY_CODE")).toString() != slot.keyCode)
                continue;
            slot.defined = true;
            for (int m = 0; m < 3; ++m) {
                slot.labels[m] = row.value(QLatin1String(labels[m])).toString();
                slot.diacritics[m] = row.value(QLatin1String(diacritics[m])).toInt();
            }
            break;
        }
    }
    m_mode = TVkMode::Normal;
    m_capsLock = false;
    m_pending = -1;
    RefreshCaptions();
}

int TVirtualKeyboardEngine::SlotOf(const QString &keyCode) const
{
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots.at(i).keyCode == keyCode)
            return i;
    return -1;
}

const TVkDiacritic *TVirtualKeyboardEngine::PendingDiacritic() const
{
    // m_pending is an index, and SetDiacritics may replace the list with a shorter one while it is
    // set, hence the upper bound.
    return m_pending >= 0 && m_pending < m_diacritics.size() ? &m_diacritics.at(m_pending) : nullptr;
}

void TVirtualKeyboardEngine::RefreshCaptions()
{
    int mode = 0;
    // Caps Lock and Shift cancel out: both on give labels[0], either alone gives labels[1]. AltGr
    // gives labels[2] whatever Caps Lock is.
    if ((m_mode == TVkMode::Normal && !m_capsLock) || (m_mode == TVkMode::Shift && m_capsLock))
        mode = 0;
    else if (m_mode == TVkMode::AltGr)
        mode = 2;
    else
        mode = 1;
    for (TVkSlot &slot : m_slots) {
        slot.caption = slot.labels[mode];
        slot.tag = slot.diacritics[mode];
    }
}

void TVirtualKeyboardEngine::insert(const QString &s)
{
    // text and caret are public and can be set separately, so the caret is brought into range
    // first: caret 9 in a text of 4 characters inserts at 4.
    caret = qBound(0, caret, int(text.size()));
    text.insert(caret, s);
    caret += int(s.size());
}

void TVirtualKeyboardEngine::releaseOneShot()
{
    if (m_mode == TVkMode::Shift || m_mode == TVkMode::AltGr) {
        m_mode = TVkMode::Normal;
        RefreshCaptions();
    }
}

bool TVirtualKeyboardEngine::TapSpecial(int tag)
{
    // The mode keys return early, since releaseOneShot would undo them at once. m_pending is left
    // alone, so a dead key, then Shift, then a letter still converts the letter.
    switch (tag) {
    case vkShift:
        m_mode = m_mode == TVkMode::Shift ? TVkMode::Normal : TVkMode::Shift;
        RefreshCaptions();
        return false;
    case vkAltGr:
        m_mode = m_mode == TVkMode::AltGr ? TVkMode::Normal : TVkMode::AltGr;
        RefreshCaptions();
        return false;
    case vkCapsLock:
        m_mode = TVkMode::Normal;
        m_capsLock = !m_capsLock;
        RefreshCaptions();
        return false;
    case vkBackspace:
        caret = qBound(0, caret, int(text.size()));
        if (caret > 0) {
            text.remove(caret - 1, 1);
            --caret;
        }
        break;
    case vkEnter:
        if (enterCloses)
            return true;
        // A line break of the text box is one character here.
        insert(QStringLiteral("\n"));
        break;
    case vkSpace:
        insert(QStringLiteral(" "));
        break;
    default:
        return false;
    }
    releaseOneShot();
    return false;
}

void TVirtualKeyboardEngine::TapSlot(int index)
{
    if (index < 0 || index >= m_slots.size())
        return;
    const TVkSlot &slot = m_slots.at(index);
    if (slot.tag > 0) {
        m_pending = -1;
        // An id without an entry leaves no dead key pending; among equal ids the last is kept.
        for (int i = 0; i < m_diacritics.size(); ++i)
            if (m_diacritics.at(i).id == slot.tag)
                m_pending = i;
    } else if (!slot.caption.isEmpty()) {
        QChar ch = slot.caption.at(0);
        if (const TVkDiacritic *d = PendingDiacritic()) {
            // The two strings pair by position: with "ae" and "áé", "e" is found at 1 and becomes
            // "é". An unlisted character goes in unchanged, and the dead key is used up either
            // way.
            const int at = int(d->convertFrom.indexOf(ch));
            if (at >= 0 && at < d->convertTo.size())
                ch = d->convertTo.at(at);
        }
        insert(QString(ch));
        m_pending = -1;
    }
    releaseOneShot();
}

QString NumpadDigit(const QString &shown, QChar digit)
{
    return (shown == QLatin1String("0") ? QString() : shown) + digit;
}

QString NumpadDecimal(const QString &shown, QChar separator)
{
    return shown.contains(separator) ? shown : shown + separator;
}

QString NumpadDelete(const QString &shown)
{
    // "12" becomes "1"; "7" and an empty text become "0", which NumpadDigit then replaces.
    return shown.size() <= 1 ? QStringLiteral("0") : shown.left(shown.size() - 1);
}

QDate DateInYear(const QDate &date, int year)
{
    if (!date.isValid())
        return date;
    const QDate moved(year, date.month(), date.day());
    return moved.isValid() ? moved : QDate(year, date.month(), 28);
}

} // namespace qiro::frontoffice
