/*
 * Reads, checks and writes a date, with or without a time, through a masked line edit with a
 * drop-down calendar. The locale's format is cut down to the wanted parts in m_dateFormat; the
 * mask, the part readers and the key filter work by character position in it, so it must change
 * together with the mask. m_stored holds the last date set and is handed to the reader for the
 * parts of a plain date. Leaving the field runs the check, which warns once for the same wrong
 * text and takes the focus back. A day picked in the calendar comes in through AcceptPopup and
 * then AcceptValue.
 */
#include "controls/zdateedit.h"

#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "controls/zpickdate.h"

#include "base/format.h"
#include "base/langtext.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScopeGuard>

namespace {

// Characters that have a meaning in an input mask and must be escaped as literals.
const QString kDateEditMaskSpecials = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");

// Changes the Window role alone in the popup's own palette; its other colours stay.
void applyPopupColor(QWidget *popup, const QColor &color)
{
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, color);
    popup->setPalette(palette);
}

} // namespace

TZCustomDateEdit::TZCustomDateEdit(QWidget *parent)
    : TZCustomComboEdit(parent), m_stored(NowDateTime()), m_popupColor(palette().color(QPalette::Button))
{
    // Only the format is worked out here; the mask is set by the derived constructors through
    // RebuildEditMask.
    UpdateFormat();
    // The maker captures this and not the values, so a calendar takes the settings as they are
    // when it is made. Later changes reach it through UpdatePopupCalendar and SetPopupColor.
    SetPopupMaker([this]() -> TZPopupWindow * {
        TPopupCalendar *calendar = NewPopupCalendar(this);
        ConfigurePopupCalendar(calendar, m_startOfWeek, m_weekends, m_weekendColor, m_calendarHints);
        calendar->SetDateButtons(m_clearButton, m_nowButton);
        calendar->SetWeekNumbers(m_weekNumbers);
        if (m_popupColorSet)
            applyPopupColor(calendar, m_popupColor);
        return calendar;
    });
    SetGlyphKind(gkDefault);
}

TZCustomDateEdit::~TZCustomDateEdit() = default;

// Drops the letters of the unwanted parts and then the separators they leave behind. "yyyy.MM.dd."
// without the day becomes "yyyy.MM.." and then "yyyy.MM"; without the year it becomes ".MM.dd."
// and then "MM.dd.".
QString TZCustomDateEdit::DateFormatFor(const QString &shortDateFormat, QChar separator, TDateParts parts)
{
    QString format = shortDateFormat;
    format.remove(QLatin1Char(' '));
    if (!(parts & dpYear))
        format.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    if (!(parts & dpMonth))
        format.remove(QLatin1Char('m'), Qt::CaseInsensitive);
    if (!(parts & dpDay))
        format.remove(QLatin1Char('d'), Qt::CaseInsensitive);
    format = format.trimmed();
    // With no part left there is nothing to tidy, and the empty format goes back as it is.
    if (format.isEmpty())
        return format;
    const QString doubled = QString(2, separator);
    qsizetype at = format.indexOf(doubled);
    while (at >= 0) {
        format.remove(at, 2);
        at = format.indexOf(doubled, at);
    }
    if (format.startsWith(separator))
        format.remove(0, 1);
    return format.trimmed();
}

// The time is added after DateFormatFor, which strips blanks and would remove the one before "hh".
// Minutes are written "nn" because the readers find a part by its letter, and "m" is the month.
void TZCustomDateEdit::UpdateFormat()
{
    const TFormatSettings fs = TFormatSettings::Current();
    m_dateFormat = DateFormatFor(fs.ShortDateFormat, fs.DateSeparator, m_datePart);
    if (m_timePart != tpNoTime) {
        m_dateFormat += QStringLiteral(" hh") + fs.TimeSeparator + QStringLiteral("nn");
        if (m_timePart == tpSeconds)
            m_dateFormat += fs.TimeSeparator + QStringLiteral("ss");
    }
}

