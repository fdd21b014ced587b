/*
 * Implements three touch input windows: a text keyboard, a numeric pad and a date picker. On the
 * text keyboard a tap copies text and caret from the box into the engine, lets the engine apply
 * the key, copies the result back and redraws the keys from the engine's mode. LoadKeyboards has
 * to fetch the layouts first, as EditText doesn't load them itself. The Edit methods share one
 * pattern: reset done, fill the controls, run the window, and write the caller's variable only
 * when done is set.
 */
#include "frontoffice/touch/virtualkeyboardform.h"
#include "base/numbertext.h"
#include "base/formatsettings.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/touch/virtualkeyboardkey.h"
#include "language/langdata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

using qiro::frontoffice::TVkDiacritic;
using qiro::frontoffice::TVkMode;
using qiro::frontoffice::VirtualKeyboardSlotCodes;

namespace {

// Properties each key carries: slot is the engine index of a character key and -1 on the others;
// for those, tag tells btn_Click which special key was tapped.
const char *const kTag = "tag";
const char *const kSlot = "slot";

int vkActiveLanguage()
{
    return qiro::masterdata::RegisterLanguageId();
}

// Makes a key that takes no focus, so a tap leaves focus and caret in the text box, and that never
// becomes the default button, so Enter can't press it by accident. It starts as a non-character
// key; the constructor sets the slot on character keys afterwards.
TZButton *vkKey(QWidget *parent, const QString &name, int width, int tag, const QString &caption = QString())
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(width, 50);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty(kTag, tag);
    b->setProperty(kSlot, -1);
    TTouchDialog::StyleTouchButton(b, 27);
    return b;
}

} // namespace

// --- Text keyboard.

