#include "invoicing/invoicingwidgets.h"

#include "controls/controlhooks.h"

#include "base/conversions.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/formats/formatcalls.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QVariantMap>
#include <QDateEdit>
#include <QLineEdit>
#include <QGroupBox>
#include <QFormLayout>
#include <QScopeGuard>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro::invoicing {

namespace {

// The date texts of the optional date fields: "yyyy.MM.dd".
constexpr int kYearDigits = 4, kPartDigits = 2, kDateParts = 3;

// A typed date text without blanks, and without the closing dot a date of the session's own
// format carries ("2027. 02. 15." reads as "2027.02.15"); pos follows the characters taken out.
QString TypedDateText(const QString &input, int *pos = nullptr)
{
    QString text;
    int at = pos ? *pos : 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!input.at(i).isSpace())
            text += input.at(i);
        else if (pos && i < *pos)
            --at;
    }
    if (text.count(u'.') == kDateParts && text.endsWith(u'.'))
        text.chop(1);
    if (pos)
        *pos = std::min(at, int(text.size()));
    return text;
}

// Whether a text can be, or become by typing on, a date of the field: digits in a year of
// four, a month and a day of two, in that order between dots.
bool DateTextLayout(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() > kDateParts)
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts.at(i).size() > (i == 0 ? kYearDigits : kPartDigits))
            return false;
        for (const QChar c : parts.at(i))
            if (c < u'0' || c > u'9')
                return false;
    }
    return true;
}

// Whether a text is written as a whole date: a four-digit year, a month and a day of one
// or two digits (whether or not such a day exists).
bool WholeDateText(const QString &text)
{
    const QStringList parts = text.split(u'.');
    return DateTextLayout(text) && parts.size() == kDateParts && parts.at(0).size() == kYearDigits &&
           !parts.at(1).isEmpty() && !parts.at(2).isEmpty();
}

// The day a whole date text names; invalid for any other text and for a month or day that
// does not exist (2027.02.30, 2027.13.01).
QDate DateOfText(const QString &text)
{
    if (!WholeDateText(text))
        return {};
    const QStringList parts = text.split(u'.');
    return QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
}

// The invoicing windows' optional date field. Qt's date edit edits a date part by part and
// fixes what it cannot take: an impossible day typed became another day (2027.02.30 became
// 2027.02.03), a month 00 became 01, an empty field took no typed date at all. Here the
// text is typed as it stands (the dots come by themselves after the year and the month, a
// pasted date is taken whole), the field's date follows a text once it names a day, and a
// text that names none is kept as typed: leaving the field or pressing Enter refuses it by
// the field's name and the focus stays, and the press that tried to leave does nothing, so
// that no button acts on a date that was not taken. Reading the field gives no date for it.
class OptionalDateEdit : public QDateEdit
{
public:
    explicit OptionalDateEdit(QWidget *parent) : QDateEdit(parent)
    {
        // Qt's own following of the caret from part to part puts the field's date back over
        // a text being typed.
        disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this,
                   SLOT(_q_editorCursorPositionChanged(int, int)));
        // Its text is typed as written and read by the field itself.
        setProperty(DateFieldTypesItsOwnText, true);
    }

    // The day the field stands for: the typed text's while one is typed, null for none.
    // A text still being typed reads as none; a whole date that names no day too, told once.
    QDate Day() const
    {
        QDate day;
        if (typedDay(day))
            return day == minimumDate() ? QDate() : day;
        if (WholeDateText(shownText()) && m_told != shownText()) {
            m_told = shownText();
            RefuseTypedDate(InvalidDateFieldMessage(this, shownText()));
        }
        return {};
    }