void TZCustomDateEdit::RebuildEditMask()
{
    // Read before UpdateFormat: the text still follows the old format, and its parts would be
    // looked for at the wrong positions in the new one.
    const TDateTime remembered = readDate(false);
    const QString previousFormat = m_dateFormat;
    const QString previousMask = inputMask();
    // With '_' as the blank character, "yyyy.mm.dd hh:nn" gives the mask "!0000.00.00 00:00;_". In
    // an input mask '0' takes a digit but does not require one, so a half-filled field can be left
    // and is judged by the checks here.
    UpdateFormat();
    // Every letter of the format is a figure's place; its separators and blanks stand as typed.
    QString mask = QStringLiteral("!");
    for (const QChar c : std::as_const(m_dateFormat)) {
        if (!c.isLetter())
            mask += kDateEditMaskSpecials.contains(c) ? QStringLiteral("\\") + c : QString(c);
        else
            mask += QLatin1Char('0');
    }
    mask += QLatin1Char(';') + QString(m_blanksChar);
    if (mask != previousMask || m_dateFormat != previousFormat) {
        // The old mask is taken off before the new one is set; both steps are kept quiet so that
        // one MaskEditChange tells of them.
        SetSuppressChange(true);
        setInputMask(QString());
        setInputMask(mask);
        SetSuppressChange(false);
        MaskEditChange();
    }
    UpdatePopupCalendar();
    // Writes the remembered date again in the new format; when there was none, SetDate falls back
    // to the default date.
    SetDate(remembered);
}

// Uses displayText because text() leaves out the blanks of a mask, which would shift the later
// parts away from their positions in m_dateFormat.
QString TZCustomDateEdit::MaskedText() const
{
    QString shown = displayText();
    if (m_blanksChar != QLatin1Char(' '))
        shown.replace(m_blanksChar, QLatin1Char(' '));
    return shown;
}

// Separators and blanks come from the mask and do not count as typed. The time separator is
// ignored only when the field has a time.
bool TZCustomDateEdit::HasDateText() const
{
    const TFormatSettings fs = TFormatSettings::Current();
    for (const QChar c : displayText()) {
        if (c != QLatin1Char(' ') && c != QChar(0) && c != m_blanksChar && c != fs.DateSeparator &&
            (m_timePart == tpNoTime || c != fs.TimeSeparator))
            return true;
    }
    return false;
}

TDateTime TZCustomDateEdit::defaultDate() const
{
    return m_defaultToday ? TodayDate() : NoDate;
}

