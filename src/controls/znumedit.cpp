#include "controls/znumedit.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcalc.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"
#include "framework/amounts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QList>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <cmath>
#include <utility>

namespace {

// The calculator takes these keys while it is shown.
const QString kNumEditCalcKeys = QStringLiteral("%*+,-./0123456789=CQR_");

// The largest number a value keeps with every digit typed (fifteen digits).
constexpr double kLargestTypedNumber = 999999999999999.0;

// Whether a number field is telling its refusal (a refusal inside it says nothing more).
const char kRefusing[] = "qiroNumberRefusing";
const char kNumberOutOfRange[] = "qiroNumberOutOfRange";

} // namespace

void RefuseNumberInput(QWidget *edit)
{
    // Not dropped unseen, nor only hinted at: the user is told, and the field keeps what
    // it had before the refused key.
    if (edit && edit->property(kRefusing).toBool())
        return;
    if (edit)
        edit->setProperty(kRefusing, true);
    // A number of more digits than a value keeps is told by the bounds a field takes,
    // grouped in thousands as the session reads a figure.
    const bool outOfRange = edit && edit->property(kNumberOutOfRange).toBool();
    if (outOfRange)
        edit->setProperty(kNumberOutOfRange, false);
    // The typing goes on where it stopped.
    auto *line = qobject_cast<QLineEdit *>(edit);
    const int caret = line ? line->cursorPosition() : 0;
    const int selectionStart = line ? line->selectionStart() : -1;
    const int selectionLength = line ? int(line->selectedText().size()) : 0;
    // Keys typed on while the message has the keyboard are the message's: none of them
    // reaches the field afterwards, where it would be glued to a number the user never typed.
    AppMessageDlg(outOfRange ? FormatB(GetLangText(9520009, QStringLiteral("Ide csak %s és %s közötti szám írható.")),
                                       {qiro::GroupedNumberText(-kLargestTypedNumber),
                                        qiro::GroupedNumberText(kLargestTypedNumber)})
                             : GetLangText(9520005, QStringLiteral("Ide csak szám írható.")),
                  mtWarning, mbOK);
    if (!edit)
        return;
    edit->setFocus(Qt::OtherFocusReason);
    if (line && selectionStart >= 0)
        line->setSelection(selectionStart, selectionLength);
    else if (line)
        line->setCursorPosition(caret);
    edit->setProperty(kRefusing, false);
}

void WatchNumberInput(QLineEdit *edit)
{
    if (edit)
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] { RefuseNumberInput(edit); });
}



bool TZNumEditRequiredField::IsEmpty() const
{
    const auto *edit = qobject_cast<const QLineEdit *>(Control());
    if (!edit)
        return false;
    bool ok = false;
    const double value = NumberTextToFloat(NormalizeNumberText(edit->text()), &ok);
    return ok && value == 0;
}

// Guards the edit text against every way in that the key filter does not see (a
// paste from the context menu, a drop): the text must stay a number.
class TZCustomNumEdit::Validator : public QValidator
{
public:
    explicit Validator(TZCustomNumEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        if (m_edit->m_reformatting)
            return Acceptable;
        bool ok = false;
        const double value = NumberTextToFloat(NormalizeNumberText(input), &ok);
        if (!ok)
            return input == m_edit->text() ? Acceptable : Invalid;
        // A number beyond the field's range stays as typed but is not taken: the field
        // is not left with it, and no change is reported for it.
        return m_edit->fitsTypedRange(value) ? Acceptable : Intermediate;
    }

private:
    TZCustomNumEdit *m_edit;
};

// ---------------------------------------------------------------------------------
// TZCustomNumEdit

TZCustomNumEdit::TZCustomNumEdit(QWidget *parent)
    : TZCustomComboEdit(parent), m_numRequired(new TZNumEditRequiredField(this))
{
    ReplaceRequiredField(m_numRequired);
    setMaxLength(32767);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetGlyphKind(gkDefault);
    SetButtonWidth(20);
    SetPopupMaker([this]() -> TZPopupWindow * {
        TZPopupCalculator *calculator = NewPopupCalculator(this);
        ConfigurePopupCalculator(calculator, 15, m_beepOnError);
        return calculator;
    });
    setValidator(new Validator(this));
    // Return on a text the field can take takes it (a text it cannot take finishes nothing).
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (hasFocus())
            take(Value());
    });
    InitDisplayFormat();
}