protected:
    QValidator::State validate(QString &input, int &pos) const override
    {
        if (!specialValueText().isEmpty() && input == specialValueText())
            return QValidator::Acceptable;
        int at = pos;
        const QString text = TypedDateText(input, &at);
        if (!DateTextLayout(text))
            return QValidator::Invalid;
        input = text;
        pos = at;
        // Taken while typing once written in full: a month or day of one digit may get its second.
        return text.size() == kYearDigits + 2 * kPartDigits + 2 && inRange(DateOfText(text)) ? QValidator::Acceptable
                                                                                           : QValidator::Intermediate;
    }

    void fixup(QString &input) const override
    {
        const QString text = TypedDateText(input);
        if (text.isEmpty())
            input = specialValueText();
        else if (const QDate day = DateOfText(text); inRange(day))
            input = day.toString(displayFormat());
    }

    QDateTime dateTimeFromText(const QString &text) const override
    {
        const QDate day = DateOfText(TypedDateText(text));
        return QDateTime(inRange(day) ? day : minimumDate(), QTime(0, 0));
    }

    StepEnabled stepEnabled() const override
    {
        return isReadOnly() ? StepEnabled() : StepEnabled(StepUpEnabled | StepDownEnabled);
    }

    // Up and Down step the part the caret stands in: the year, the month or the day.
    void stepBy(int steps) override
    {
        QDate from;
        if (!typedDay(from))
            return;
        if (!from.isValid())
            from = date();
        const int part = int(lineEdit()->text().left(lineEdit()->cursorPosition()).count(u'.'));
        const QDate to = part == 0 ? from.addYears(steps) : part == 1 ? from.addMonths(steps) : from.addDays(steps);
        setDate(std::clamp(to, minimumDate(), maximumDate()));
        const int start = part == 0 ? 0 : kYearDigits + 1 + (part - 1) * (kPartDigits + 1);
        if (lineEdit()->text().size() >= start + kPartDigits)
            lineEdit()->setSelection(start, part == 0 ? kYearDigits : kPartDigits);
    }

    // Tab leaves the field, as it does every other field, instead of stepping its parts.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    // Qt's date edit writes its date over the text on coming back: a text kept stays.
    void focusInEvent(QFocusEvent *event) override { QAbstractSpinBox::focusInEvent(event); }

    void focusOutEvent(QFocusEvent *event) override
    {
        if (takeTyped()) {
            QDateEdit::focusOutEvent(event);
            return;
        }
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        // A message or the calendar over the window, or the window going, is no leaving.
        QWidget *next = QApplication::focusWidget();
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !next ||
            next == this || next->window() != window() || !window()->isVisible())
            return;
        if (IsCancelButton(next)) {
            // Leaving the window takes nothing from it: its cancel button is reached with the
            // text kept; the refusal waits until the focus goes anywhere else.
            watchCancel(next);
            return;
        }
        refuse(event->reason() == Qt::MouseFocusReason ? next : nullptr);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_cancelWatch && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            m_cancelWatch->removeEventFilter(this);
            m_cancelWatch = nullptr;
            // The window closed by the button, or another window or popup in front, leaves
            // nothing to refuse; the focus coming back here neither.
            QWidget *next = QApplication::focusWidget();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && window()->isVisible() &&
                next && next != this && next->window() == window() && !takeTyped())
                refuse(reason == Qt::MouseFocusReason ? next : nullptr);
        }
        return QDateEdit::eventFilter(watched, event);
    }

    void hideEvent(QHideEvent *event) override
    {
        if (takeTyped())
            QDateEdit::hideEvent(event);
        else
            QWidget::hideEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        QLineEdit *edit = lineEdit();
        if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
            if (takeTyped()) {
                QAbstractSpinBox::keyPressEvent(event);
            } else {
                event->accept();
                refuse(nullptr);
            }
            return;
        }
        const QString typed = event->text();
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && typed == QStringLiteral(".") && !edit->hasSelectedText()) {
            // The dot after a year or month is there already: typed again it is passed over.
            const int at = edit->cursorPosition();
            const QString text = edit->text();
            if ((at > 0 && text.at(at - 1) == u'.') || (at < text.size() && text.at(at) == u'.')) {
                if (at < text.size() && text.at(at) == u'.')
                    edit->setCursorPosition(at + 1);
                event->accept();
                return;
            }
        }
        const bool digit = plain && typed.size() == 1 && typed.front() >= u'0' && typed.front() <= u'9';
        if (digit && !edit->hasSelectedText())
            overtypeFullPart(edit);
        const QString before = edit->text();
        QAbstractSpinBox::keyPressEvent(event);
        if (digit && edit->text() != before && !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size()) {
            const QStringList parts = edit->text().split(u'.');
            if (parts.size() < kDateParts && parts.last().size() == (parts.size() == 1 ? kYearDigits : kPartDigits))
                edit->insert(QStringLiteral("."));
        }
    }