// Reads each part of a date with time and lists the faulty ones in wrong. Returns NoDate when a
// part is empty or out of range. Empty parts are named in wrong only with emptyToo, so a caller
// without it can tell a half-filled field (NoDate, empty list) from a wrong one.
TDateTime TZCustomDateEdit::readMoment(const QString &text, bool emptyToo, QStringList &wrong) const
{
    struct Part
    {
        QChar letter;
        int textId;
        const char *name;
    };
    // The order matters: the day's limit is worked out from the year and month already read into
    // values[0] and values[1].
    static const Part kParts[] = {{QLatin1Char('y'), 9954002, "év"},  {QLatin1Char('m'), 9954003, "hónap"},
                                  {QLatin1Char('d'), 9954004, "nap"}, {QLatin1Char('h'), 9954005, "óra"},
                                  {QLatin1Char('n'), 9954006, "perc"}, {QLatin1Char('s'), 9954007, "másodperc"}};
    wrong.clear();
    int values[6] = {0, 0, 0, 0, 0, 0};
    bool empty = false;
    for (int i = 0; i < 6; ++i) {
        const Part &part = kParts[i];
        // The format's letters in either case ("yyyy.MM.dd" as "yyyy.mm.dd").
        const qsizetype start = m_dateFormat.indexOf(part.letter, 0, Qt::CaseInsensitive);
        if (start < 0)
            continue; // no seconds in the field: 0
        const int value = MaskPartValue(m_dateFormat, text, part.letter, 0, -1, 1);
        values[i] = value;
        // The last valid day follows the month: 2023.02.29 is refused because the limit is 28.
        // Without a usable year the leap year 2000 stands in, so 29 February passes; without a
        // usable month the limit is 31.
        const int dayLimit = (values[1] >= 1 && values[1] <= 12 && values[0] > 1900) ? DaysInMonth(values[0], values[1])
                             : (values[1] >= 1 && values[1] <= 12)                   ? DaysInMonth(2000, values[1])
                                                                                     : 31;
        const int limits[6][2] = {{1901, 9999}, {1, 12}, {1, dayLimit}, {0, 23}, {0, 59}, {0, 59}};
        const QString name = GetLangText(part.textId, QString::fromUtf8(part.name));
        if (value < 0) {
            empty = true;
            if (emptyToo)
                wrong << name;
        } else if (value < limits[i][0] || value > limits[i][1]) {
            // The length of the letter's run in the format gives the width of the part in the
            // text, so the message can quote the figures as typed, for example "13" for a month.
            qsizetype width = 0;
            while (start + width < m_dateFormat.size() && m_dateFormat.at(start + width).toLower() == part.letter)
                ++width;
            wrong << name + QStringLiteral(": ") + text.mid(start, width).trimmed();
        }
    }
    if (empty || !wrong.isEmpty())
        return NoDate;
    // Days are the whole part and the time is a fraction of a day: 10:30 is 37800 / 86400 =
    // 0.4375.
    return EncodeDateParts(values[0], values[1], values[2]) +
           (values[3] * 3600 + values[4] * 60 + values[5]) / 86400.0;
}

// Date() reads with showMessage, so a wrong text is told and m_stored reset. The inner callers
// pass false and get the same result without a message or a change of state.
TDateTime TZCustomDateEdit::readDate(bool showMessage)
{
    const TDateTime fallback = defaultDate();
    const QString text = MaskedText();
    if (m_timePart != tpNoTime) {
        if (!HasDateText())
            return fallback;
        QStringList wrong;
        const TDateTime moment = readMoment(text, false, wrong);
        if (!wrong.isEmpty()) {
            if (showMessage) {
                m_stored = NoDate;
                if (text != m_reportedText) {
                    m_reportedText = text;
                    RefuseTypedDate(InvalidMomentFieldMessage(this, text, wrong));
                }
            }
            return NoDate;
        }
        // Partly filled: no moment, told when the field is left.
        return moment == NoDate ? fallback : moment;
    }
    // The month is tried twice: first with no default and, when that gives 0, again with the
    // stored month.
    int month = MaskPartValue(m_dateFormat, text, QLatin1Char('m'), 0, 0, 3);
    if (month == 0)
        month = MaskPartValue(m_dateFormat, text, QLatin1Char('m'), MonthOfDate(m_stored), 0, 1);
    const int day = MaskPartValue(m_dateFormat, text, QLatin1Char('d'), DayOfDate(m_stored), 0, 1);
    const int year = MaskPartValue(m_dateFormat, text, QLatin1Char('y'), YearOfDate(m_stored), 0, 1);
    if (year <= 1900 || month == 0 || day == 0)
        return fallback;
    // A day such as 2026.02.30 has all its parts but does not exist. It gives NoDate even when the
    // field defaults to today, so a typing error is not read as today.
    if (!IsValidDateParts(year, month, day)) {
        if (showMessage) {
            m_stored = NoDate;
            reportInvalidDate(text);
        }
        return NoDate;
    }
    return EncodeDateParts(year, month, day);
}

TDateTime TZCustomDateEdit::Date()
{
    return readDate(true);
}