Tvirtual_keyboard_form_frm::Tvirtual_keyboard_form_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("virtual_keyboard_form_frm"))
{
    setWindowTitle(GetLangText(2002915, QStringLiteral("Billentyűk")));
    auto *data = new QVBoxLayout(p_data);
    data->setContentsMargins(0, 0, 0, 0);
    data->setSpacing(4);
    e_string = new QPlainTextEdit(p_data);
    e_string->setObjectName(QStringLiteral("e_string"));
    e_string->setFixedHeight(145);
    e_string->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e_string->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont boxFont = e_string->font();
    boxFont.setPixelSize(16);
    e_string->setFont(boxFont);
    e_string->setStyleSheet(QStringLiteral("color: rgb(99, 100, 102);"));
    // The box would handle Enter before the dialog sees it, so the filter has to sit on the box
    // itself.
    e_string->installEventFilter(this);
    data->addWidget(e_string);

    const QStringList &codes = VirtualKeyboardSlotCodes();
    // Buttons are made in the order of the slot codes, so a button's index in keyButtons equals
    // its engine slot. RefreshKeyCaptions relies on this; captions stay empty until a layout is
    // applied.
    for (int i = 0; i < codes.size(); ++i) {
        TZButton *b = vkKey(p_data, QStringLiteral("btn_") + codes.at(i), 52, 0, QString());
        b->setProperty(kSlot, i);
        keyButtons << b;
    }
    // Finds a button by its slot code. Every code used in the rows below must be in the code list:
    // for an unknown one indexOf gives -1, which at() doesn't accept.
    const auto slotButton = [&codes, this](const QString &code) { return keyButtons.at(codes.indexOf(code)); };
    btn_backspace = vkKey(p_data, QStringLiteral("btn_backspace"), 124, qiro::frontoffice::vkBackspace,
                          QStringLiteral("⌫"));
    btn_tab = vkKey(p_data, QStringLiteral("btn_tab"), 52, qiro::frontoffice::vkTab, QStringLiteral("Tab"));
    btn_tab->hide();
    btn_caps = vkKey(p_data, QStringLiteral("btn_caps"), 105, qiro::frontoffice::vkCapsLock, QStringLiteral("Caps"));
    btn_enter = vkKey(p_data, QStringLiteral("btn_enter"), 125, qiro::frontoffice::vkEnter, QStringLiteral("Enter"));
    btn_shift_l = vkKey(p_data, QStringLiteral("btn_shift_l"), 140, qiro::frontoffice::vkShift, QStringLiteral("Shift"));
    btn_shift_r = vkKey(p_data, QStringLiteral("btn_shift_r"), 145, qiro::frontoffice::vkShift, QStringLiteral("Shift"));
    btn_altgr_l = vkKey(p_data, QStringLiteral("btn_altgr_l"), 140, qiro::frontoffice::vkAltGr, QStringLiteral("AltGr"));
    btn_altgr_r = vkKey(p_data, QStringLiteral("btn_altgr_r"), 145, qiro::frontoffice::vkAltGr, QStringLiteral("AltGr"));
    btn_space = vkKey(p_data, QStringLiteral("btn_space"), 539, qiro::frontoffice::vkSpace, QString());
    // A click toggles these keys by itself, but RefreshKeyCaptions then sets them from the engine,
    // which alone decides what stays down.
    for (TZButton *b : {btn_caps, btn_shift_l, btn_shift_r, btn_altgr_l, btn_altgr_r})
        b->setCheckable(true);

    // The keys have fixed widths, so the closing stretch takes the spare room and keeps each row
    // to the left.
    const auto row = [&](const QList<TZButton *> &buttons) {
        auto *line = new QHBoxLayout;
        line->setSpacing(2);
        for (TZButton *b : buttons)
            line->addWidget(b);
        line->addStretch(1);
        data->addLayout(line);
    };
    QList<TZButton *> r1{slotButton(QStringLiteral("110"))};
    // Builds the codes 101 to 109; with 110 in front and 100, 111 and 112 behind, the row has
    // thirteen character keys before backspace.
    for (int i = 1; i <= 9; ++i)
        r1 << slotButton(QStringLiteral("10%1").arg(i));
    r1 << slotButton(QStringLiteral("100")) << slotButton(QStringLiteral("111")) << slotButton(QStringLiteral("112"))
       << btn_backspace;
    row(r1);
    QList<TZButton *> r2{btn_tab};
    for (QChar l : QStringLiteral("QWERTYUIOP"))
        r2 << slotButton(QStringLiteral("2_") + l);
    r2 << slotButton(QStringLiteral("201")) << slotButton(QStringLiteral("202")) << slotButton(QStringLiteral("203"));
    row(r2);
    QList<TZButton *> r3{btn_caps};
    for (QChar l : QStringLiteral("ASDFGHJKL"))
        r3 << slotButton(QStringLiteral("3_") + l);
    r3 << slotButton(QStringLiteral("301")) << slotButton(QStringLiteral("302")) << btn_enter;
    row(r3);
    QList<TZButton *> r4{btn_shift_l};
    for (QChar l : QStringLiteral("ZXCVBNM"))
        r4 << slotButton(QStringLiteral("4_") + l);
    r4 << slotButton(QStringLiteral("401")) << slotButton(QStringLiteral("402")) << slotButton(QStringLiteral("403"))
       << btn_shift_r;
    row(r4);
    row({btn_altgr_l, btn_space, btn_altgr_r});

    // A copy, so that adding the special keys doesn't lengthen keyButtons and break its match with
    // the engine slots.
    QList<TZButton *> keys = keyButtons;
    keys << btn_backspace << btn_tab << btn_caps << btn_enter << btn_shift_l << btn_shift_r << btn_altgr_l
         << btn_altgr_r << btn_space;
    for (TZButton *b : keys)
        connect(b, &QPushButton::clicked, this, [this, b] { btn_Click(b); });

    auto *label = new QLabel(GetLangText(1526002, QStringLiteral("Billentyűzet")), p_bottom);
    cb_keyboard = new QComboBox(p_bottom);
    cb_keyboard->setObjectName(QStringLiteral("cb_keyboard"));
    cb_keyboard->setMinimumWidth(220);
    btn_testMode = new TZButton(GetLangText(9664024, QStringLiteral("Teszt mód")), p_bottom);
    btn_testMode->setObjectName(QStringLiteral("btn_testMode"));
    btn_testMode->setCheckable(true);
    btn_testMode->setAutoDefault(false);
    btn_testMode->hide();
    l_fontSize = new QLabel(GetLangText(9664023, QStringLiteral("Betűméret")), p_bottom);
    spneFontSize = new QSpinBox(p_bottom);
    spneFontSize->setObjectName(QStringLiteral("spneFontSize"));
    spneFontSize->setRange(6, 72);
    // Starts from the pixel size vkKey gave the space key, 27. The change signal is connected
    // further down, so this sets no fonts.
    spneFontSize->setValue(btn_space->font().pixelSize());
    l_fontSize->hide();
    spneFontSize->hide();
    bottomLayout->insertWidget(0, label);
    bottomLayout->insertWidget(1, cb_keyboard);
    bottomLayout->insertWidget(2, btn_testMode);
    bottomLayout->insertWidget(3, l_fontSize);
    bottomLayout->insertWidget(4, spneFontSize);
    b_done->setAutoDefault(false);
    connect(cb_keyboard, &QComboBox::currentIndexChanged, this, [this] { cb_keyboardKeyValueChanged(); });
    connect(btn_testMode, &QPushButton::clicked, this, [this] { btn_testModeClick(); });
    connect(spneFontSize, &QSpinBox::valueChanged, this, [this] { spneFontSizePropertiesChange(); });
    resize(849, 545 + 120);
}