TZCustomNumEdit::~TZCustomNumEdit() = default;

void TZCustomNumEdit::InitDisplayFormat()
{
    m_displayFormat = DefFormat();
    ReformatEditText();
}

TZPopupCalculator *TZCustomNumEdit::Calculator() const
{
    return qobject_cast<TZPopupCalculator *>(Popup());
}

void TZCustomNumEdit::UpdatePopup()
{
    ConfigurePopupCalculator(MadePopup(), 15, m_beepOnError);
}

void MarkNumberOutOfRange(QObject *edit, bool value)
{
    if (edit)
        edit->setProperty(kNumberOutOfRange, value);
}

bool FitsTypedNumber(double value)
{
    return std::isfinite(value) && std::abs(value) <= kLargestTypedNumber;
}

bool TZCustomNumEdit::fitsTypedRange(double value) const
{
    // Within fifteen digits the field's own range brings a typed value in, as it does a
    // written one; beyond them a value no longer keeps the digits typed.
    return FitsTypedNumber(value);
}

double TZCustomNumEdit::CheckValue(double value) const
{
    if (m_minValue == m_maxValue)
        return value;
    if (m_minValue < m_maxValue)
        return qBound(m_minValue, value, m_maxValue);
    if (m_maxValue == 0)
        return qMax(value, m_minValue);
    if (m_minValue == 0)
        return qMin(value, m_maxValue);
    return value;
}

QString TZCustomNumEdit::EditFormat() const
{
    QString format = QStringLiteral("0");
    if (m_decimalPlaces > 0)
        format += QLatin1Char('.') + QString(m_decimalPlaces, QLatin1Char('#'));
    return format;
}

void TZCustomNumEdit::ReformatEditText()
{
    {
        m_reformatting = true;
        auto guard = qScopeGuard([this] { m_reformatting = false; });
        const bool wasModified = isModified();
        if (m_value != 0 || !m_zeroEmpty)
            setText(FormatNumberText(EditFormat(), m_value));
        else
            setText(QString());
        setModified(wasModified);
    }
    Required()->UpdateMark();
    UpdateEnabledLook();
    update();
}

