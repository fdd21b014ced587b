// Shared handlers of the customer and user combo edits and small window helpers:
// lookups, date edits, fonts, the clipboard, barcodes and required fields.

#include "shell/datamod.h"

#include "controls/controlhelpers.h"

#include "base/barcodefonts.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zmultidatecalendar.h"
#include "framework/ui/smallhelpers.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QClipboard>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPalette>

namespace {

// The empty value of a combo edit's value kind: 0 for numbers, "" for texts; null
// for other kinds (which stay as they are).
QVariant windowhelpersEmptyValue(const QVariant &value)
{
    // The type decides, not the content. A kind not listed, bool for instance, falls to the
    // default and yields an invalid variant, which both callers take as "leave this edit alone".
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::SChar:
    case QMetaType::UChar:
    {
        // Converted to the value's own type, so that clearing an edit does not change the kind of
        // value it holds.
        QVariant zero(0);
        zero.convert(value.metaType());
        return zero;
    }
    case QMetaType::QString:
        return QString();
    default:
        return QVariant();
    }
}

} // namespace

// Once the text is changed, the stored id no longer belongs to it, so the value goes back to the
// empty value of its kind: 42 becomes 0. An edit whose value is null is not managed this way.
void Tdata_mod::_cmbeChangeEvent(QObject *sender)
{
    auto *edit = qobject_cast<TZCustomComboEdit *>(sender);
    if (!edit || edit->CustomValue().isNull())
        return;
    const QVariant empty = windowhelpersEmptyValue(edit->CustomValue());
    // The type is tested as well, so an empty string counts as a real empty value and not as an
    // unsupported kind.
    if (!empty.isNull() || empty.typeId() == QMetaType::QString)
        edit->SetCustomValue(empty);
}

// Counterpart of _cmbeChangeEvent: text left in the edit while its value is still empty means
// something was typed but no record chosen, so the button is clicked to let the user choose. Empty
// text, a hidden button or a chosen value leave the edit as it is.
void Tdata_mod::_cmbeExitEvent(QObject *sender)
{
    auto *edit = qobject_cast<TZCustomComboEdit *>(sender);
    // Without a handler the button's click does nothing, so no test for one is needed.
    if (!edit || edit->CustomValue().isNull())
        return;
    const QVariant empty = windowhelpersEmptyValue(edit->CustomValue());
    if (empty.isNull() && empty.typeId() != QMetaType::QString)
        return;
    if (edit->ButtonVisible() && edit->CustomValue() == empty && !edit->text().isEmpty())
        edit->ClickButton();
}

void Tdata_mod::DropDownIfEmpty(TZCustomDBLookupComboBox *combo)
{
    if (!combo)
        return;
    const QVariant key = combo->KeyValue();
    bool isNumber = false;
    const double number = key.toDouble(&isNumber);
    // A key counts as empty when it is null, blank or a number not above zero: 0, "0" and -1 open
    // the list, 5 does not. A text such as "ABC" is no number and counts as a chosen key.
    if (key.isNull() || key.toString().isEmpty() || (isNumber && number <= 0))
        combo->DropDown();
}

bool Tdata_mod::FontExists(const QString &fontName)
{
    // A Code 39 family can be served by an encoder instead of an installed font. The hook that
    // answers this may be unset, so it is tested before it is called.
    if (IsCode39FontFamily(fontName) && Code39EncoderAvailable() && Code39EncoderAvailable()())
        return true;
    return QFontDatabase::families().contains(fontName, Qt::CaseInsensitive);
}