// Gives 0 when nothing is selected or the list is empty, which the callers treat as no keyboard.
int Tvirtual_keyboard_form_frm::CurrentKeyboardId() const
{
    return cb_keyboard->currentData().toInt();
}

void Tvirtual_keyboard_form_frm::LoadKeyboards()
{
    const QVariant doc = qiro::masterdata::RegisterCall(QStringLiteral("VirtualKeyboardInterface.getKeyboardsInitValues"), {1});
    memKeyBoard = qiro::frontoffice::ChecklistResultRows(qiro::frontoffice::ChecklistReplyMember(doc, "keyboards"));
    QList<TVkDiacritic> diacritics;
    for (const QVariantMap &row : qiro::frontoffice::ChecklistResultRows(qiro::frontoffice::ChecklistReplyMember(doc, "diacritics")))
        diacritics << TVkDiacritic{row.value(QStringLiteral("ID")).toInt(), row.value(QStringLiteral("DESCRIPTION")).toString(),
                                   row.value(QStringLiteral("CONVERT_FROM")).toString(),
                                   row.value(QStringLiteral("CONVERT_TO")).toString()};
    engine.SetDiacritics(diacritics);
    // The first keyboard is the fallback and the first one in the active language wins. With ID 3
    // for language 1 and ID 5 for language 2, active language 2 picks 5 and active language 9
    // picks 3; an empty list gives 0.
    int current = memKeyBoard.isEmpty() ? 0 : memKeyBoard.first().value(QStringLiteral("ID")).toInt();
    for (const QVariantMap &row : memKeyBoard)
        if (row.value(QStringLiteral("LANG_ID")).toInt() == vkActiveLanguage()) {
            current = row.value(QStringLiteral("ID")).toInt();
            break;
        }
    {
        // Filling the box would fire its change signal and fetch keys for a passing selection. The
        // signals are blocked and the handler is called once below, when the final choice stands.
        const QSignalBlocker block(cb_keyboard);
        cb_keyboard->clear();
        for (const QVariantMap &row : memKeyBoard)
            cb_keyboard->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
        cb_keyboard->setCurrentIndex(cb_keyboard->findData(current));
    }
    cb_keyboardKeyValueChanged();
}

void Tvirtual_keyboard_form_frm::cb_keyboardKeyValueChanged()
{
    // With no valid selection the first keyboard is taken. The blocker keeps this handler from
    // calling itself through the change signal.
    if (CurrentKeyboardId() == 0 && !memKeyBoard.isEmpty()) {
        const QSignalBlocker block(cb_keyboard);
        cb_keyboard->setCurrentIndex(cb_keyboard->findData(memKeyBoard.first().value(QStringLiteral("ID")).toInt()));
    }
    ApplyKeyboard();
}