QString TZCustomNumEdit::conversionError(const QString &text) const
{
    return QStringLiteral("StrToFloat convert error in %1:%2\n%3\n(error:%4)")
        .arg(QString::fromLatin1(metaObject()->className()), objectName(), text,
             QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

bool TZCustomNumEdit::TryParseEditText(QString *error)
{
    bool ok = false;
    const double value = NumberTextToFloat(NormalizeNumberText(text()), &ok);
    if (!ok) {
        if (error)
            *error = conversionError(text());
        return false;
    }
    // A number of more digits than a value keeps is not taken: it reads as the value last
    // taken, never as its nearest bound.
    m_value = fitsTypedRange(value) ? CheckValue(value) : m_takenValue;
    return true;
}

void TZCustomNumEdit::take(double value)
{
    m_value = value;
    m_takenValue = value;
}

void TZCustomNumEdit::ParseEditText()
{
    QString error;
    if (!TryParseEditText(&error))
        throw EConvertError(error);
}

double TZCustomNumEdit::Value()
{
    if (!TryParseEditText(nullptr))
        m_value = m_minValue;
    // A text being typed is not taken until the field is left with it; one written while the
    // field is not edited is.
    if (!m_focused)
        m_takenValue = m_value;
    return m_value;
}

void TZCustomNumEdit::SetValue(double value)
{
    const double checked = CheckValue(value);
    m_takenValue = checked;
    if (checked == m_value && text() == (checked != 0 || !m_zeroEmpty ? FormatNumberText(EditFormat(), checked)
                                                                       : QString()))
        return;
    m_value = checked;
    ReformatEditText();
}

void TZCustomNumEdit::SetText(const QString &newText)
{
    bool ok = false;
    const double value = NumberTextToFloat(NormalizeNumberText(newText), &ok);
    if (!ok)
        throw EConvertError(conversionError(newText));
    take(CheckValue(value));
    ReformatEditText();
}

void TZCustomNumEdit::Clear()
{
    SetText(QString());
}

void TZCustomNumEdit::SetMinValue(double value)
{
    if (value == m_minValue)
        return;
    m_minValue = value;
    const double current = Value();
    m_value = current + 1;
    SetValue(current);
}

void TZCustomNumEdit::SetMaxValue(double value)
{
    if (value == m_maxValue)
        return;
    m_maxValue = value;
    const double current = Value();
    m_value = current + 1;
    SetValue(current);
}

void TZCustomNumEdit::SetDecimalPlaces(int value)
{
    m_decimalPlaces = qMax(0, value);
    ReformatEditText();
}

void TZCustomNumEdit::SetDisplayFormat(const QString &value)
{
    m_displayFormat = value;
    ReformatEditText();
}

void TZCustomNumEdit::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    if (m_formatOnEditing)
        setAlignment(value | Qt::AlignVCenter);
    update();
}

void TZCustomNumEdit::SetZeroEmpty(bool value)
{
    m_zeroEmpty = value;
    ReformatEditText();
}

void TZCustomNumEdit::SetBeepOnError(bool value)
{
    m_beepOnError = value;
    UpdatePopup();
}

void TZCustomNumEdit::SetFormatOnEditing(bool value)
{
    m_formatOnEditing = value;
    setAlignment((value ? m_alignment : Qt::AlignLeft) | Qt::AlignVCenter);
    if (!m_focused)
        return;
    if (value) {
        ReformatWhileEditing();
    } else {
        Value();
        ReformatEditText();
    }
}

bool TZCustomNumEdit::IsValidChar(QChar key) const
{
    QString candidate = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        candidate.remove(selectionStart(), int(selectedText().size()));
    }
    candidate.insert(caret, key);
    const QString normalized = NormalizeNumberText(candidate);
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    const qsizetype point = normalized.indexOf(decimal);
    if (point >= 0) {
        qsizetype end = normalized.indexOf(QLatin1Char('E'), point + 1, Qt::CaseInsensitive);
        if (end < 0)
            end = normalized.size();
        if (end - point - 1 > m_decimalPlaces)
            return false;
    }
    if (!IsNumberText(normalized))
        return false;
    if (m_minValue >= 0 && m_maxValue > 0) {
        bool ok = false;
        const double value = NumberTextToFloat(normalized, &ok);
        if (ok && value < 0)
            return false;
    }
    return true;
}

QString TZCustomNumEdit::DisplayTextOfValue() const
{
    return FormatNumberText(m_displayFormat, m_value);
}

QString TZCustomNumEdit::DisplayText()
{
    if (IsPopupVisible() && Popup())
        return Popup()->PopupDisplayText();
    if (!m_focused)
        Value();
    return DisplayTextOfValue();
}

void TZCustomNumEdit::Reset()
{
    const QString before = text();
    m_value = m_takenValue;
    ReformatEditText();
    selectAll();
    // What is computed from the field follows it back, as it followed the keys typed.
    if (text() != before)
        emit textEdited(text());
}

void TZCustomNumEdit::ReformatWhileEditing()
{
    m_reformatting = true;
    auto guard = qScopeGuard([this] { m_reformatting = false; });
    QString current = text();
    const int fromEnd = int(current.size()) - cursorPosition();
    if (!current.isEmpty() && current != QLatin1String("-"))
        current = NormalizeNumberText(current);
    const TFormatSettings fs = TFormatSettings::Current();
    if (m_displayFormat.contains(QLatin1Char(',')) && !fs.ThousandSeparator.isNull()) {
        qsizetype start = current.startsWith(QLatin1Char('-')) || current.startsWith(QLatin1Char('+')) ? 1 : 0;
        qsizetype end = current.indexOf(fs.DecimalSeparator);
        const qsizetype exponent = current.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
        if (end < 0 || (exponent >= 0 && exponent < end))
            end = exponent;
        if (end < 0)
            end = current.size();
        for (qsizetype i = end - 3; i > start; i -= 3)
            current.insert(i, fs.ThousandSeparator);
    }
    setText(current);
    if (hasFocus())
        setCursorPosition(qMax(0, int(current.size()) - fromEnd));
}

void TZCustomNumEdit::Change()
{
    if (m_reformatting)
        return;
    if (m_formatOnEditing && m_focused)
        ReformatWhileEditing();
    TZCustomComboEdit::Change();
}

