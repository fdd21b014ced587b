/*
 * Runs a pocket-calculator keypad and hands its result to the edit that opened it. A typed key
 * enters through KeypadKeyPress, which clicks the matching button if there is one; either way the
 * key ends in ProcessKey, which edits the display text. That text is itself the current number:
 * DisplayNumber parses it and ShowNumber rewrites it, while m_operand and m_operator hold the left
 * side of a pending calculation. m_status tells whether the next digit starts a number, extends
 * one, or is ignored after an error. Display changes repaint the edit, and a result key makes the
 * popup run TakeResult and close.
 */
#include "controls/zcalc.h"

#include "base/formatsettings.h"
#include "controls/zutils.h"

#include <QEvent>
#include <QVBoxLayout>
#include <cmath>

const QChar TZCalculatorPanel::kBackspace = QChar(8);

namespace {

const QChar kCalcEnter = QChar(13);
const QChar kCalcEscape = QChar(27);

// Key characters by kind (1-based): digits, change sign, point, operators, sqrt,
// percent, reciprocal, equals, then Backspace and C.
QChar keyOfKind(int kind)
{
    // The index is the kind minus one, so kind 13 reads index 12, the "/". Captions, colours and
    // the layout table rely on the same numbers, so a key put in the middle would shift them all.
    static const QString keys = QStringLiteral("0123456789_./*-+Q%R=");
    if (kind >= 1 && kind <= keys.size())
        return keys.at(kind - 1);
    if (kind == 21)
        return TZCalculatorPanel::kBackspace;
    return QLatin1Char('C');
}

QString captionOfKind(int kind)
{
    if (kind >= 1 && kind <= 10)
        return QString::number(kind - 1);
    switch (kind) {
    case 11:
        return QStringLiteral("\u00b1");
    case 12:
        return QStringLiteral(",");
    case 17:
        return QStringLiteral("sqrt");
    case 19:
        return QStringLiteral("1/x");
    case 21:
        return QStringLiteral("<-");
    // The remaining kinds, / * - + % = and C, show their own key character.
    default:
        return QString(keyOfKind(kind));
    }
}

QColor colorOfKind(int kind)
{
    // The invalid colour means that the palette's own text colour stays; the constructor and
    // changeEvent test isValid() before they touch the palette.
    if (kind <= 12)
        return QColor();
    if (kind >= 13 && kind <= 16)
        return QColor(0x80, 0x00, 0x80);
    if (kind >= 17 && kind <= 19)
        return QColor(0x00, 0x00, 0x80);
    if (kind == 20)
        return QColor(0x80, 0x00, 0x80);
    return QColor(0x80, 0x00, 0x00);
}

QChar decimalSeparator()
{
    return TFormatSettings::Current().DecimalSeparator;
}

bool isOperatorKey(QChar key)
{
    // Enter counts here as well as "=", because ProcessKey can be called directly, without the
    // mapping that KeypadKeyPress does.
    return key == kCalcEnter || QStringLiteral("%*+-/=").contains(key);
}

} // namespace

// ---------------------------------------------------------------------------------
// TZCalcButton

TZCalcButton::TZCalcButton(int kind, QWidget *parent)
    : QToolButton(parent), m_kind(kind), m_keyCharacter(keyOfKind(kind)), m_color(colorOfKind(kind))
{
    setText(captionOfKind(kind));
    // A click must not take the keyboard focus away from the widget that is being typed in.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    if (m_color.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::ButtonText, m_color);
        setPalette(palette);
    }
}

void TZCalcButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // The kind's caption colour survives a font taken from the parent.
    if (event->type() == QEvent::FontChange && !m_settingFont && m_color.isValid()) {
        // setPalette can send change events to this same widget; the flag keeps a font change
        // among them from starting this work again.
        m_settingFont = true;
        QPalette palette = this->palette();
        palette.setColor(QPalette::ButtonText, m_color);
        setPalette(palette);
        m_settingFont = false;
    }
}

// ---------------------------------------------------------------------------------
// TZCalculatorPanel

TZCalculatorPanel::TZCalculatorPanel(QWidget *parent) : QFrame(parent) {}

void TZCalculatorPanel::AddButton(TZCalcButton *button)
{
    m_buttons.append(button);
    connect(button, &QToolButton::clicked, this, [this, button] {
        // The separator is looked up at each click, so a later change of the format settings takes
        // effect although the button's stored character stays ".".
        ProcessKey(button->Kind() == 12 ? decimalSeparator() : button->KeyCharacter());
    });
}

void TZCalculatorPanel::beep() const
{
    if (m_beepOnError)
        qiro::Beep();
}

void TZCalculatorPanel::TextChanged()
{
    emit OnDisplayChange();
}

void TZCalculatorPanel::setDisplayText(const QString &text)
{
    // OnDisplayChange is sent only for a real change of the text.
    if (text == m_display)
        return;
    m_display = text;
    TextChanged();
}