// Null and invalid values become the default date, so a field that defaults to today shows today
// when it is given NoDate.
void TZCustomDateEdit::SetDate(TDateTime value)
{
    if (!IsValidDate(value) || value == NoDate)
        value = defaultDate();
    // Must come before m_stored changes, because reading the text can draw on the stored date.
    const TDateTime previous = readDate(false);
    m_stored = value;
    if (value == NoDate)
        setText(QString());
    else
        setText(FormatDateTimeText(m_dateFormat, value));
    // Set after setText, which clears the modified flag. Without a time only whole days are
    // compared, so the same day at another hour is no change. AcceptValue relies on this flag.
    setModified(m_timePart == tpNoTime ? std::trunc(readDate(false)) != std::trunc(previous)
                                       : readDate(false) != previous);
}

// Day, Month and Year give 0 when there is no date. They go through Date(), so a wrong text may
// bring up its warning here too.
int TZCustomDateEdit::Day()
{
    const TDateTime date = Date();
    return date == NoDate ? 0 : DayOfDate(date);
}

int TZCustomDateEdit::Month()
{
    const TDateTime date = Date();
    return date == NoDate ? 0 : MonthOfDate(date);
}

int TZCustomDateEdit::Year()
{
    const TDateTime date = Date();
    return date == NoDate ? 0 : YearOfDate(date);
}

void TZCustomDateEdit::SetDatePart(TDateParts value)
{
    m_datePart = value;
    RebuildEditMask();
}

void TZCustomDateEdit::SetTimePart(TTimePartKind value)
{
    m_timePart = value;
    RebuildEditMask();
}

void TZCustomDateEdit::SetBlanksChar(QChar value)
{
    // Control characters (codes below 32) cannot stand as a visible blank and are replaced by a
    // space.
    m_blanksChar = value.unicode() < 32 ? QLatin1Char(' ') : value;
    RebuildEditMask();
}

void TZCustomDateEdit::SetDefaultToday(bool value)
{
    m_defaultToday = value;
    if (value && readDate(false) == NoDate)
        SetDate(TodayDate());
}

void TZCustomDateEdit::SetPopupColor(const QColor &value)
{
    m_popupColor = value;
    // Until a colour has been set, the popup maker leaves the calendar its own; from then on
    // calendars made later get this one as well.
    m_popupColorSet = true;
    if (TZPopupWindow *popup = MadePopup())
        applyPopupColor(popup, value);
}

void TZCustomDateEdit::SetStartOfWeek(TDayOfWeekName value)
{
    m_startOfWeek = value;
    UpdatePopupCalendar();
}

void TZCustomDateEdit::SetWeekends(const TDaysOfWeek &value)
{
    m_weekends = value;
    UpdatePopupCalendar();
}

void TZCustomDateEdit::SetWeekendColor(const QColor &value)
{
    m_weekendColor = value;
    UpdatePopupCalendar();
}

void TZCustomDateEdit::SetCalendarHints(const QStringList &value)
{
    // At most the first four hints are kept.
    m_calendarHints = value.mid(0, 4);
    UpdatePopupCalendar();
}

TPopupCalendar *TZCustomDateEdit::PopupCalendar() const
{
    return qobject_cast<TPopupCalendar *>(Popup());
}

// Gives a calendar that is already made the same settings the popup maker gives a new one; a
// setting added to one belongs in the other too.
void TZCustomDateEdit::UpdatePopupCalendar()
{
    ConfigurePopupCalendar(MadePopup(), m_startOfWeek, m_weekends, m_weekendColor, m_calendarHints);
    if (auto *calendar = qobject_cast<TPopupCalendar *>(MadePopup())) {
        calendar->SetDateButtons(m_clearButton, m_nowButton);
        calendar->SetWeekNumbers(m_weekNumbers);
    }
}

void TZCustomDateEdit::SetDateButtons(bool clear, bool now)
{
    m_clearButton = clear;
    m_nowButton = now;
    UpdatePopupCalendar();
}

void TZCustomDateEdit::SetWeekNumbers(bool on)
{
    m_weekNumbers = on;
    UpdatePopupCalendar();
}

