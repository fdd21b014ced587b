#pragma once
// The key editor of an on-screen keyboard layout (`Tvirtual_keyboard_key_insupd_frm`,
// "Billentyű adatai"): what one key position types in normal, Shift and AltGr mode, or
// which dead key it starts. A write the server refuses keeps the dialog open with what
// was typed.

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class TZButton;

class Tvirtual_keyboard_key_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_key_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_KEY_CODE = nullptr;
    QLineEdit *e_KEYBORD_LABEL = nullptr, *e_KEYBORD_LABEL_SHIFT = nullptr, *e_KEYBORD_LABEL_ALTGR = nullptr;
    QComboBox *cb_DIACRITIC_ID = nullptr, *cb_DIACRITIC_ID_SHIFT = nullptr, *cb_DIACRITIC_ID_ALTGR = nullptr;
    TZButton *btn_ok = nullptr;
    TZButton *btn_cancel = nullptr;

    int keyboardId = 0;
    bool written = false;

    // One getDiacritics call fills the three choosers; 0 is the empty choice.
    void LoadDiacritics();
    void SetDiacritic(QComboBox *box, int id);
    void btn_okClick();
};

// True when the key was written.
bool EditVirtualKeyboardKey(int keyboardId, const QString &keyCode, const QString &label, const QString &labelShift,
                            const QString &labelAltGr, int diacriticId, int diacriticIdShift, int diacriticIdAltGr);