void TZCustomNumEdit::AcceptValue(const QVariant &value)
{
    QString valueText = QString::number(value.toDouble(), 'g', 15);
    valueText.replace(QLatin1Char('.'), TFormatSettings::Current().DecimalSeparator);
    const QString before = text();
    SetText(valueText);
    if (text() != before) {
        setModified(true);
        MaskEditChange();
    }
}

bool TZCustomNumEdit::isCalculatorKey(QKeyEvent *event, QChar &key) const
{
    if (event->key() == Qt::Key_Backspace) {
        key = TZCalculatorPanel::kBackspace;
        return true;
    }
    if (qiro::detail::isEnterKey(event)) {
        key = QChar(13);
        return true;
    }
    const QString typed = event->text();
    if (typed.size() != 1)
        return false;
    key = typed.at(0);
    return kNumEditCalcKeys.contains(key.toUpper()) || key == TFormatSettings::Current().DecimalSeparator;
}

bool TZCustomNumEdit::pasteText(const QString &pasted)
{
    QString candidate = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        candidate.remove(selectionStart(), int(selectedText().size()));
    }
    candidate.insert(caret, pasted);
    bool ok = false;
    const double value = NumberTextToFloat(NormalizeNumberText(candidate), &ok);
    if (!ok)
        return false;
    if (!fitsTypedRange(value)) {
        // Kept as pasted: leaving the field says which values it takes.
        setText(candidate);
        setModified(true);
        MaskEditChange();
        return true;
    }
    take(CheckValue(value));
    ReformatEditText();
    setModified(true);
    MaskEditChange();
    return true;
}

void TZCustomNumEdit::keyPressEvent(QKeyEvent *event)
{
    QChar key;
    if (IsPopupVisible() && Calculator() && isCalculatorKey(event, key)) {
        Calculator()->Keypad()->KeypadKeyPress(key);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!ReadOnly() && DirectInput() && !isReadOnly()) {
            if (!pasteText(QApplication::clipboard()->text())) {
                selectAll();
                if (m_beepOnError)
                    qiro::Beep();
                RefuseNumberInput(this);
                selectAll();
            }
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0) != QChar(127);
    const bool withCommand = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!printable || withCommand) {
        if (event->key() == Qt::Key_Escape && !IsPopupVisible() && event->modifiers() == Qt::NoModifier) {
            // Escape first takes back what was typed; with nothing to take back it is the
            // window's, which it leaves as its cancel button does.
            const QString before = text();
            Reset();
            event->setAccepted(text() != before);
            return;
        }
        TZCustomComboEdit::keyPressEvent(event);
        return;
    }
    QChar ch = typed.at(0);
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    if (ch == QLatin1Char(',') || ch == QLatin1Char('.'))
        ch = decimal;
    if (isReadOnly() || !IsValidChar(ch)) {
        if (m_beepOnError)
            qiro::Beep();
        if (!isReadOnly())
            RefuseNumberInput(this);
        event->accept();
        return;
    }
    if (ch != typed.at(0)) {
        QKeyEvent mapped(event->type(), event->key(), event->modifiers(), QString(ch), event->isAutoRepeat(),
                         ushort(event->count()));
        TZCustomComboEdit::keyPressEvent(&mapped);
        event->setAccepted(mapped.isAccepted());
        return;
    }
    TZCustomComboEdit::keyPressEvent(event);
}

void TZCustomNumEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back after a refused exit, the text that could not be read stays.
    const bool returning = m_focused;
    m_focused = true;
    update();
    if (!returning) {
        ReformatEditText();
        if (m_formatOnEditing)
            ReformatWhileEditing();
    }
    TZCustomComboEdit::focusInEvent(event);
    // Back in a window made active again (a message closed over it), the caret stays where
    // the user left it: typing goes on there.
    if (!returning || event->reason() != Qt::ActiveWindowFocusReason)
        selectAll();
}

QString TZCustomNumEdit::refusalOfText(int *dialogType) const
{
    bool ok = false;
    const double typed = NumberTextToFloat(NormalizeNumberText(text()), &ok);
    if (!ok) {
        *dialogType = mtError;
        return conversionError(text());
    }
    if (fitsTypedRange(typed))
        return QString();
    // A value the field cannot take is refused, never replaced by its nearest bound.
    *dialogType = mtWarning;
    return FormatB(GetLangText(9520009, QStringLiteral("Ide csak %s és %s közötti szám írható.")),
                   {qiro::GroupedNumberText(-kLargestTypedNumber), qiro::GroupedNumberText(kLargestTypedNumber)});
}

