/*
 * Passes each caption change on to a grid or list item through a callback, and narrows who may
 * edit the caption.
 */
#include "controls/zitemcaption.h"

#include "controls/zgridstyles.h"

#include <QGuiApplication>

TZItemCaption::TZItemCaption(std::function<void(const QString &)> setCaption, TAmpersands ampersands,
                             TEditRule editRule)
    : m_setCaption(std::move(setCaption)), m_ampersands(ampersands), m_editRule(editRule)
{
}

void TZItemCaption::Changed()
{
    TZCaption::Changed();
    if (!m_setCaption)
        return;
    QString text = IsActive() ? GetText() : DefCaption();
    // With amAll doubled ampersands go as well: "A&&B" becomes "AB".
    m_setCaption(m_ampersands == amFirst ? RemoveFirstAmpersand(text) : text.remove(QLatin1Char('&')));
}

bool TZItemCaption::CanEdit() const
{
    switch (m_editRule) {
    case erCtrl:
        // Reads the Ctrl state Qt holds at the moment of the call.
        return TZCaption::CanEdit() && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    case erNever:
        return false;
    default:
        return TZCaption::CanEdit();
    }
}