void Tvirtual_keyboard_form_frm::ApplyKeyboard()
{
    const int id = CurrentKeyboardId();
    // Without a keyboard nothing is fetched and the engine keeps the keys it has.
    if (id <= 0)
        return;
    // The keys are fetched anew on each call, which is how a key changed in the edit mode gets its
    // new captions.
    engine.SetKeys(qiro::frontoffice::ChecklistResultRows(qiro::masterdata::RegisterCall(QStringLiteral("VirtualKeyboardInterface.getKeys"), {id})));
    RefreshKeyCaptions();
}

// Brings all keys in line with the engine: caption, tag and visibility of the character keys, then
// the down state of Shift, AltGr and Caps. It has to follow anything that changes the layout, the
// mode or keyEditMode.
void Tvirtual_keyboard_form_frm::RefreshKeyCaptions()
{
    for (int i = 0; i < keyButtons.size(); ++i) {
        const qiro::frontoffice::TVkSlot &slot = engine.Slot(i);
        TZButton *b = keyButtons.at(i);
        // A copy, because replace changes the string in place and the slot's caption must stay as
        // it is. Qt reads a single & in a button text as a shortcut mark, so it is doubled to show
        // as a character.
        QString caption = slot.caption;
        b->setText(caption.replace(u'&', QStringLiteral("&&")));
        b->setProperty(kTag, slot.tag);
        // Undefined slots are hidden while typing but shown in the edit mode, where a tap on one
        // opens its editor.
        b->setVisible(slot.defined || keyEditMode);
    }
    // setChecked emits toggled, which switches the style sheet, but not clicked, so btn_Click
    // isn't run again from here.
    for (TZButton *b : {btn_shift_l, btn_shift_r})
        b->setChecked(engine.Mode() == TVkMode::Shift);
    for (TZButton *b : {btn_altgr_l, btn_altgr_r})
        b->setChecked(engine.Mode() == TVkMode::AltGr);
    btn_caps->setChecked(engine.CapsLock());
}

void Tvirtual_keyboard_form_frm::syncFromBox()
{
    engine.text = e_string->toPlainText();
    // With text selected, the engine gets the start of the selection as its caret.
    engine.caret = e_string->textCursor().selectionStart();
}

void Tvirtual_keyboard_form_frm::syncToBox()
{
    // setPlainText resets the cursor and the undo history, so it is skipped when a tap such as
    // Shift left the text alone.
    if (e_string->toPlainText() != engine.text)
        e_string->setPlainText(engine.text);
    QTextCursor cursor = e_string->textCursor();
    // The caret is held within the text: 7 in a text of 5 characters becomes 5.
    cursor.setPosition(qBound(0, engine.caret, int(engine.text.size())));
    e_string->setTextCursor(cursor);
}

void Tvirtual_keyboard_form_frm::btn_Click(TZButton *button)
{
    const int tag = button->property(kTag).toInt();
    const int slot = button->property(kSlot).toInt();
    // In the edit mode a character key opens its editor instead of typing. Special keys go on to
    // the engine as usual, so Shift and AltGr can still switch the captions shown.
    if (keyEditMode && slot >= 0) {
        const qiro::frontoffice::TVkSlot &key = engine.Slot(slot);
        // The key reference points into the engine and ApplyKeyboard replaces the keys, so it
        // mustn't be used after that call.
        if (EditVirtualKeyboardKey(CurrentKeyboardId(), key.keyCode, key.labels[0], key.labels[1], key.labels[2],
                                   key.diacritics[0], key.diacritics[1], key.diacritics[2]))
            ApplyKeyboard();
        return;
    }
    // The user may have typed or moved the caret in the box since the last tap, so the engine is
    // brought up to date before each key.
    syncFromBox();
    bool finished = false;
    if (slot >= 0)
        engine.TapSlot(slot);
    else
        finished = engine.TapSpecial(tag);
    // The text goes back to the box before the window can close, because EditText reads its result
    // from the box. The captions follow, since the tap may have changed the mode.
    syncToBox();
    RefreshKeyCaptions();
    if (finished)
        b_doneClick();
}