private:
    QString shownText() const { return TypedDateText(lineEdit()->text()); }

    // A digit typed into a part written in full takes the place of the digit at the caret
    // (past the dot at a part's end), as in the program's other date fields, so that a date
    // is typed over the one shown.
    static void overtypeFullPart(QLineEdit *edit)
    {
        const QString text = edit->text();
        const auto full = [&text](int at) {
            const int part = int(text.left(at).count(u'.'));
            const int start = at == 0 ? 0 : int(text.lastIndexOf(u'.', at - 1)) + 1;
            const int end = int(text.indexOf(u'.', at));
            return part < kDateParts &&
                   (end < 0 ? int(text.size()) : end) - start >= (part == 0 ? kYearDigits : kPartDigits);
        };
        int at = edit->cursorPosition();
        if (!full(at))
            return;
        if (at < text.size() && text.at(at) == u'.')
            ++at;
        if (at < text.size() && text.at(at) != u'.' && full(at))
            edit->setSelection(at, 1);
        else
            edit->setCursorPosition(at);
    }

    bool inRange(const QDate &day) const { return day.isValid() && day >= minimumDate() && day <= maximumDate(); }

    // The day of the text shown: true with it (invalid for an empty field), false when the
    // text names no day the field can take.
    bool typedDay(QDate &day) const
    {
        day = {};
        const QString text = shownText();
        if (text.isEmpty() || lineEdit()->text() == specialValueText())
            return true;
        day = DateOfText(text);
        return inRange(day);
    }

    // The text shown becomes the field's date (written in full; an emptied field has none);
    // false when it names no day.
    bool takeTyped()
    {
        QDate day;
        if (!typedDay(day))
            return false;
        if (!day.isValid() && lineEdit()->text() != specialValueText())
            setDate(minimumDate());
        else if (day.isValid() && (day != date() || lineEdit()->text() != day.toString(displayFormat())))
            setDate(day);
        return true;
    }

    // The text refused by the field's name, the focus kept; pressed is the widget a mouse
    // press is taking the focus to.
    void refuse(QWidget *pressed)
    {
        m_told = shownText();
        RefuseTypedDate(InvalidDateFieldMessage(this, m_told));
        setFocus(Qt::OtherFocusReason);
        if (pressed)
            eatPress(pressed);
    }

    // The mouse press that took the focus away reaches its widget after the focus moved:
    // the first press that comes is taken out on its way when it goes to that widget, so
    // that the button pressed does not act.
    void eatPress(QWidget *pressed)
    {
        class TPressEater : public QObject
        {
        public:
            TPressEater(QWidget *field, QWidget *pressed) : QObject(field), m_pressed(pressed) {}
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if ((event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) ||
                    !watched->isWidgetType())
                    return false;
                deleteLater();
                qApp->removeEventFilter(this);
                const auto *widget = static_cast<QWidget *>(watched);
                return m_pressed && (widget == m_pressed || m_pressed->isAncestorOf(widget));
            }

        private:
            QPointer<QWidget> m_pressed;
        };
        auto *eater = new TPressEater(this, pressed);
        qApp->installEventFilter(eater);
        // The press comes before the event loop runs again; anything later is the user's.
        QTimer::singleShot(0, eater, [eater] { eater->deleteLater(); });
    }

    void watchCancel(QWidget *button)
    {
        if (m_cancelWatch)
            m_cancelWatch->removeEventFilter(this);
        m_cancelWatch = button;
        button->installEventFilter(this);
    }

    // The text last told as no date: reading it again tells nothing more.
    mutable QString m_told;
    // The cancel button the focus went to while the text named no day.
    QPointer<QWidget> m_cancelWatch;
};

} // namespace