void TZCustomNumEdit::refuseText(const QString &refusal, int dialogType)
{
    // The field is not left: the typed text stays, with the focus, for the user to mend.
    m_leaving = true;
    auto guard = qScopeGuard([this] { m_leaving = false; });
    // The focus was on its way to another control, not entered yet: taken back, that
    // control is left without its exit running (it would act on what this field holds).
    QWidget *next = QApplication::focusWidget();
    const QSignalBlocker unentered(next != this ? next : nullptr);
    AppMessageDlg(refusal, TMsgDlgType(dialogType), mbOK);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TZCustomNumEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_leaving || IsPopupVisible() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason) {
        TZCustomComboEdit::focusOutEvent(event);
        return;
    }
    int dialogType = mtWarning;
    const QString refusal = refusalOfText(&dialogType);
    if (!refusal.isEmpty()) {
        {
            m_leaving = true;
            auto guard = qScopeGuard([this] { m_leaving = false; });
            TZCustomComboEdit::focusOutEvent(event);
        }
        QWidget *next = QApplication::focusWidget();
        if (IsCancelButton(next) && next->window() == window()) {
            // Leaving the window takes nothing from it: its cancel button is reached with the
            // text kept; the refusal waits until the focus goes elsewhere.
            if (m_cancelWatch)
                m_cancelWatch->removeEventFilter(this);
            m_cancelWatch = next;
            next->installEventFilter(this);
            return;
        }
        refuseText(refusal, dialogType);
        return;
    }
    TryParseEditText(nullptr);
    take(m_value);
    m_focused = false;
    ReformatEditText();
    setCursorPosition(0);
    TZCustomComboEdit::focusOutEvent(event);
    update();
    emit OnExit();
}

bool TZCustomNumEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cancelWatch && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        // A window closed by the button, or another window or popup in front, leaves nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && window()->isVisible()) {
            m_cancelWatch->removeEventFilter(this);
            m_cancelWatch = nullptr;
            int dialogType = mtWarning;
            const QString refusal = refusalOfText(&dialogType);
            if (next != this && !refusal.isEmpty() && m_focused)
                refuseText(refusal, dialogType);
        }
    }
    return TZCustomComboEdit::eventFilter(watched, event);
}

void TZCustomNumEdit::paintEvent(QPaintEvent *event)
{
    if (m_focused && !IsPopupVisible()) {
        TZCustomComboEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .adjusted(2, 0, -2 - (Button()->isVisible() ? ButtonWidth() : 0), 0);
    const bool grey = !isEnabled() && !ExtEnabled();
    painter.setPen(palette().color(grey ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    Qt::Alignment align = m_alignment & Qt::AlignHorizontal_Mask;
    if (IsPopupVisible())
        align = Qt::AlignLeft;
    painter.drawText(area, int(align | Qt::AlignVCenter), DisplayText());
}

// ---------------------------------------------------------------------------------
// TZCurrencyEdit

TZCurrencyEdit::TZCurrencyEdit(QWidget *parent) : TZCustomNumEdit(parent)
{
    SetButtonWidth(0);
    SetClickKey(QKeySequence());
    InitDisplayFormat();
}

QString TZCurrencyEdit::CurrencyDisplayFormat()
{
    const TFormatSettings fs = TFormatSettings::Current();
    const QString number = QStringLiteral(",0.") + QString(fs.CurrencyDecimals, QLatin1Char('0'));
    QString currency;
    for (const QChar c : fs.CurrencyString) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            currency += QLatin1Char('\'') + QString(c) + QLatin1Char('\'');
        else
            currency += c;
    }
    QString section = number;
    if (!currency.isEmpty()) {
        switch (fs.CurrencyFormat) {
        case 0:
            section = currency + number;
            break;
        case 1:
            section = number + currency;
            break;
        case 2:
            section = currency + QLatin1Char(' ') + number;
            break;
        default:
            section = number + QLatin1Char(' ') + currency;
            break;
        }
    }
    return QStringLiteral("%1;-%1").arg(section);
}