// The value passed in is ignored: the calendar opens on the date in the text, without its time, or
// on the current moment when there is none.
void TZCustomDateEdit::SetPopupValue(const QVariant &)
{
    const TDateTime date = readDate(false);
    if (TZPopupWindow *popup = MadePopup())
        popup->SetValue(date == NoDate ? QVariant(NowDateTime()) : QVariant(std::trunc(date)));
}

// Lets OnAcceptDate change or refuse the pick before it is written; false refuses it. The
// handler's date waits in m_acceptedDate for AcceptValue, and the flag is cleared first so that an
// earlier pick is not used again.
bool TZCustomDateEdit::AcceptPopup(const QVariant &value)
{
    m_hasAcceptedDate = false;
    if (!OnAcceptDate)
        return true;
    TDateTime date = NoDate;
    bool ok = false;
    // An empty value reaches the handler as NoDate, one that is no number as the default date.
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty()) {
        date = value.toDouble(&ok);
        if (!ok)
            date = defaultDate();
    }
    bool action = true;
    OnAcceptDate(this, date, action);
    if (!action)
        return false;
    m_acceptedDate = date;
    m_hasAcceptedDate = true;
    return true;
}

void TZCustomDateEdit::AcceptValue(const QVariant &value)
{
    // Writing the text stays quiet inside the block. The guard ends the silence before the single
    // MaskEditChange below, which comes only when SetDate found a real change.
    SetSuppressChange(true);
    {
        auto guard = qScopeGuard([this] { SetSuppressChange(false); });
        TDateTime picked = m_hasAcceptedDate ? m_acceptedDate : value.toDouble();
        const TPopupCalendar *calendar = qobject_cast<TPopupCalendar *>(MadePopup());
        const bool now = calendar && calendar->Pick() == TPopupCalendar::pkNow;
        // The calendar picks a day: the time typed stays (midnight in an empty field);
        // "Most" brings its own time.
        if (m_timePart != tpNoTime && picked != NoDate && !now) {
            // With 2026.03.05 10:30 in the field, picking 12 March gives 2026.03.12 10:30: the
            // picked whole day plus the old fraction 0.4375.
            const TDateTime current = readDate(false);
            picked = std::trunc(picked) + (current == NoDate ? 0.0 : current - std::trunc(current));
        }
        SetDate(picked);
        m_hasAcceptedDate = false;
    }
    if (isModified())
        MaskEditChange();
}

void TZCustomDateEdit::keyPressEvent(QKeyEvent *event)
{
    // A date is written with its separators ("2027.01.05 10:00"): a part's figures have
    // already carried the cursor past the separators after it, so a separator or blank
    // typed then is one of those and is dropped (a blank would otherwise take the next
    // part's first place).
    const QString typed = event->text();
    // Shortcuts pass through, and so does a key typed over a selection, which replaces text
    // instead of following a finished part.
    if (typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isDigit() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !hasSelectedText()) {
        const QString text = displayText();
        // Walks back over the whole run of separators before the cursor. In "yyyy.mm.dd. hh:nn"
        // the cursor stands at 12 after the day, with a blank at 11 and a dot at 10, so either of
        // the two is dropped.
        for (int at = cursorPosition() - 1; at >= 0 && at < m_dateFormat.size() && !m_dateFormat.at(at).isLetter();
             --at)
            if (text.at(at) == typed.at(0)) {
                event->accept();
                return;
            }
    }
    if (IsPopupVisible() && PopupCalendar()) {
        switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // While the calendar is open these keys move in it; the line edit does not get them,
            // so the text cursor stays. Other keys go on to the base class.
            PopupCalendar()->PopupKeyDown(event);
            event->accept();
            return;
        default:
            break;
        }
    }
    TZCustomComboEdit::keyPressEvent(event);
}