void Tvirtual_keyboard_form_frm::btn_testModeClick()
{
    SetKeyEditMode(!keyEditMode);
}

void Tvirtual_keyboard_form_frm::SetKeyEditMode(bool on)
{
    keyEditMode = on;
    // The test mode button is the reverse of the edit mode: down means that the keys type. This
    // also corrects the toggle that the click itself made.
    btn_testMode->setChecked(!on);
    RefreshKeyCaptions();
}

void Tvirtual_keyboard_form_frm::SetEnterCloses(bool on)
{
    // While Enter closes, its key shows the confirm glyph.
    engine.enterCloses = on;
    btn_enter->setIcon(on ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    btn_enter->setIconSize(on ? QSize(34, 38) : QSize(0, 0));
}

void Tvirtual_keyboard_form_frm::spneFontSizePropertiesChange()
{
    // Acts only while the size box is on screen, which is the case in the window
    // ShowVirtualKeyboardKeys opens.
    if (!spneFontSize->isVisible())
        return;
    // The search goes through all levels, so Done and the test mode button change size too. The
    // touch style sheet sets no font, so the new one takes effect.
    for (TZButton *b : findChildren<TZButton *>()) {
        QFont font = b->font();
        font.setPixelSize(spneFontSize->value());
        b->setFont(font);
    }
}

bool Tvirtual_keyboard_form_frm::eventFilter(QObject *watched, QEvent *event)
{
    // While Enter closes, the text box takes no line break: the key finishes the input.
    if (watched == e_string && event->type() == QEvent::KeyPress && engine.enterCloses) {
        // Both Enter keys count, the main one and the one on the number block. Returning true
        // keeps the event from the box, so no line break gets into the text.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            b_doneClick();
            return true;
        }
    }
    return TTouchDialog::eventFilter(watched, event);
}

void Tvirtual_keyboard_form_frm::keyPressEvent(QKeyEvent *event)
{
    // Reached when the focused widget didn't use the key. Enter stops here even if it doesn't
    // close the window; passed on, QDialog would click its default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (engine.enterCloses)
            b_doneClick();
        return;
    }
    TTouchDialog::keyPressEvent(event);
}

// Returns false with the text untouched when the setting turns the virtual keyboard off or the
// window ends without Done. If there is no checklist module, the keyboard is used.
bool Tvirtual_keyboard_form_frm::EditText(const QString &caption, QString &text, bool enterCloses)
{
    if (const Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance(); dm && !dm->UseVirtualKeyboard)
        return false;
    done = false;
    e_string->setPlainText(text);
    // The caret goes to the end because the first tap takes it from the box: after "abc" it is 3
    // and typing continues the text.
    e_string->moveCursor(QTextCursor::End);
    l_r_header->setText(caption);
    SetEnterCloses(enterCloses);
    ApplyFrame();
    exec();
    if (!done)
        return false;
    text = e_string->toPlainText();
    return true;
}

// Opens the keyboard for editing its keys. Changes are made through btn_Click as keys are tapped,
// so neither done nor the text is read at the end.
void ShowVirtualKeyboardKeys()
{
    Tvirtual_keyboard_form_frm window(QApplication::activeWindow());
    // Set before the keyboards are loaded, so that the captions drawn by the load already include
    // the undefined slots.
    window.SetKeyEditMode(true);
    window.btn_testMode->show();
    window.l_fontSize->show();
    window.spneFontSize->show();
    window.e_string->clear();
    window.l_r_header->clear();
    window.SetEnterCloses(false);
    window.LoadKeyboards();
    window.done = false;
    window.ApplyFrame();
    window.exec();
}

// --- Numeric pad.