QDateEdit *NewOptionalDateEdit(QWidget *parent, const char *name)
{
    auto *d = new OptionalDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

QString AmountEditText(const qiro::Decimal &value, int decimals)
{
    return value.ToString(decimals).replace(QLatin1Char('.'), TFormatSettings::Current().DecimalSeparator);
}

QString CustomerName(int customerId)
{
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select cus_name from customer where cus_id = :cus_id"), {{QStringLiteral("cus_id"), customerId}});
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("CUS_NAME")).toString();
}

QDate OptionalDate(const QDateEdit *edit)
{
    if (const auto *own = dynamic_cast<const OptionalDateEdit *>(edit))
        return own->Day();
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void SetOptionalDate(QDateEdit *edit, const QDate &date)
{
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

bool ChooseDateRange(QWidget *parent, QDateEdit *from, QDateEdit *to, int &preset, const QString &title)
{
    TfrmDateInterval dialog(parent);
    dialog.Prepare(title, nullptr, nullptr, preset, false, true);
    if (preset < 0) {
        dialog.medFrom->SetDate(OptionalDate(from).isValid() ? qiro::ToDateTime(OptionalDate(from)) : NoDate);
        dialog.medTo->SetDate(OptionalDate(to).isValid() ? qiro::ToDateTime(OptionalDate(to)) : NoDate);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TDateTime f = dialog.AcceptedFrom(), t = dialog.AcceptedTo();
    SetOptionalDate(from, f == NoDate ? QDate() : qiro::ToQDate(f));
    SetOptionalDate(to, t == NoDate ? QDate() : qiro::ToQDate(t));
    preset = dialog.Preset();
    return true;
}

void ApplyDatePreset(QDateEdit *from, QDateEdit *to, int preset)
{
    TDateTime dFrom = NoDate, dTo = NoDate;
    if (!DateIntervalPresetDates(preset, TodayDate(), dFrom, dTo))
        return;
    SetOptionalDate(from, qiro::ToQDate(dFrom));
    SetOptionalDate(to, qiro::ToQDate(dTo));
}

QDate ReplyDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int IndexOfKey(const QComboBox *box, const QVariant &key)
{
    const int wanted = key.toInt();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == wanted)
            return i;
    return -1;
}

QList<QVariantMap> LookupRows(TDataSource *source)
{
    QList<QVariantMap> rows;
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set)
        return rows;
    for (int r = 0; r < set->RecordCount(); ++r) {
        QVariantMap row;
        for (int f = 0; f < set->FieldCount(); ++f) {
            const TField *field = set->Fields(f);
            row.insert(field->FieldName().toUpper(), set->ValueAt(r, field));
        }
        rows << row;
    }
    return rows;
}

int SelectByKey(QComboBox *box, const QVariant &key)
{
    const int at = std::max(0, IndexOfKey(box, key));
    box->setCurrentIndex(at);
    return at;
}

void SelectBuyerPaytype(QComboBox *paytype, bool receipt, bool defaultCashOnly, const QVariantMap &buyer, int &days,
                        bool &deadlineDefault)
{
    if (!receipt) {
        SelectByKey(paytype, buyer.value(QStringLiteral("DEF_PAYTYPE_ID")));
        days = buyer.value(QStringLiteral("CUS_DEADLINE")).toInt();
        deadlineDefault = !buyer.value(QStringLiteral("DEADLINE_DEFAULT")).toString().isEmpty();
        return;
    }
    int cash = -1;
    for (int i = 0; i < paytype->count() && cash < 0; ++i) {
        const QVariantMap row = paytype->itemData(i, Qt::UserRole + 1).toMap();
        if (row.value(QStringLiteral("PTYPE_TYPE")).toInt() == 1 &&
            (!defaultCashOnly || row.value(QStringLiteral("DEFAULT_FLG")).toString() == QLatin1String("y")))
            cash = i;
    }
    if (cash >= 0)
        paytype->setCurrentIndex(cash);
    else
        SelectByKey(paytype, buyer.value(QStringLiteral("DEF_PAYTYPE_ID")));
    days = 0;
    deadlineDefault = true;
}

TVoucherPartnerChooser &VoucherPartnerChooser()
{
    static TVoucherPartnerChooser chooser = [](QWidget *owner, int &customerId, TZCustomComboEdit *edit,
                                               QPlainTextEdit *memo) {
        return ChooseCustomer(customerId, edit, memo, nullptr, true, true, 0, 0, false, false, false, 0, true, 0, 1.0,
                              1.0, true, owner);
    };
    return chooser;
}

bool ChooseVoucherPartner(QWidget *owner, int &customerId, TZCustomComboEdit *edit, QPlainTextEdit *memo,
                          QComboBox *exportType)
{
    int id = customerId;
    if (!VoucherPartnerChooser() || !VoucherPartnerChooser()(owner, id, edit, memo) || id <= 0)
        return false;
    customerId = id;
    if (exportType)
        SelectByKey(exportType, Tdata_mod::Instance()->GetDefaultExportType(id));
    return true;
}

bool ChooseVoucherPartnerQuietly(QWidget *owner, bool &loading, int &customerId, TZCustomComboEdit *edit,
                                 QPlainTextEdit *memo)
{
    if (!edit->isEnabled() || edit->isReadOnly())
        return false;
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([&loading, was] { loading = was; });
    return ChooseVoucherPartner(owner, customerId, edit, memo, nullptr);
}

TWritingGuard::TWritingGuard(bool &writing, QAbstractButton *ok, std::function<void()> after)
    : m_writing(writing), m_after(std::move(after))
{
    m_writing = true;
    ok->setEnabled(false);
}

TWritingGuard::~TWritingGuard()
{
    m_writing = false;
    if (m_after)
        m_after();
}

TZCurrencyEdit *NewAmountEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetDisplayFormat(decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0"));
    e->SetMinValue(-1e15);
    e->SetMaxValue(1e15);
    return e;
}

QDateTime VoucherDay(const QDate &date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

int ApplyPartnerPaymentDefaults(QComboBox *paytype, int customerId)
{
    if (customerId <= 0)
        return 0;
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select c.def_paytype_id, c.def_deadline, c.deadline_default, p.def_deadline pdeadline "
                       "from customer c left join paytype p on p.paytype_id = c.def_paytype_id where c.cus_id = :cus_id"),
        {{QStringLiteral("cus_id"), customerId}});
    if (rows.isEmpty())
        return 0;
    const QVariantMap &r = rows.first();
    SelectByKey(paytype, r.value(QStringLiteral("DEF_PAYTYPE_ID")));
    return r.value(QStringLiteral("DEADLINE_DEFAULT")).toString().isEmpty() ? r.value(QStringLiteral("DEF_DEADLINE")).toInt()
                                                                             : r.value(QStringLiteral("PDEADLINE")).toInt();
}

