#pragma once
// The colour of one tray item panel of the posting window: red while the item is not
// fully posted, light red while its partner-account side differs from the one the sending
// module expects, light blue for the selected panel, the button face otherwise.

#include <QRgb>
#include <QString>

struct TTrayPanelState
{
    // The list's kind letter (S, L, P, B, E, V).
    QChar kind;
    int postingCount = 0;
    double itemAmount = 0, postedSum = 0;
    // The found and the wanted partner-account sides (two letters, "NO" no side found).
    QString foundSide, wantedSide;
    bool bookable = true;
    bool selected = false;
    // The accounting flags that mirror the wanted side and that check it on every kind.
    bool mirrorWanted = false, checkSideAlways = false;
};

enum class TTrayPanelColour
{
    Red,
    LightRed,
    Selected,
    Violet,
    Face
};

TTrayPanelColour TrayPanelColour(const TTrayPanelState &state);
// The RGB value of a colour other than the face.
QRgb TrayPanelRgb(TTrayPanelColour colour);