void Tdata_mod::CopyTextToClipboard(const QString &text)
{
    // An empty text leaves the clipboard's present content in place.
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

QColor Tdata_mod::EditableColor(bool editable)
{
    return QApplication::palette().color(editable ? QPalette::Base : QPalette::Button);
}

QWidget *Tdata_mod::FormOrActiveForm(QWidget *form)
{
    return form ? form : QApplication::activeWindow();
}

// A part given as 0 is taken from today, but three zeros mean no date. With today 2023-05-10, (0,
// 0, 15) gives 2023-05-15. A combination that does not exist gives a null date, not a shifted one:
// (2023, 2, 29) is null.
QDate Tdata_mod::DateFromParts(int year, int month, int day, const QDate &today)
{
    if (year == 0 && month == 0 && day == 0)
        return QDate();
    const int y = year != 0 ? year : today.year();
    const int m = month != 0 ? month : today.month();
    const int d = day != 0 ? day : today.day();
    if (IsValidDateParts(y, m, d))
        return QDate(y, m, d);
    // 1976 is a leap year: a 29th of February without a year can be kept.
    if (year == 0 && IsValidDateParts(1976, m, d))
        return QDate(1976, m, d);
    return QDate();
}

void Tdata_mod::SetDateEditParts(TZCustomDateEdit *edit, int year, int month, int day)
{
    if (!edit)
        return;
    const QDate date = DateFromParts(year, month, day, qiro::ClockToday());
    // An edit has no null QDate to show, so an impossible date clears it with NoDate.
    edit->SetDate(date.isValid() ? EncodeDateParts(date.year(), date.month(), date.day()) : NoDate);
}

void Tdata_mod::ComposeVehicleTypeText(QLineEdit *target, bool compose, const QLineEdit *brand,
                                       const QLineEdit *model, const QLineEdit *type, const QLineEdit *design,
                                       const QLineEdit *further1, const QLineEdit *further2)
{
    if (!compose || !target)
        return;
    QString text = brand ? brand->text() : QString();
    // Null or empty parts are skipped together with their space, so a gap in the middle does not
    // leave a double space.
    for (const QLineEdit *part : {model, type, design, further1, further2})
        if (part && !part->text().isEmpty())
            text += u' ' + part->text();
    target->setText(text);
}

int Tdata_mod::RepairOrderStateTextId(const QString &state)
{
    // Only the first letter counts, and its case matters; -1 tells the caller there is no text for
    // the state.
    if (state.startsWith(u'P'))
        return 1011717;
    if (state.startsWith(u'R'))
        return 1011716;
    return -1;
}

// Three outcomes: -1 when the text has another prefix, silently, so the caller can try a different
// one; 0 after a message when the prefix fits but the rest is no integer; else the number. With
// prefix "WK", "WK123" gives 123, "WK12a" and a bare "WK" give 0, and "X5" gives -1.
int Tdata_mod::ParseBarcodeNumber(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix))
        return -1;
    bool ok = false;
    const int number = text.mid(prefix.size()).toInt(&ok);
    if (ok)
        return number;
    qiro::detail::ShowShellMessage(GetLangText(1010981, QStringLiteral("Hibás vonalkód!")));
    return 0;
}

bool Tdata_mod::CheckRequiredFieldsFilled(QWidget *container)
{
    // The one check of every window: the first empty required field is named and shown.
    return RequiredFieldsFilled(container);
}

// --- Customer and user combo edits ------------------------------------------------

void Tdata_mod::customerButtonClick(QObject *sender, int mode)
{
    auto *edit = qobject_cast<TZCustomComboEdit *>(sender);
    if (!edit)
        return;
    QString text = edit->text();
    const int chosen =
        TNeighbourServices::ChooseCustomer(edit->window(), edit->CustomValue().toInt(), text, mode);
    // No positive id means nothing was chosen; the edit keeps its text and value.
    if (chosen <= 0)
        return;
    // The text must go in before the value: if _cmbeChangeEvent handles the edit's changes,
    // setting the text resets the value, and an id stored first would be lost.
    edit->setText(text);
    edit->SetCustomValue(chosen);
}

void Tdata_mod::_cmbeCustomerButtonClickEvent(QObject *sender)
{
    customerButtonClick(sender, 0);
}

void Tdata_mod::_cmbeCustomerButtonClickEvent_fromNCAR(QObject *sender)
{
    // The new-vehicle installation's chooser mode.
    customerButtonClick(sender, GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 ? 50 : 0);
}

void Tdata_mod::_cmbeUserButtonClickEvent(QObject *sender)
{
    auto *edit = qobject_cast<TZCustomComboEdit *>(sender);
    if (!edit)
        return;
    QString name;
    const int chosen = TNeighbourServices::ChooseWorker(edit->window(), edit->text(), name);
    if (chosen <= 0)
        return;
    // Text before value, for the same reason as in customerButtonClick.
    edit->setText(name);
    edit->SetCustomValue(chosen);
}

void Tdata_mod::Tcom_1Error(int errorCode)
{
    qiro::detail::ShowShellMessage(QStringLiteral("Serial Port Read Error: ") + QString::number(errorCode));
}

// --- Buttons, two-list dialogs, printers and calendars ------------------------------

