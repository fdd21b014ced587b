#pragma once
// The caption link of an item of a grid or list (a column, band, card row, pivot
// field or field group): on every change the translation, or the default caption
// while the link is not active, goes to the item's caption with its ampersands
// removed (the first one, or every one).

#include "base/languagelink.h"

#include <functional>

class TZItemCaption : public TZCaption
{
    Q_OBJECT
public:
    enum TAmpersands { amFirst, amAll };
    // Who may open the translation editor on the item: as the link's rule says, only
    // with Ctrl held, or nobody.
    enum TEditRule { erLink, erCtrl, erNever };
    TZItemCaption(std::function<void(const QString &)> setCaption, TAmpersands ampersands, TEditRule editRule);
    void Changed() override;
    bool CanEdit() const override;

private:
    std::function<void(const QString &)> m_setCaption;
    TAmpersands m_ampersands;
    TEditRule m_editRule;
};