Tvirtual_keyboard_numpad_frm::Tvirtual_keyboard_numpad_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("virtual_keyboard_numpad_frm"))
{
    auto *grid = new QGridLayout(p_data);
    grid->setSpacing(4);
    e_number = new QLineEdit(p_data);
    e_number->setObjectName(QStringLiteral("e_number"));
    // Read-only, so the number changes only through the pad's keys and their text helpers.
    e_number->setReadOnly(true);
    e_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    e_number->setFont(font);
    grid->addWidget(e_number, 0, 0, 1, 3);
    for (int d = 0; d <= 9; ++d) {
        TZButton *b = vkKey(p_data, QStringLiteral("btn_%1").arg(d), 70, 0, QString::number(d));
        b->setFixedSize(70, 55);
        // Appended from 0 to 9, so the index in digitButtons is the digit itself; the layout below
        // depends on it.
        digitButtons << b;
        connect(b, &QPushButton::clicked, this, [this, d] {
            e_number->setText(qiro::frontoffice::NumpadDigit(e_number->text(), QChar(u'0' + d)));
        });
    }
    btn_decimal = vkKey(p_data, QStringLiteral("btn_decimal"), 70, 0, QStringLiteral("."));
    btn_delete = vkKey(p_data, QStringLiteral("btn_delete"), 70, 0, GetLangText(1000141, QStringLiteral("Töröl")));
    btn_clear = vkKey(p_data, QStringLiteral("btn_clear"), 70, 0, GetLangText(1526004, QStringLiteral("Nulláz")));
    for (TZButton *b : {btn_decimal, btn_delete, btn_clear})
        b->setFixedSize(70, 55);
    // Digits in reading order with 7 8 9 on top, below the number in row 0. For i = 3 the digit 4
    // goes to row 1 + 3 / 3 = 2, column 3 % 3 = 0.
    const int order[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    for (int i = 0; i < 9; ++i)
        grid->addWidget(digitButtons.at(order[i]), 1 + i / 3, i % 3);
    grid->addWidget(digitButtons.at(0), 4, 0);
    grid->addWidget(btn_decimal, 4, 1);
    grid->addWidget(btn_delete, 4, 2);
    grid->addWidget(btn_clear, 5, 0, 1, 3);
    // Three keys of 70 and two gaps of 4 make 218, the full width of the key block.
    btn_clear->setFixedWidth(218);
    connect(btn_decimal, &QPushButton::clicked, this, [this] {
        // The key always shows a point, but the character handed on is the separator of the
        // current format settings, the one EditNumber looks for too.
        e_number->setText(qiro::frontoffice::NumpadDecimal(e_number->text(), TFormatSettings::Current().DecimalSeparator));
    });
    connect(btn_delete, &QPushButton::clicked, this,
            [this] { e_number->setText(qiro::frontoffice::NumpadDelete(e_number->text())); });
    connect(btn_clear, &QPushButton::clicked, this, [this] { e_number->setText(QStringLiteral("0")); });
    b_done->setAutoDefault(false);
    resize(269, 435);
}

double Tvirtual_keyboard_numpad_frm::ShownNumber() const
{
    bool ok = false;
    const double value = qiro::ReadNumberText(e_number->text(), &ok);
    // Text that can't be read as a number counts as 0.
    return ok ? value : 0;
}

bool Tvirtual_keyboard_numpad_frm::EditNumber(const QString &caption, double &value, bool allowDecimal)
{
    if (const Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance(); dm && !dm->UseVirtualKeyboard)
        return false;
    done = false;
    // The value with at most two decimals, without grouping, so that the pad's keys edit
    // what is read back.
    QString shown = qiro::FixedNumberText(value, 2);
    // Trailing zeros go only when a separator is present, or 100 would shrink to 1. With a point,
    // 12.50 becomes 12.5, and 3.00 becomes 3. and then 3.
    const QChar point = TFormatSettings::Current().DecimalSeparator;
    if (shown.contains(point)) {
        while (shown.endsWith(u'0'))
            shown.chop(1);
        if (shown.endsWith(point))
            shown.chop(1);
    }
    e_number->setText(shown);
    btn_decimal->setVisible(allowDecimal);
    l_r_header->setText(caption);
    ApplyFrame();
    exec();
    if (!done)
        return false;
    // Rounds to two decimals by way of whole hundredths: 2.678 gives 267.8, then 268, then 2.68.
    // Without Done this line isn't reached and the value stays.
    value = qRound64(ShownNumber() * 100) / 100.0;
    return true;
}

// --- Date picker.

Tvirtual_keyboard_date_frm::Tvirtual_keyboard_date_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("virtual_keyboard_date_frm"))
{
    setWindowTitle(QStringLiteral(" Regular Maintenance – Pre-Selector"));
    auto *layout = new QVBoxLayout(p_data);
    calendar = new QCalendarWidget(p_data);
    calendar->setObjectName(QStringLiteral("calendar"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(37);
    font.setBold(true);
    calendar->setFont(font);
    layout->addWidget(calendar, 1);
    auto *yearRow = new QHBoxLayout;
    auto *yearLabel = new QLabel(GetLangText(1526005, QStringLiteral("Év")), p_data);
    e_year = new QSpinBox(p_data);
    e_year->setObjectName(QStringLiteral("e_year"));
    e_year->setRange(1900, 2999);
    e_year->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e_year->setFont(font);
    btn_year_down = vkKey(p_data, QStringLiteral("btn_year_down"), 60, 0, QStringLiteral("◀"));
    btn_year_up = vkKey(p_data, QStringLiteral("btn_year_up"), 60, 0, QStringLiteral("▶"));
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(btn_year_down);
    yearRow->addWidget(e_year);
    yearRow->addWidget(btn_year_up);
    yearRow->addStretch(1);
    layout->addLayout(yearRow);
    btn_delete = new TZButton(GetLangText(1526006, QStringLiteral("Delete")), p_bottom);
    btn_delete->setObjectName(QStringLiteral("btn_delete"));
    btn_delete->setFixedSize(200, 50);
    btn_delete->setAutoDefault(false);
    StyleTouchButton(btn_delete, 24);
    bottomLayout->insertWidget(0, btn_delete);
    b_done->setAutoDefault(false);
    // A tapped day sets the year box with its signals blocked; otherwise the box would set the
    // calendar's date in return.
    connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate &day) {
        const QSignalBlocker block(e_year);
        e_year->setValue(day.year());
    });
    // The way back needs no blocker, because the calendar emits clicked for the user's taps and
    // not for setSelectedDate.
    connect(e_year, &QSpinBox::valueChanged, this,
            [this](int year) { calendar->setSelectedDate(qiro::frontoffice::DateInYear(calendar->selectedDate(), year)); });
    // The box's range of 1900 to 2999 also limits these keys: at 1900 a step down changes nothing
    // and sends no signal.
    connect(btn_year_down, &QPushButton::clicked, this, [this] { e_year->setValue(e_year->value() - 1); });
    connect(btn_year_up, &QPushButton::clicked, this, [this] { e_year->setValue(e_year->value() + 1); });
    // Delete closes the window as confirmed, with m_deleted telling EditDate to return an empty
    // date.
    connect(btn_delete, &QPushButton::clicked, this, [this] {
        m_deleted = true;
        done = true;
        accept();
    });
    resize(600, 600);
}

// Unlike EditText and EditNumber, this doesn't look at the virtual keyboard setting. An invalid
// date opens the picker on today.
bool Tvirtual_keyboard_date_frm::EditDate(const QString &caption, QDate &date)
{
    done = false;
    m_deleted = false;
    const QDate shown = date.isValid() ? date : qiro::ClockToday();
    calendar->setSelectedDate(shown);
    {
        // The calendar already has its date, so the year box is filled without its handler
        // running.
        const QSignalBlocker block(e_year);
        e_year->setValue(shown.year());
    }
    l_r_header->setText(caption);
    ApplyFrame();
    exec();
    if (!done)
        return false;
    // True with an invalid date means the user chose Delete, so callers must check the date as
    // well as the result.
    date = m_deleted ? QDate() : calendar->selectedDate();
    return true;
}