void TZCalculatorPanel::ShowNumber(double value)
{
    // The precision counts significant digits, not decimals: with 3, the value 1234.5 is shown as
    // 1.23e+03. m_status is left alone, so callers set it themselves.
    QString text = QString::number(value, 'g', qMax(2, m_precision));
    text.replace(QLatin1Char('.'), decimalSeparator());
    setDisplayText(text);
}

double TZCalculatorPanel::DisplayNumber() const
{
    // In this state the display holds the word "Error", not a number.
    if (m_status == ksFailed)
        return 0;
    QString text = m_display.trimmed();
    text.replace(decimalSeparator(), QLatin1Char('.'));
    return text.toDouble();
}

void TZCalculatorPanel::beginNumberIfNew()
{
    // The first editing key after a result or an operator replaces the shown number. Once typing
    // has begun this returns at once, so the editing keys can call it every time.
    if (m_status != ksStartNumber)
        return;
    m_status = ksTyping;
    setDisplayText(QStringLiteral("0"));
}

void TZCalculatorPanel::enterErrorState()
{
    // The status is set before the text, so that whoever handles OnDisplayChange already sees
    // ksFailed. ClearKeypad or SetValue ends the state.
    m_status = ksFailed;
    setDisplayText(QStringLiteral("Error"));
    beep();
}

void TZCalculatorPanel::ClearKeypad()
{
    m_status = ksStartNumber;
    setDisplayText(QStringLiteral("0"));
    // "=" as the pending operator means that nothing is pending. The old m_operand can stay, since
    // it is not read in that case.
    m_operator = QLatin1Char('=');
}

void TZCalculatorPanel::SetValue(const QVariant &value)
{
    double number = 0;
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty()) {
        QString text = value.toString().trimmed();
        text.replace(decimalSeparator(), QLatin1Char('.'));
        bool ok = false;
        number = text.toDouble(&ok);
        if (!ok)
            number = 0;
    }
    ShowNumber(number);
    m_status = ksStartNumber;
    m_operator = QLatin1Char('=');
}

void TZCalculatorPanel::KeypadKeyPress(QChar key)
{
    // All forms of the point become ".", the character stored in its button; the search below
    // would not find it otherwise.
    if (key == QLatin1Char(',') || key == QLatin1Char('.') || key == decimalSeparator())
        key = QLatin1Char('.');
    else if (key == kCalcEnter)
        key = QLatin1Char('=');
    else if (key == kCalcEscape)
        key = QLatin1Char('C');
    const QChar upper = key.toUpper();
    for (TZCalcButton *button : std::as_const(m_buttons)) {
        if (button->KeyCharacter() == upper) {
            button->click();
            return;
        }
    }
    // A key without a button still works, such as "%" on the TZLocCalculator keypad.
    ProcessKey(key);
}

void TZCalculatorPanel::ProcessKey(QChar typed)
{
    const QChar key = typed.toUpper();
    if (m_status == ksFailed && key != QLatin1Char('C'))
        return;
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.') || key == separator) {
        beginNumberIfNew();
        // A second separator is ignored. On a fresh number the display is "0" by now, so the point
        // gives "0,".
        if (!m_display.contains(separator))
            setDisplayText(m_display + separator);
        return;
    }
    if (key == kBackspace) {
        beginNumberIfNew();
        // Removing the last digit leaves "0", never an empty text or a bare minus: "12" becomes
        // "1", while "5" and "-5" both become "0".
        if (m_display.size() == 1 || (m_display.size() == 2 && m_display.startsWith(QLatin1Char('-'))))
            setDisplayText(QStringLiteral("0"));
        else
            setDisplayText(m_display.chopped(1));
        return;
    }
    if (key.isDigit() && key.unicode() < 128) {
        beginNumberIfNew();
        QString display = m_display;
        // The lone zero gives way to the digit, so "0" and 7 make "7", but "0," and 7 make "0,7".
        if (display == QLatin1String("0"))
            display.clear();
        // An exponent can appear while typing: changing the sign of 0,00001 shows -1e-05. A digit
        // added there would alter the exponent, so it is dropped.
        if (display.contains(QLatin1Char('E'), Qt::CaseInsensitive))
            return;
        // The limit counts characters, the separator included, and a minus sign gets one extra
        // place.
        const int room = qMax(2, m_precision) + (display.startsWith(QLatin1Char('-')) ? 1 : 0);
        if (display.size() < room)
            setDisplayText(display + key);
        else
            beep();
        return;
    }
    if (isOperatorKey(key)) {
        // A pending operation is applied only if a number was typed since the last operator. So 2
        // + 3 * 4 = works from left to right and gives 20, and "+" followed by "*" merely replaces
        // the operator.
        if (m_status == ksTyping) {
            m_status = ksStartNumber;
            double r = DisplayNumber();
            // Percent depends on the pending operator: 200 * 10 % uses 0.1 and gives 20, while 200
            // + 10 % takes 10 percent of 200 and gives 220.
            if (key == QLatin1Char('%')) {
                if (m_operator == QLatin1Char('*') || m_operator == QLatin1Char('/'))
                    r = r / 100;
                else if (m_operator == QLatin1Char('+') || m_operator == QLatin1Char('-'))
                    r = m_operand * r / 100;
            }
            if (m_operator == QLatin1Char('*'))
                ShowNumber(m_operand * r);
            else if (m_operator == QLatin1Char('+'))
                ShowNumber(m_operand + r);
            else if (m_operator == QLatin1Char('-'))
                ShowNumber(m_operand - r);
            else if (m_operator == QLatin1Char('/')) {
                if (r == 0)
                    enterErrorState();
                else
                    ShowNumber(m_operand / r);
            }
        }
        // After a division by zero no operator is stored and no result is announced.
        if (m_status == ksFailed)
            return;
        m_operator = key == kCalcEnter ? QLatin1Char('=') : key;
        // The operand is read back from the display, so a chain continues with the rounded number
        // the user sees.
        m_operand = DisplayNumber();
        if (key == kCalcEnter || key == QLatin1Char('%') || key == QLatin1Char('='))
            emit OnResultKey();
        return;
    }
    if (key == QLatin1Char('C')) {
        ClearKeypad();
        return;
    }
    // The root of a negative number and the reciprocal of 0 end in the error state, which
    // overrides the ksStartNumber set first.
    if (key == QLatin1Char('Q') || key == QLatin1Char('R')) {
        m_status = ksStartNumber;
        const double value = DisplayNumber();
        if (key == QLatin1Char('Q') && value >= 0)
            ShowNumber(std::sqrt(value));
        else if (key == QLatin1Char('R') && value != 0)
            ShowNumber(1 / value);
        else
            enterErrorState();
        return;
    }
    if (key == QLatin1Char('_'))
        ShowNumber(-DisplayNumber());
}

