#pragma once
// The on-screen text keyboard (`Tvirtual_keyboard_form_frm`): the layouts of the server
// in a chooser, 47 layout keys and the special keys, a text box above them. A caller
// hands it a caption and a text and gets the edited text back after Done; in key-edit
// mode (from the main menu) a tap on a layout key opens the key editor instead.
// The numeric pad and the date picker share the touch frame.

#include "frontoffice/core/virtualkeyboard.h"
#include "frontoffice/touch/touchdialog.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class Tvirtual_keyboard_form_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_form_frm(QWidget *owner = nullptr);

    QPlainTextEdit *e_string = nullptr;
    QComboBox *cb_keyboard = nullptr;
    TZButton *btn_testMode = nullptr;
    QLabel *l_fontSize = nullptr;
    QSpinBox *spneFontSize = nullptr;
    // The layout keys in slot order.
    QList<TZButton *> keyButtons;
    TZButton *btn_shift_l = nullptr, *btn_shift_r = nullptr;
    TZButton *btn_altgr_l = nullptr, *btn_altgr_r = nullptr;
    TZButton *btn_caps = nullptr, *btn_backspace = nullptr, *btn_enter = nullptr, *btn_space = nullptr,
             *btn_tab = nullptr;

    qiro::frontoffice::TVirtualKeyboardEngine engine;
    QList<QVariantMap> memKeyBoard;
    bool keyEditMode = false;

    // The text keyboard: false at once while the on-screen keyboard is off; true after
    // Done (or Enter while Enter closes) with the text box's text in text.
    bool EditText(const QString &caption, QString &text, bool enterCloses);

    void LoadKeyboards();
    void cb_keyboardKeyValueChanged();
    void ApplyKeyboard();
    void RefreshKeyCaptions();
    // A tap on a key button (its tag: a special key, or the slot's diacritic id).
    void btn_Click(TZButton *button);
    void btn_testModeClick();
    void spneFontSizePropertiesChange();
    void SetKeyEditMode(bool on);
    void SetEnterCloses(bool on);
    int CurrentKeyboardId() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncFromBox();
    void syncToBox();
};

// The numeric pad: false at once while the on-screen keyboard is off; true after Done
// with the shown number in value.
class Tvirtual_keyboard_numpad_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_numpad_frm(QWidget *owner = nullptr);

    QLineEdit *e_number = nullptr;
    QList<TZButton *> digitButtons; // 0 to 9
    TZButton *btn_decimal = nullptr;
    TZButton *btn_delete = nullptr;
    TZButton *btn_clear = nullptr;

    bool EditNumber(const QString &caption, double &value, bool allowDecimal);
    double ShownNumber() const;
};

// The date picker: true after Done (the chosen date) or Delete (a null date); false when
// closed by the close picture.
class Tvirtual_keyboard_date_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tvirtual_keyboard_date_frm(QWidget *owner = nullptr);

    QCalendarWidget *calendar = nullptr;
    QSpinBox *e_year = nullptr;
    TZButton *btn_year_down = nullptr, *btn_year_up = nullptr;
    TZButton *btn_delete = nullptr;

    bool EditDate(const QString &caption, QDate &date);

private:
    bool m_deleted = false;
};

// The keys of a layout in key-edit mode, from the main menu.
void ShowVirtualKeyboardKeys();