void Tdata_mod::SimulateButtonClick(QAbstractButton *button)
{
    if (!button)
        return;
    // A point just inside the button, since a release outside it would not count as a click.
    const QPointF point(1, 1);
    const auto send = [](QAbstractButton *target, QEvent::Type type, const QPointF &at) {
        // Qt's buttons state describes the moment after the event, so the left button is held in a
        // press but no longer in a release.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(button, QEvent::MouseButtonPress, point);
    // The button shows pressed for a moment before it is released.
    QPointer<QAbstractButton> guard(button);
    // The button may be destroyed during these 200 ms, for instance with its window; the timer's
    // context object and the guard both keep the release from reaching a dead button.
    QTimer::singleShot(200, button, [guard, send, point] {
        if (guard)
            send(guard.data(), QEvent::MouseButtonRelease, point);
    });
}

// Rebuilds the source side as all items of the current language minus the separator entry and
// those already chosen: A, B and C with B in DstItems leaves A and C.
void Tdata_mod::FillDualListAvailable(TZDualListDialog *dialog)
{
    if (!dialog)
        return;
    const QString separator(dialog->Language()->ListSeparator());
    dialog->SrcItems.clear();
    for (const QString &item : dialog->Language()->GetStrings().Items())
        if (item != separator && !dialog->DstItems.contains(item))
            dialog->SrcItems.append(item);
}

namespace {

// The lines with the first occurrence of the old text in their whole text replaced.
QStringList windowhelpersReplaceFirst(const QStringList &lines, const QString &oldText,
                                      const QString &newText)
{
    QString whole = lines.join(u'\n');
    const qsizetype at = whole.indexOf(oldText);
    // Returning early also keeps an empty list empty; splitting an empty text would give one blank
    // line.
    if (at < 0 || oldText.isEmpty())
        return lines;
    whole.replace(at, oldText.size(), newText);
    return whole.split(u'\n');
}

} // namespace

void Tdata_mod::RenameDualListItem(TZDualListDialog *dialog, QListWidget *listBox, int index,
                                   const QString &newText)
{
    if (!dialog)
        return;
    TZLangDualStrings *language = dialog->Language();
    // Compared by address: this tells whether the strings in use are the translated list or the
    // default one, so the edited copy is written back to the list it came from.
    const bool translated = &language->GetStrings() == &language->LangItems();
    QStringList items = language->GetStrings().Items();
    if (index < 0 || index >= items.size() || items.at(index) == newText)
        return;
    // Copied before the item is overwritten, because the lists below are still searched for the
    // old text.
    const QString oldText = items.at(index);
    items[index] = newText;
    if (translated)
        language->SetLangItems(items);
    else
        language->SetDefaultItems(items);
    dialog->SrcItems = windowhelpersReplaceFirst(dialog->SrcItems, oldText, newText);
    dialog->DstItems = windowhelpersReplaceFirst(dialog->DstItems, oldText, newText);
    if (listBox) {
        QStringList lines;
        for (int i = 0; i < listBox->count(); ++i)
            lines << listBox->item(i)->text();
        const QStringList renamed = windowhelpersReplaceFirst(lines, oldText, newText);
        // Both bounds are needed: a line break in the new text makes the split yield more lines
        // than the box has rows.
        for (int i = 0; i < listBox->count() && i < renamed.size(); ++i)
            listBox->item(i)->setText(renamed.at(i));
    }
}

bool Tdata_mod::FillPrinterCombo(QComboBox *combo, int &index)
{
    QStringList printers;
    int defaultIndex = -1;
    // Nothing is written to combo or index until a printer is known to exist, so on false the
    // caller's index is unchanged. An index of -1 leaves the combo without a selection.
    GetPrinterList(printers, defaultIndex);
    if (printers.isEmpty() || !combo)
        return false;
    combo->clear();
    combo->addItems(printers);
    index = defaultIndex;
    combo->setCurrentIndex(index);
    return true;
}

QDate Tdata_mod::GetCalendarFirstDate(const TZMultiDateCalendar *calendar)
{
    // The two ends may stand in either order, so the earlier one is picked here and the later one
    // in GetCalendarLastDate.
    return calendar ? qMin(calendar->Date(), calendar->EndDate()) : QDate();
}

QDate Tdata_mod::GetCalendarLastDate(const TZMultiDateCalendar *calendar)
{
    return calendar ? qMax(calendar->Date(), calendar->EndDate()) : QDate();
}