// ---------------------------------------------------------------------------------
// TZLocCalculator

TZLocCalculator::TZLocCalculator(QWidget *parent) : TZCalculatorPanel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(98, 124);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont font = this->font();
    SetDefaultBoldFont(font);
    setFont(font);
    // Rows from the top: 7 8 9 /, 4 5 6 *, 1 2 3 -, 0 , +- +, C <- =.
    static const int layout[5][4] = {{8, 9, 10, 13}, {5, 6, 7, 14}, {2, 3, 4, 15}, {1, 12, 11, 16}, {22, 21, 20, 0}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int kind = layout[row][column];
            if (kind == 0)
                continue;
            auto *button = new TZCalcButton(kind, this);
            // Keys are 21 wide at a step of 23; "=" takes 44, two keys and the gap of 2, and so
            // covers the empty cell marked 0.
            button->setGeometry(6 + 23 * column, 6 + 23 * row, kind == 20 ? 44 : 21, 21);
            AddButton(button);
        }
    }
}

// ---------------------------------------------------------------------------------
// TZPopupCalculator

TZPopupCalculator::TZPopupCalculator(TZCustomComboEdit *editor)
    : TZPopupWindow(editor), m_keypad(new TZLocCalculator(this))
{
    setFixedSize(104, 127);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(m_keypad);
    // The edit paints the running display itself, so each change has to repaint it.
    connect(m_keypad, &TZCalculatorPanel::OnDisplayChange, editor, [editor] { editor->update(); });
    connect(m_keypad, &TZCalculatorPanel::OnResultKey, this, [this] { TakeResult(); });
}

QVariant TZPopupCalculator::GetValue()
{
    if (m_keypad->Status() == TZCalculatorPanel::ksFailed) {
        if (m_keypad->BeepOnError())
            qiro::Beep();
        return QVariant(0);
    }
    // Showing the number again tidies a half-typed text such as "5," and rounds it to the
    // precision, so the returned value matches the display.
    m_keypad->ShowNumber(m_keypad->DisplayNumber());
    return QVariant(m_keypad->DisplayNumber());
}

void TZPopupCalculator::SetValue(const QVariant &value)
{
    m_keypad->SetValue(value);
}

QString TZPopupCalculator::PopupDisplayText()
{
    return m_keypad->DisplayText();
}

void TZPopupCalculator::TakeResult()
{
    if (m_keypad->Status() == TZCalculatorPanel::ksFailed)
        return;
    m_keypad->ShowNumber(m_keypad->DisplayNumber());
    CloseUp(true);
}

TZPopupCalculator *NewPopupCalculator(TZCustomComboEdit *editor)
{
    return new TZPopupCalculator(editor);
}

void ConfigurePopupCalculator(TZPopupWindow *popup, int precision, bool beepOnError)
{
    // Any other kind of popup, or a null one, is left unchanged.
    if (auto *calculator = qobject_cast<TZPopupCalculator *>(popup)) {
        calculator->Keypad()->SetPrecision(qMax(2, precision));
        calculator->Keypad()->SetBeepOnError(beepOnError);
    }
}