// Judges the text without a message and without touching m_stored. With a time, an empty part
// counts as a fault, so an empty field gives false; the callers here ask HasDateText first.
bool TZCustomDateEdit::TryDateFromTextOnly() const
{
    if (m_timePart != tpNoTime) {
        QStringList wrong;
        readMoment(MaskedText(), true, wrong);
        return wrong.isEmpty();
    }
    TDateTime date = NoDate;
    return TryDateFromText(m_dateFormat, MaskedText(), date) && date >= EncodeDateParts(1900, 1, 1);
}

// Returns the message for a wrong text, or an empty string when the text is good. An empty field
// is no fault.
QString TZCustomDateEdit::TextFault() const
{
    if (!HasDateText())
        return QString();
    const QString text = MaskedText();
    if (m_timePart != tpNoTime) {
        QStringList wrong;
        readMoment(text, true, wrong);
        return wrong.isEmpty() ? QString() : InvalidMomentFieldMessage(this, text, wrong);
    }
    return TryDateFromTextOnly() ? QString() : InvalidDateFieldMessage(this, text);
}

// Returns false when the field may not be left. The same wrong text is refused each time but told
// once; a good text clears m_reportedText, so a later repeat of the error is told again.
bool TZCustomDateEdit::checkDateOnExit()
{
    if (!m_checkOnExit || !HasDateText())
        return true;
    TDateTime date = NoDate;
    const QString text = MaskedText();
    if (m_timePart != tpNoTime) {
        const QString fault = TextFault();
        if (fault.isEmpty()) {
            m_reportedText.clear();
            return true;
        }
        m_stored = NoDate;
        if (text != m_reportedText) {
            m_reportedText = text;
            RefuseTypedDate(fault);
        }
        return false;
    }
    if (TryDateFromText(m_dateFormat, text, date) && date >= EncodeDateParts(1900, 1, 1)) {
        m_reportedText.clear();
        return true;
    }
    m_stored = NoDate;
    reportInvalidDate(text);
    return false;
}

// The text is noted before the message goes up, so another check of the same text meanwhile does
// not tell it twice. Date() and the exit check share this note.
void TZCustomDateEdit::reportInvalidDate(const QString &text)
{
    if (text == m_reportedText)
        return;
    m_reportedText = text;
    RefuseTypedDate(InvalidDateFieldMessage(this, text));
}

namespace {

// The label a user reads for a date field.
QString dateFieldCaption(const QWidget *field)
{
    // The field's label: a label whose buddy is this editor, the row label of a form, or
    // the label left of it in a grid.
    QString caption;
    // A buddy label anywhere in the window comes first, since it names the field wherever the two
    // are laid out.
    if (QWidget *top = field->window())
        for (QLabel *label : top->findChildren<QLabel *>())
            if (label->buddy() == field && !label->text().isEmpty()) {
                caption = label->text();
                break;
            }
    if (caption.isEmpty() && field->parentWidget()) {
        QLayout *layout = field->parentWidget()->layout();
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(field))))
                caption = label->text();
        } else {
            // The field may sit in a nested grid, so the grids under the parent are searched;
            // indexOf is -1 for those that do not hold it. Only the cell directly to the left is
            // looked at.
            for (auto *grid : field->parentWidget()->findChildren<QGridLayout *>()) {
                const int index = grid->indexOf(field);
                if (index < 0)
                    continue;
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(index, &row, &column, &rows, &columns);
                if (QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
                    if (auto *label = qobject_cast<QLabel *>(left->widget()))
                        caption = label->text();
                break;
            }
        }
    }
    // A field without a label of its own is named by its accessible name.
    if (caption.isEmpty())
        caption = field->accessibleName();
    // The shortcut mark and closing colons go, because the messages add their own colon: "&Start:"
    // becomes "Start".
    caption = caption.remove(QLatin1Char('&')).trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

} // namespace

