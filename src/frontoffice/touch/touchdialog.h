#pragma once
// The frame every touch window shares: a header band with the caption label and the
// close picture (which cancels), a data panel, a bottom band with "Done" (which
// confirms); the reception's colours; a dialog border (or a sizeable one) while the
// touch setting asks for window frames, none otherwise. Buttons that stay down while
// active are checkable buttons.

#include "controls/zform.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TZButton;

class TTouchDialog : public TZForm
{
    Q_OBJECT
public:
    explicit TTouchDialog(QWidget *owner, const QString &objectName);

    QWidget *p_header = nullptr;
    QLabel *l_r_header = nullptr;
    // The close picture: a flat 48 x 48 button.
    QPushButton *img_close = nullptr;
    QWidget *p_data = nullptr;
    QWidget *p_bottom = nullptr;
    QHBoxLayout *bottomLayout = nullptr;
    TZButton *b_done = nullptr;

    // Set on "Done" (cleared whenever the window is shown).
    bool done = false;

    // The border for the current touch setting: framed windows get a dialog border
    // (sizeable for the grid dialogs), others none.
    void ApplyFrame(bool sizeable = false);
    // The reception's key look on a button: white on the frame colour while down.
    static void StyleTouchButton(QPushButton *button, int pixelSize, bool bold = true);

    void b_doneClick();
    void img_closeClick();
};

// Whether touch windows show a frame: the checklist module's setting, else framed.
bool TouchWindowsFramed();