QPushButton *NewButton(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(text)), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QGroupBox *NewIntermediaryGroup(QWidget *parent, QLineEdit *name, QLineEdit *plate, QLineEdit *idNumber,
                                QLineEdit *dateTime)
{
    auto *group = new QGroupBox(GetLangText(0, QStringLiteral("Kiközvetítő")), parent);
    group->setObjectName(QStringLiteral("grp_delegat"));
    auto *rows = new QFormLayout(group);
    rows->addRow(GetLangText(0, QStringLiteral("Név")), name);
    rows->addRow(GetLangText(0, QStringLiteral("Rendszám")), plate);
    rows->addRow(GetLangText(0, QStringLiteral("Személyi ig. szám")), idNumber);
    rows->addRow(GetLangText(0, QStringLiteral("Dátum, idő")), dateTime);
    return group;
}

QString IntermediaryText(const QLineEdit *name, const QLineEdit *plate, const QLineEdit *idNumber,
                         const QLineEdit *dateTime)
{
    const QString text = JoinFourLines(name->text(), plate->text(), idNumber->text(), dateTime->text());
    return text.trimmed().isEmpty() ? QString() : text;
}

bool ShowRustFee(QAbstractButton *box, QLineEdit *percent)
{
    percent->clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    double value = 0;
    if (!box->isChecked() || !dm || !dm->ApplyRustFee(box, value))
        return false;
    percent->setText(qiro::FixedNumberText(value, 2) + QStringLiteral(" %"));
    return true;
}