// With the default texts, month 13 in a field labelled Start reads: Start: "2026.13.05 10:00" nem
// lehet időpont: hónap: 13!
QString InvalidMomentFieldMessage(const QWidget *field, const QString &text, const QStringList &wrongParts)
{
    const QString caption = dateFieldCaption(field);
    const QString parts = wrongParts.join(QStringLiteral(", "));
    return caption.isEmpty()
               ? FormatB(GetLangText(9954008, QStringLiteral("\"%s\" nem lehet időpont: %s!")), {text, parts})
               : FormatB(GetLangText(9954001, QStringLiteral("%s: \"%s\" nem lehet időpont: %s!")),
                         {caption, text, parts});
}

void RefuseTypedDate(const QString &message)
{
    AppMessageDlg(message, mtWarning, mbOK);
}

QString InvalidDateFieldMessage(const QWidget *field, const QString &text)
{
    const QString caption = dateFieldCaption(field);
    return caption.isEmpty()
               ? InvalidDateMessage(text)
               : FormatB(GetLangText(9520002, QStringLiteral("%s: \"%s\" nem érvényes dátum!")), {caption, text});
}

// Checks the text when the user really leaves the field. Opening a popup or switching windows is
// not leaving, and goes to the base class alone.
void TZCustomDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_checkingExit || IsPopupVisible() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason) {
        TZCustomComboEdit::focusOutEvent(event);
        return;
    }
    // The warning and the setFocus below can cause further focus events; while the flag is set
    // they do not start a second check.
    m_checkingExit = true;
    auto guard = qScopeGuard([this] { m_checkingExit = false; });
    TZCustomComboEdit::focusOutEvent(event);
    // The window's cancel button takes nothing from the window: it is reached with the text
    // kept, so a date that names no day never holds the user in a window being left.
    QWidget *next = QApplication::focusWidget();
    if (next && next != this && next->window() == window() && IsCancelButton(next) && HasDateText() &&
        !TryDateFromTextOnly())
        return;
    // A refused text takes the focus back, and OnExit is not emitted; it comes only after a passed
    // check.
    if (!checkDateOnExit()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    emit OnExit();
}

QSize TZCustomDateEdit::minimumSizeHint() const
{
    // The line edit's own hint is 17 "x" wide plus its frame, margins and button.
    const QFontMetrics metrics = fontMetrics();
    // What remains after taking off the 17 letters is the frame, margins and button. The base hint
    // is called by name so that an override of sizeHint does not change the sum.
    const int chrome = QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // The mask's text with every position filled: as wide as a typed date.
    QString date = displayText();
    // Filling the blanks keeps the minimum width from depending on how much has been typed;
    // without any mask text a sample date is measured.
    date.replace(m_blanksChar, QLatin1Char('0'));
    if (date.trimmed().isEmpty())
        date = QStringLiteral("0000.00.00.");
    return {chrome + metrics.horizontalAdvance(date) + 2, TZCustomComboEdit::minimumSizeHint().height()};
}

void TZCustomDateEdit::changeEvent(QEvent *event)
{
    TZCustomComboEdit::changeEvent(event);
    // The order of parts and the separators come from the locale, so format and mask are built
    // again and the date is carried over.
    if (event->type() == QEvent::LocaleChange)
        RebuildEditMask();
}

TZDateEdit::TZDateEdit(QWidget *parent) : TZCustomDateEdit(parent)
{
    RebuildEditMask();
}

TZDateTimeEdit::TZDateTimeEdit(QWidget *parent) : TZCustomDateEdit(parent)
{
    // SetTimePart rebuilds the mask itself, so no separate RebuildEditMask call is needed.
    SetTimePart(tpMinutes);
}

// Reads through Date(), so a wrong text can bring up its warning; no date gives a null QDateTime.
QDateTime TZDateTimeEdit::DateTime()
{
    const TDateTime value = Date();
    return value == NoDate ? QDateTime() : qiro::ToQDateTime(value);
}

void TZDateTimeEdit::SetDateTime(const QDateTime &value)
{
    // An invalid value empties the field, or puts in today when the field defaults to today.
    SetDate(value.isValid() ? qiro::ToDateTime(value) : NoDate);
}
