#pragma once
// The number editor of the library (TZCustomNumEdit) and its published form, the
// currency edit, which every amount, quantity, rate and percentage field uses. While
// focused the field holds the plain edit text ("1234,5"); unfocused it paints the value
// formatted by DisplayFormat ("1 234,50 Ft"). Keys are filtered so that only a number
// can be typed: "," and "." both type the decimal separator, no more fractional digits
// than DecimalPlaces, no minus sign when the range is not negative. Value reads the
// edit text back, so a value read is rounded as the field shows it. Conversions use
// the process-wide format settings at the moment of use.
//
// The value the field takes is the one it was given or was left with (or Return took);
// while a text is typed, Value() reads it as it would be taken, but a text the field cannot
// take (more digits than a value keeps) reads as the value last taken, so nothing computed
// from the field follows a number that would be refused. Escape goes back to that value.
//
// Numbers are held as doubles (15 significant digits), which every amount of the
// program fits.

#include <QPointer>
#include <QValidator>

#include "base/numbertext.h"
#include "controls/zcomboedit.h"

class TZPopupCalculator;

// Empty when the edit text reads as 0; a text that cannot be read is not empty.
class TZNumEditRequiredField : public TZMaskEditRequiredField
{
    Q_OBJECT
public:
    using TZMaskEditRequiredField::TZMaskEditRequiredField;
    bool IsEmpty() const override;
};

class TZCustomNumEdit : public TZCustomComboEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(bool ZeroEmpty READ ZeroEmpty WRITE SetZeroEmpty)
    Q_PROPERTY(bool BeepOnError READ BeepOnError WRITE SetBeepOnError)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE SetFormatOnEditing)
public:
    explicit TZCustomNumEdit(QWidget *parent = nullptr);
    ~TZCustomNumEdit() override;

    // Re-reads the edit text first; a text that cannot be read gives MinValue, a number
    // of more digits than a value keeps the value last taken.
    double Value();
    // Clamped; a changed value rebuilds the edit text.
    void SetValue(double value);
    int AsInteger() { return int(Value()); }
    // The value written as text; a text that is no number raises EConvertError
    // ("StrToFloat convert error in ...") and leaves the value unchanged.
    void SetText(const QString &text);
    QString Text() const { return text(); }
    // Empties the field (value 0).
    void Clear();

    double MinValue() const { return m_minValue; }
    void SetMinValue(double value);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value);
    int DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(int value);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    bool ZeroEmpty() const { return m_zeroEmpty; }
    void SetZeroEmpty(bool value);
    bool BeepOnError() const { return m_beepOnError; }
    void SetBeepOnError(bool value);
    bool FormatOnEditing() const { return m_formatOnEditing; }
    void SetFormatOnEditing(bool value);
    TZNumEditRequiredField *Required() const { return m_numRequired; }

    // The clamping rule of MinValue and MaxValue.
    double CheckValue(double value) const;
    // Whether typing key at the caret (over the selection) keeps the text a number.
    virtual bool IsValidChar(QChar key) const;
    // The text the field paints while it is not being edited (or the calculator's).
    QString DisplayText();
    // The value formatted by DisplayFormat.
    QString DisplayTextOfValue() const;
    // The edit format: "0", then "." and DecimalPlaces times "#".
    QString EditFormat() const;
    // Goes back to the value last taken, rebuilding and selecting the edit text (Escape);
    // a text changed so is reported as edited.
    void Reset();
    virtual void ReformatEditText();
    TZPopupCalculator *Calculator() const;

signals:
    void OnExit();

protected:
    virtual QString DefFormat() const { return QStringLiteral(",0.##"); }
    virtual void UpdatePopup();
    // Reads the edit text into the value; raises the conversion error.
    void ParseEditText();
    bool TryParseEditText(QString *error);
    void ReformatWhileEditing();

    void Change() override;
    void AcceptValue(const QVariant &value) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The number edit's own default display format takes effect (TZCurrencyEdit).
    void InitDisplayFormat();

private:
    class Validator;
    // Whether a typed value keeps every digit typed (fifteen at most).
    bool fitsTypedRange(double value) const;
    // Why the edit text cannot be taken (empty when it can), and how the refusal is shown.
    QString refusalOfText(int *dialogType) const;
    void refuseText(const QString &refusal, int dialogType);
    // The field's value becomes value: what Escape and an untakeable text go back to.
    void take(double value);
    bool pasteText(const QString &pasted);
    QString conversionError(const QString &text) const;
    bool isCalculatorKey(QKeyEvent *event, QChar &key) const;

    double m_value = 0;
    double m_takenValue = 0;
    double m_minValue = 0;
    double m_maxValue = 0;
    int m_decimalPlaces = 2;
    QString m_displayFormat;
    Qt::Alignment m_alignment = Qt::AlignRight;
    bool m_zeroEmpty = true;
    bool m_beepOnError = true;
    bool m_formatOnEditing = false;
    bool m_focused = false;
    bool m_reformatting = false;
    bool m_leaving = false;
    // The cancel button the focus went to while the text could not be taken: leaving it
    // for anything but this field brings the refusal.
    QPointer<QWidget> m_cancelWatch;
    TZNumEditRequiredField *m_numRequired;
};

// Every amount field: no calculator button, the currency's display format.
class TZCurrencyEdit : public TZCustomNumEdit
{
    Q_OBJECT
public:
    explicit TZCurrencyEdit(QWidget *parent = nullptr);

    // ",0." and the currency decimals, then the currency string (its "," and "."
    // quoted) placed by the currency format; the negative section repeats it after "-".
    static QString CurrencyDisplayFormat();

protected:
    QString DefFormat() const override { return CurrencyDisplayFormat(); }
};

// What a number field does with a key or a paste that would leave it no number: it says so
// (a key that only vanished would go unnoticed, and "1e300" would become 1300 unseen), and
// the field keeps the text it had before it.
void RefuseNumberInput(QWidget *edit);
// A plain edit whose validator keeps its text a number refuses what it rejects the same way.
void WatchNumberInput(QLineEdit *edit);
// Whether a typed number keeps every digit typed (fifteen at most): the one bound of every
// amount field, a number field's or a plain edit's.
bool FitsTypedNumber(double value);
// A plain edit's validator notes that the text it refused was a number beyond that bound, so
// that the refusal names the bounds rather than saying no number may be typed.
void MarkNumberOutOfRange(QObject *edit, bool value);