void LayOutFormAndButtons(QWidget *dialog, QLayout *form, QPushButton *ok, QPushButton *cancel)
{
    MarkCancelButton(cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void WriteAndAccept(QDialog *dialog, const std::function<bool()> &write)
{
    try {
        if (!write())
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(dialog, e);
        return;
    }
    dialog->accept();
}

bool ChooseOtherCurrencyBank(QComboBox *bank, int currencyId)
{
    const int bankCurrency = bank->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEVIZA")).toInt();
    if (bank->currentData().toInt() <= 0 || bankCurrency <= 0 || bankCurrency == currencyId ||
        AppMessageDlg(GetLangText(1012606, QStringLiteral("A bankszámla devizaneme eltér a számla devizanemétől! "
                                                          "Kiválaszt másik bankszámlát?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    bank->setEnabled(true);
    bank->setFocus();
    return true;
}

QString InvoicePrefixCondition(const QString &alias)
{
    // Document kind 3: the invoices'.
    return QStringLiteral("exists (select 1 from prefix_group g where g.prefix_group_id = %1.prefix_group_id and "
                          "g.bizt_id = 3)")
        .arg(alias);
}

void FillComboFromQuery(QComboBox *box, const QString &sql, const char *key, const char *text, bool empty)
{
    FillComboFromRows(box, qiro::masterdata::RegisterQueryRows(sql), key, text, empty);
}

void FillCurrencyNames(QComboBox *box)
{
    FillComboFromQuery(box,
                       QStringLiteral("select currency_id, name from currency where deleted is null order by currency_id"),
                       "CURRENCY_ID", "NAME", false);
}

void FillExportTypes(QComboBox *box)
{
    FillComboFromQuery(box,
                       QStringLiteral("select item_id, description from code_list where list_name = 'export_type' and "
                                      "deleted is null order by item_id"),
                       "ITEM_ID", "DESCRIPTION", true);
}

QLineEdit *NewNamedLineEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox *NewNamedCombo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void FillComboFromRows(QComboBox *box, const QList<QVariantMap> &rows, const char *key, const char *text, bool empty)
{
    box->clear();
    if (empty)
        box->addItem(QString(), 0);
    for (const QVariantMap &row : rows) {
        box->addItem(row.value(QString::fromLatin1(text)).toString(), row.value(QString::fromLatin1(key)));
        box->setItemData(box->count() - 1, row, Qt::UserRole + 1);
    }
}

namespace {

// A date edit that may stay empty is empty at its minimum date (shown blank).
class TOptionalDateRequiredField : public TZColoredRequiredField
{
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override
    {
        const auto *edit = qobject_cast<const QDateEdit *>(Control());
        return edit && edit->date() == edit->minimumDate();
    }
};

} // namespace

void MarkRequired(QWidget *control)
{
    if (auto *date = qobject_cast<QDateEdit *>(control); date && !GetRequiredField(control)) {
        auto *mark = new TOptionalDateRequiredField(date);
        mark->SetRequired(true);
        mark->UpdateMark();
        QObject::connect(date, &QDateEdit::dateChanged, mark, [mark] { mark->UpdateMark(); });
        return;
    }
    MarkRequiredControl(control);
}

bool ChangeItemsLink(const QString &table, const QString &column, const QString &key, int id,
                     const std::function<bool(const QVariant &first, QVariant &chosen)> &choose)
{
    namespace md = qiro::masterdata;
    const QList<QVariantMap> values = md::RegisterQueryRows(
        QStringLiteral("select distinct %1 from %2 where %1 is not null and %3 = :id").arg(column, table, key),
        {{QStringLiteral("id"), id}});
    if (values.size() > 1 &&
        AppMessageDlg(GetLangText(1011438, QStringLiteral("A tételek között több különböző érték van, mindegyik "
                                                          "tétel az új értéket kapja. Folytatja?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    const QVariant first = values.isEmpty() ? QVariant() : values.first().value(column.toUpper());
    QVariant chosen;
    if (!choose(first, chosen))
        return false;
    FormatExecSql(md::RegisterSession(), QStringLiteral("update %1 set %2 = :value where %3 = :id").arg(table, column, key),
                  {{QStringLiteral("value"), chosen}, {QStringLiteral("id"), id}});
    return true;
}

TSearchLists::TSearchLists(QObject *owner) : m_owner(owner) {}

TSearchLists::~TSearchLists() = default;

TDataSource *TSearchLists::Read(const QString &sql)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(m_owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    q->SetSql({sql});
    try {
        q->Open();
    } catch (const std::exception &) {
        // No list on this server: the criterion offers nothing.
    }
    TDataSource *out = source.get();
    m_queries.push_back(std::move(q));
    m_sources.push_back(std::move(source));
    return out;
}

QComboBox *NewLookupCombo(QWidget *parent, const char *name, TDataSource *source)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItem(QString(), 0);
    const TDataSet *rows = source ? source->DataSet() : nullptr;
    const TField *id = rows && rows->Active() ? rows->FindField(QStringLiteral("ID")) : nullptr;
    const TField *text = rows && rows->Active() ? rows->FindField(QStringLiteral("DESCRIPTION")) : nullptr;
    for (int r = 0; id && text && r < rows->RecordCount(); ++r)
        c->addItem(rows->ValueAt(r, text).toString(), rows->ValueAt(r, id));
    return c;
}

TZDBCheckComboBox *NewLookupCheckCombo(QWidget *parent, const char *name, const char *keyField, TDataSource *source)
{
    auto *c = new TZDBCheckComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->SetKeyField(QLatin1String(keyField));
    c->SetListField(QStringLiteral("DESCRIPTION"));
    c->SetListSource(source);
    return c;
}

void RefillBookingCodes(TZRpcClientDBQuery *query, TZDBCheckComboBox *list, bool outgoing, bool incoming)
{
    const int kind = outgoing == incoming ? 0 : outgoing ? 2 : 1;
    const QStringList ticked = CheckComboSelectedKeys(list);
    query->Close();
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("kind"), kind);
    try {
        query->Open();
    } catch (const std::exception &) {
        // No list on this server: the criterion offers nothing.
    }
    list->GetCheckedList()->Clear();
    if (!ticked.isEmpty())
        CheckComboSelectKeys(list, ticked.join(u','), QStringLiteral(","), true);
}

QString SearchProjectName(const QString &code)
{
    QString name;
    if (!code.trimmed().isEmpty()) {
        try {
            const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
                QStringLiteral("select proj_name from projects where proj_id = :proj"),
                {{QStringLiteral("proj"), code.trimmed()}});
            if (!rows.isEmpty())
                name = rows.first().value(QStringLiteral("PROJ_NAME")).toString();
        } catch (const std::exception &) {
            // No project register on this server: the code alone is shown.
        }
    }
    return name.isEmpty() ? code.trimmed() : name;
}

bool SearchCriteriaEvent(QObject *watched, QEvent *event, QPushButton *search, const QList<QComboBox *> &lookups)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && qobject_cast<QComboBox *>(watched->parent()) &&
        static_cast<QWidget *>(watched)->isWindow())
        search->setDefault(false);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (QComboBox *c : lookups)
            if (watched == c) {
                c->setCurrentIndex(0);
                return true;
            }
    return false;
}

bool PickSearchArticle(QWidget *owner, int &id, QString &number, QString &name)
{
    // The picker writes the article's id and "number name" through the pointers.
    int chosen = id;
    QString text = number;
    if (!TModuleOpeners::Call(owner, QStringLiteral("PickArticleIntoEdit"),
                              {QVariant::fromValue<void *>(&chosen), QVariant::fromValue<void *>(&text)},
                              QStringLiteral("parts")) ||
        chosen <= 0)
        return false;
    id = chosen;
    const qsizetype blank = text.indexOf(u' ');
    number = blank < 0 ? text : text.left(blank);
    name = blank < 0 ? QString() : text.mid(blank + 1);
    return true;
}

void AddSearchResultColumn(TZcxGridDBTableView *view, const QString &field, const QString &caption, bool hidden,
                           bool summed, bool formatted, bool sortKey, int &sortIndex)
{
    TZcxGridDBColumn *column = view->CreateColumn();
    column->setObjectName(view->objectName() + field);
    column->SetFieldName(field);
    column->SetCaption(caption);
    if (hidden) {
        column->SetVisible(false);
        column->SetVisibleForCustomization(false);
        return;
    }
    if (summed || formatted)
        column->SetHeaderAlignment(Qt::AlignRight);
    if (formatted)
        column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    if (summed) {
        column->FooterKind = qiro::grid::skSum;
        column->GroupFooterKind = qiro::grid::skSum;
        column->FooterFormat = column->DisplayFormat;
        column->GroupFooterFormat = column->DisplayFormat;
    }
    if (sortKey) {
        column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        column->SetSortIndex(sortIndex++);
    }
}

bool FocusRowWithKey(TZcxGridDBTableView *view, const TDataSet *rows, const QString &keyField, const QVariant &key)
{
    if (const TField *f = keyField.isEmpty() || !rows ? nullptr : rows->FindField(keyField)) {
        for (int row = 0; row < view->RowCount(); ++row) {
            const int position = view->RowPosition(row);
            if (position >= 0 && rows->ValueAt(position, f).toString() == key.toString()) {
                view->SetFocusedRowIndex(row);
                return true;
            }
        }
    }
    return false;
}

void FocusSearchResultRow(TZcxGridDBTableView *view, const TDataSet *rows, const QString &keyField,
                          const QVariant &key)
{
    if (!FocusRowWithKey(view, rows, keyField, key) && view->RowCount() > 0)
        view->SetFocusedRowIndex(0);
}

QVariant FocusedResultValue(const TZcxGridDBTableView *view, const TDataSet *rows, const QString &field)
{
    const int row = view->FocusedRowIndex();
    const int position = row >= 0 ? view->RowPosition(row) : -1;
    const TField *f = rows->Active() ? rows->FindField(field) : nullptr;
    return position >= 0 && f ? rows->ValueAt(position, f) : QVariant();
}

bool ChangeItemsProject(QWidget *owner, const QString &table, const QString &key, int id,
                        const QString &documentNumber)
{
    const QString projectDialog = QStringLiteral("AskDocumentProject");
    if (!TModuleOpeners::IsRegistered(projectDialog)) {
        TModuleOpeners::Call(owner, projectDialog, {}, QStringLiteral("projects"));
        return false;
    }
    return ChangeItemsLink(table, QStringLiteral("projectguid"), key, id,
                           [&](const QVariant &first, QVariant &chosen) {
                               // The dialog writes the chosen project's guid through the last argument.
                               QString guid = first.toString();
                               if (!TModuleOpeners::Call(owner, projectDialog,
                                                         {guid, documentNumber, QString(),
                                                          QVariant::fromValue<void *>(&guid)},
                                                         QStringLiteral("projects")))
                                   return false;
                               chosen = guid.isEmpty() ? QVariant() : QVariant(guid);
                               return true;
                           });
}

QVariant TempVoucherWriteDoc(int tempHeadId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), tempHeadId);
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    JsonPut(doc, QStringLiteral("psite"), dm->OwnSiteId());
    return doc;
}

} // namespace qiro::invoicing

QTableWidget *qiro::invoicing::NewReadOnlyGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void qiro::invoicing::ChooseWhenLeftUnchosen(QWidget *window, const QEvent *event, TZCustomComboEdit *field,
                                             const int &partnerId, const QWidget *exit)
{
    if (!PartnerFieldLeftUnchosen(event, field, partnerId, exit))
        return;
    QTimer::singleShot(0, window, [window, field, &partnerId] {
        const QWidget *modal = QApplication::activeModalWidget();
        if (partnerId == 0 && !field->text().trimmed().isEmpty() && (!modal || modal == window))
            field->ClickButton();
    });
}

bool qiro::invoicing::PartnerFieldLeftUnchosen(const QEvent *event, const TZCustomComboEdit *field, int partnerId,
                                               const QWidget *exit)
{
    if (event->type() != QEvent::FocusOut || partnerId != 0 || field->ReadOnly() || field->text().trimmed().isEmpty())
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           QApplication::focusWidget() != exit;
}
