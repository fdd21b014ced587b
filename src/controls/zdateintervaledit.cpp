/*
 * Lets a user choose a period by typing two dates, clicking a preset, or ticking months in a
 * drop-down panel. Each route writes into the two date edits, which hold the dates; the interval
 * type, month ticks and ignore toggles are kept in step with them. Edits report through
 * DateChanged, while presets, toggles and month ticks work between BeginUpdate and EndUpdate, so
 * one action gives one OnChange. An open panel holds such a batch too, so its changes are
 * announced when it closes. A shared language object gives registered fields their caption IDs.
 */
#include "controls/zdateintervaledit.h"

#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "controls/zdateedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>

namespace {

struct IntervalTextDef
{
    int id;
    const char *text;
};

// Indexed directly by TDateIntervalText, so the rows must stay in the order of that enum. The text
// is the default caption and the id its language ID, which a language object may later replace.
const IntervalTextDef kIntervalTexts[ditTextCount] = {
    {0, ""},
    {1008223, "-&tól"},
    {0, ""},
    {1008224, "-i&g"},
    {-10284, "Aktuális na&p"},
    {-10279, "Aktuális hét"},
    {-10278, "Aktuális &hónap"},
    {-10277, "Aktuális é&v"},
    {-10285, "Előző n&ap"},
    {-10282, "Elmúlt hét"},
    {-10281, "El&múlt hónap"},
    {-10280, "&Elmúlt év"},
    {1011294, "Előző 30 nap"},
    {1011295, "Előző 365 nap"},
    {-10283, "Következő nap"},
    {1011633, "Köv 7 nap"},
    {1011634, "Köv 30 nap"},
    {1011635, "Köv 365 nap"},
    {1000037, "Bezár"},
    {1008230, "0&1 Január"},
    {1008231, "0&2 Február"},
    {1008232, "0&3 Március"},
    {1008233, "0&4 Április"},
    {1008234, "0&5 Május"},
    {1008235, "0&6 Június"},
    {1008236, "0&7 Július"},
    {1008237, "0&8 Augusztus"},
    {1008238, "0&9 Szeptember"},
    {1008239, "10 &Október"},
    {1008240, "11 &November"},
    {1008241, "12 &December"},
};

// The text of each preset button, by TValidIntervalType.
const TDateIntervalText kPresetText[14] = {ditThisDay,  ditThisWeek,  ditThisMonth, ditThisYear, ditPrevDay,
                                           ditPrevWeek, ditPrevMonth, ditPrev30Day, ditPrevYear, ditPrev365Day,
                                           ditNextDay,  ditNext7Day,  ditNext30Day, ditNext365Day};

// The period dialog's preset index of each interval type from itThisDay on.
int dialogPreset(TIntervalType type)
{
    // Indexed by the distance from itThisDay. The dialog numbers its presets in another order: the
    // type four places after itThisDay has index 4 and becomes preset 1. Types before itThisDay
    // give -1.
    static const int presets[14] = {0, 2, 4, 7, 1, 3, 6, 5, 8, 9, 10, 11, 12, 13};
    const int index = int(type) - int(itThisDay);
    return index >= 0 && index < 14 ? presets[index] : -1;
}

bool isFutureType(TIntervalType type)
{
    // A range test, so the future types must stay next to each other in the enum, from itNextDay
    // to itNext365Day.
    return type >= itNextDay && type <= itNext365Day;
}

// Returns a reference to the pointer, so that the constructor and destructor of the language
// object can set and clear it through this call.
TZDateIntervalEditLangIDs *&defaultLangIDs()
{
    static TZDateIntervalEditLangIDs *instance = nullptr;
    return instance;
}

QString toggleGlyph(bool from, bool open)
{
    if (from)
        return open ? QStringLiteral("\u2190") : QStringLiteral("|\u2192");
    return open ? QStringLiteral("\u2192") : QStringLiteral("\u2190|");
}

} // namespace

// ---------------------------------------------------------------------------------
// TZDateIntervalEditLangIDs

TZDateIntervalEditLangIDs::TZDateIntervalEditLangIDs(QObject *parent) : QObject(parent)
{
    for (int i = 0; i < ditTextCount; ++i)
        m_ids[i] = kIntervalTexts[i].id;
    // The first instance alive becomes the default that new fields register with; later ones leave
    // it alone. When the default is destroyed no existing instance takes its place, only the next
    // one constructed.
    if (!defaultLangIDs())
        defaultLangIDs() = this;
}

TZDateIntervalEditLangIDs::~TZDateIntervalEditLangIDs()
{
    if (defaultLangIDs() == this)
        defaultLangIDs() = nullptr;
    // Each SetLangIDs(nullptr) comes back through RemoveEdit, which takes the field out of
    // m_edits; that is what shortens the list and ends the loop. It also leaves no field pointing
    // at the destroyed object.
    while (!m_edits.isEmpty())
        m_edits.last()->SetLangIDs(nullptr);
}

TZDateIntervalEditLangIDs *TZDateIntervalEditLangIDs::Default()
{
    return defaultLangIDs();
}

void TZDateIntervalEditLangIDs::SetID(TDateIntervalText text, int value)
{
    if (m_ids[text] == value)
        return;
    m_ids[text] = value;
    for (TZDateIntervalEdit *edit : std::as_const(m_edits))
        ApplyTo(edit);
}

// Adding a field twice keeps one entry in the list, but its captions are given the current IDs
// again.
void TZDateIntervalEditLangIDs::AddEdit(TZDateIntervalEdit *edit)
{
    if (!m_edits.contains(edit))
        m_edits.append(edit);
    edit->m_langIDs = this;
    ApplyTo(edit);
}

void TZDateIntervalEditLangIDs::RemoveEdit(TZDateIntervalEdit *edit)
{
    m_edits.removeAll(edit);
    // Cleared only when it still points here, so a field that already belongs to another language
    // object keeps that link.
    if (edit->m_langIDs == this)
        edit->m_langIDs = nullptr;
}

// Relies on Caption returning an object for every value below ditTextCount: the result is used
// without a null check.
void TZDateIntervalEditLangIDs::ApplyTo(TZDateIntervalEdit *edit) const
{
    for (int i = 0; i < ditTextCount; ++i)
        edit->Caption(TDateIntervalText(i))->SetLanguageID(m_ids[i]);
}

// ---------------------------------------------------------------------------------
// TDateForm

TDateForm::TDateForm(TZDateIntervalEdit *edit) : TZForm(edit, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DateForm"));
    ControlPanel = new TZPanel(this);
    ControlPanel->setObjectName(QStringLiteral("ControlPanel"));
}

// A popup window also closes by itself when the user clicks outside it, so hiding is the one event
// that covers every way of closing. The field listens to Deactivated to end its drop-down state.
void TDateForm::hideEvent(QHideEvent *event)
{
    TZForm::hideEvent(event);
    emit Deactivated();
}

void TDateForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Hiding is enough: hideEvent emits Deactivated, and the field then does the rest of the
        // closing.
        hide();
        return;
    }
    TZForm::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------
// TZDateIntervalEdit

TZDateIntervalEdit::TZDateIntervalEdit(QWidget *parent) : QWidget(parent)
{
    // Starting at 1 makes DateChanged only note a change while the children are being built, and
    // m_inLayout likewise holds UpdateControls back until all the labels and edits exist.
    m_updateCount = 1;
    m_inLayout = true;
    m_fromEdit = new TZDateEdit(this);
    m_fromEdit->SetName(QStringLiteral("FromEdit"));
    m_toEdit = new TZDateEdit(this);
    m_toEdit->SetName(QStringLiteral("ToEdit"));
    // The text of an edit still empty is kept as a pattern, by which DateChanged tells an empty
    // date from a partly typed one.
    m_blankText = m_fromEdit->displayText();
    connect(m_fromEdit, &TZCustomMaskEdit::OnChange, this, [this] { DateChanged(); });
    connect(m_toEdit, &TZCustomMaskEdit::OnChange, this, [this] { DateChanged(); });
    m_beforeFrom = new TZLabel(this);
    m_afterFrom = new TZLabel(this);
    m_beforeTo = new TZLabel(this);
    m_afterTo = new TZLabel(this);
    m_beforeFrom->SetFocusControl(m_fromEdit);
    m_afterFrom->SetFocusControl(m_fromEdit);
    m_beforeTo->SetFocusControl(m_toEdit);
    m_afterTo->SetFocusControl(m_toEdit);
    m_dropButton = new TZButton(QStringLiteral("..."), this);
    m_dropButton->setFocusPolicy(Qt::TabFocus);
    connect(m_dropButton, &QPushButton::clicked, this, [this] { SetDropDownVisible(!m_droppedDown); });

    m_form = new TDateForm(this);
    m_form->hide();
    // SetDropDownVisible clears m_droppedDown before it hides the form, so this handler acts only
    // when the form was closed from elsewhere and does not run the closing twice.
    connect(m_form, &TDateForm::Deactivated, this, [this] {
        if (m_droppedDown)
            SetDropDownVisible(false);
    });
    QWidget *panel = m_form->ControlPanel;
    m_close = new TZButton(QString(), panel);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, [this] { SetDropDownVisible(false); });
    for (int i = 0; i < 14; ++i) {
        m_presets[i] = new TZButton(QString(), panel);
        m_presets[i]->setProperty("Tag", i);
        // In a dialog an auto-default button takes over the default role when it gets the focus;
        // without this Enter would no longer belong to the close button.
        m_presets[i]->setAutoDefault(false);
        connect(m_presets[i], &QPushButton::clicked, this, [this, i] { PresetClick(TValidIntervalType(i)); });
    }
    m_bar = new TZPanel(panel);
    m_bar->setFrameStyle(QFrame::NoFrame);
    QFont barFont = m_bar->font();
    barFont.setPointSize(10);
    m_bar->setFont(barFont);
    m_bar->SetText(QString(119, QLatin1Char('-')));
    m_fromToggle = new TZSpeedButton(m_bar);
    m_toToggle = new TZSpeedButton(m_bar);
    for (TZSpeedButton *toggle : {m_fromToggle, m_toToggle}) {
        toggle->setCheckable(true);
        // Uses clicked, which only user action emits, so the setChecked call in applyToggle does
        // not come back to ToggleClick. The month boxes below use toggled, which code triggers
        // too, and so need m_suppressMonthClick.
        connect(toggle, &QToolButton::clicked, this, [this] { ToggleClick(); });
    }
    m_fromToggle->setText(toggleGlyph(true, false));
    m_toToggle->setText(toggleGlyph(false, false));
    m_monthPanel = new TZPanel(panel);
    m_monthPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (int m = 1; m <= 12; ++m) {
        auto *box = new TZCheckBox(m_monthPanel);
        box->setProperty("Tag", m);
        m_months.append(box);
        connect(box, &QCheckBox::toggled, this, [this, m] { MonthClick(m); });
    }
    for (int i = 0; i < ditTextCount; ++i) {
        TZCtrlCaption *link = Caption(TDateIntervalText(i));
        link->SetDefCaption(QString::fromUtf8(kIntervalTexts[i].text));
        link->SetLanguageID(kIntervalTexts[i].id);
    }
    resize(300, 21);
    setFocusPolicy(Qt::TabFocus);
    m_inLayout = false;
    UpdateControls();
    // Set directly rather than through EndUpdate, so building the field emits no OnChange. The
    // default language object comes after this and overrides the IDs taken from the table.
    m_updateCount = 0;
    if (TZDateIntervalEditLangIDs *ids = TZDateIntervalEditLangIDs::Default())
        ids->AddEdit(this);
    LayoutControlPanel();
}

TZDateIntervalEdit::~TZDateIntervalEdit()
{
    // Unregisters the field, or the language object would keep a dangling pointer and use it at
    // the next SetID.
    if (m_langIDs)
        m_langIDs->RemoveEdit(this);
}

void TZDateIntervalEdit::SetLangIDs(TZDateIntervalEditLangIDs *value)
{
    if (m_langIDs)
        m_langIDs->RemoveEdit(this);
    if (value)
        value->AddEdit(this);
}

TZCtrlCaption *TZDateIntervalEdit::Caption(TDateIntervalText text) const
{
    switch (text) {
    case ditBeforeFromLabel:
        return m_beforeFrom->Language();
    case ditAfterFromLabel:
        return m_afterFrom->Language();
    case ditBeforeToLabel:
        return m_beforeTo->Language();
    case ditAfterToLabel:
        return m_afterTo->Language();
    case ditClose:
        return m_close->Language();
    default:
        break;
    }
    // The month texts must be the last, consecutive values of the enum: ditMonth01 gives box 0 and
    // the value eleven further gives box 11.
    if (text >= ditMonth01)
        return m_months.at(text - ditMonth01)->Language();
    for (int i = 0; i < 14; ++i) {
        if (kPresetText[i] == text)
            return m_presets[i]->Language();
    }
    return nullptr;
}

TDateTime TZDateIntervalEdit::FromDate() const
{
    return m_fromEdit->Date();
}

void TZDateIntervalEdit::SetFromDate(TDateTime value)
{
    m_fromEdit->SetDate(value);
}

TDateTime TZDateIntervalEdit::ToDate() const
{
    const TDateTime date = m_toEdit->Date();
    if (date == NoDate)
        return NoDate;
    // With the offset on, the end reaches almost to midnight, so a comparison with times of day
    // includes the whole last day: day 45000 reads as 45000.99999, which is 23:59:59.
    return m_toDateOffset ? std::trunc(date) + 0.99999 : date;
}

void TZDateIntervalEdit::SetToDate(TDateTime value)
{
    m_toEdit->SetDate(std::trunc(value));
}

bool TZDateIntervalEdit::FromIgnore() const
{
    return m_fromToggle->isChecked();
}

bool TZDateIntervalEdit::ToIgnore() const
{
    return m_toToggle->isChecked();
}

// Changes only the look and state of one side, not its date. A side that is down has the same gray
// for background and text, which hides the mask characters; coming up restores the application's
// colours.
void TZDateIntervalEdit::applyToggle(bool from, bool down)
{
    TZSpeedButton *toggle = from ? m_fromToggle : m_toToggle;
    TZDateEdit *edit = from ? m_fromEdit : m_toEdit;
    toggle->setChecked(down);
    toggle->setText(toggleGlyph(from, down));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, down ? QColor(Qt::gray) : QApplication::palette(edit).color(QPalette::Base));
    palette.setColor(QPalette::Text, down ? QColor(Qt::gray) : QApplication::palette(edit).color(QPalette::Text));
    edit->setPalette(palette);
}

void TZDateIntervalEdit::SetFromIgnore(bool value)
{
    applyToggle(true, value);
}

void TZDateIntervalEdit::SetToIgnore(bool value)
{
    applyToggle(false, value);
}

// Clears the date of each side that is down. Releasing a toggle alone changes no date and keeps
// the interval type. The batch joins the signals from both edits into one OnChange.
void TZDateIntervalEdit::ToggleClick()
{
    BeginUpdate();
    for (bool from : {true, false}) {
        const bool down = (from ? m_fromToggle : m_toToggle)->isChecked();
        applyToggle(from, down);
        if (down) {
            (from ? m_fromEdit : m_toEdit)->SetDate(NoDate);
            m_intervalType = itNoChange;
        }
    }
    EndUpdate();
}

void TZDateIntervalEdit::BeginUpdate()
{
    ++m_updateCount;
}

void TZDateIntervalEdit::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, so the count cannot fall below zero.
    if (m_updateCount <= 0)
        return;
    if (--m_updateCount == 0 && m_changePending) {
        // Cleared before the signal goes out, so that a change made by an OnChange handler is
        // noted as a new one and not wiped afterwards.
        m_changePending = false;
        Change();
    }
}

void TZDateIntervalEdit::Change()
{
    emit OnChange();
}

void TZDateIntervalEdit::UncheckMonths()
{
    // setChecked emits toggled, which would run MonthClick for each box and rewrite the dates. The
    // rollback restores the earlier value, so this also works inside a caller that already
    // suppresses clicks.
    QScopedValueRollback<bool> suppress(m_suppressMonthClick, true);
    for (TZCheckBox *box : std::as_const(m_months))
        box->setChecked(false);
}

// The month must be 1 to 12. The ticks are set after the dates because outside a batch a date
// change runs DateChanged, which clears all the ticks.
void TZDateIntervalEdit::SetMonth(int year, int month)
{
    TDateTime from = NoDate, to = NoDate;
    MonthRangeDates(year, month, month, from, to);
    m_fromEdit->SetDate(from);
    m_toEdit->SetDate(to);
    {
        QScopedValueRollback<bool> suppress(m_suppressMonthClick, true);
        for (int m = 1; m <= 12; ++m)
            m_months.at(m - 1)->setChecked(m == month);
    }
    if (m_singleMonth)
        m_selectedMonth = month;
}

void TZDateIntervalEdit::applyIntervalDates(TIntervalType value)
{
    const TDateTime today = TodayDate();
    const int year = YearOfDate(today);
    if (value == itNull) {
        m_fromEdit->SetDate(NoDate);
        m_toEdit->SetDate(NoDate);
        return;
    }
    // The month presets go through SetMonth so that the matching month box is ticked as well.
    if (value == itThisMonth) {
        SetMonth(year, MonthOfDate(today));
        return;
    }
    if (value == itPrevMonth) {
        const int month = MonthOfDate(today);
        // In January the previous month lies in the year before: from January 2024 this gives
        // month 12 of 2023.
        SetMonth(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1);
        return;
    }
    // In single month mode a year preset keeps the month and moves only the year: with May
    // selected, the previous year preset in 2024 gives May 2023. Without a selected month the
    // current one is used.
    if (m_singleMonth && (value == itThisYear || value == itPrevYear)) {
        const int month = m_selectedMonth > 0 ? m_selectedMonth : MonthOfDate(today);
        SetMonth(value == itThisYear ? year : year - 1, month);
        return;
    }
    TDateTime from = NoDate, to = NoDate;
    DateIntervalPresetDates(dialogPreset(value), today, from, to);
    m_fromEdit->SetDate(from);
    m_toEdit->SetDate(to);
}

void TZDateIntervalEdit::SetIntervalType(TIntervalType value)
{
    // Asking for the type already set does not recompute the dates; it only releases the two
    // toggles. Callers that need the dates worked out again set m_intervalType to itNoChange
    // first.
    if (value == m_intervalType) {
        SetFromIgnore(false);
        SetToIgnore(false);
        return;
    }
    if (!m_allowFuture && isFutureType(value))
        return;
    if (m_singleMonth && !(value == itNoChange || value == itNull || value == itThisMonth || value == itThisYear ||
                           value == itPrevMonth || value == itPrevYear))
        return;
    // Only records that the dates match no preset; the dates, ticks and toggles stay as they are.
    if (value == itNoChange) {
        m_intervalType = value;
        return;
    }
    BeginUpdate();
    UncheckMonths();
    applyIntervalDates(value);
    const TDateTime today = TodayDate();
    // Without future dates a period still running is cut at today: if a preset ends on 31 May and
    // today is 10 May, the end becomes 10 May.
    if (!m_allowFuture && m_toEdit->Date() > today)
        m_toEdit->SetDate(today);
    // Set before EndUpdate, so an OnChange handler already reads the new type together with the
    // new dates.
    m_intervalType = value;
    SetFromIgnore(false);
    SetToIgnore(false);
    EndUpdate();
}

void TZDateIntervalEdit::DateChanged()
{
    // Inside a batch, or when a correction made below changes an edit again, the change is only
    // noted. Checks on the dates are then up to the code that opened the batch.
    if (m_updateCount > 0 || m_inDateChanged) {
        m_changePending = true;
        return;
    }
    QScopedValueRollback<bool> guard(m_inDateChanged, true);
    m_intervalType = itNoChange;
    BeginUpdate();
    const TDateTime to = m_toEdit->Date();
    // An end before the start is pulled up to the start: with 10 May and 3 May both sides become
    // 10 May. An empty side is left alone.
    if (to != NoDate && to < m_fromEdit->Date())
        m_toEdit->SetDate(m_fromEdit->Date());
    for (bool from : {true, false}) {
        TZDateEdit *edit = from ? m_fromEdit : m_toEdit;
        const int caret = edit->cursorPosition();
        if (edit->Date() != NoDate)
            applyToggle(from, false);
        else if (edit->displayText() == m_blankText)
            applyToggle(from, true);
        else
            applyToggle(from, false);
        edit->setCursorPosition(caret);
    }
    // Set by hand because the edit's own change has to be announced even when nothing was
    // corrected here; EndUpdate then emits OnChange, unless an outer batch is still open.
    m_changePending = true;
    UncheckMonths();
    EndUpdate();
}

void TZDateIntervalEdit::PresetClick(TValidIntervalType type)
{
    const TDateTime now = NowDateTime();
    // Dates count in days, so the milliseconds are divided by 86400000: 500 ms becomes about
    // 0.0000058.
    const double doubleClick = QApplication::doubleClickInterval() / 86400000.0;
    // The button numbers start at itThisDay, which is 2 in TIntervalType, hence the shift; both
    // enums must keep the same order from there on.
    const TIntervalType wanted = TIntervalType(int(type) + 2);
    // A second quick click on the preset now in force closes the panel. A preset that
    // SetIntervalType refused never matches m_intervalType, so double-clicking it does not close.
    if (m_lastPresetClick != 0 && now - m_lastPresetClick < doubleClick && wanted == m_intervalType) {
        SetDropDownVisible(false);
        m_lastPresetClick = 0;
        return;
    }
    SetIntervalType(wanted);
    // m_autoClose holds one bit for each preset, numbered as the buttons are: bit 0 closes the
    // panel after button 0.
    if (m_autoClose & (1u << type))
        SetDropDownVisible(false);
    m_lastPresetClick = now;
}

void TZDateIntervalEdit::MonthClick(int month)
{
    if (m_suppressMonthClick)
        return;
    // Besides marking the dates as chosen by hand, this lets SetIntervalType(itNull) below do its
    // work even if itNull was already the type.
    m_intervalType = itNoChange;
    BeginUpdate();
    QScopedValueRollback<bool> suppress(m_suppressMonthClick, true);
    const TDateTime fromDate = m_fromEdit->Date();
    // The months are taken in the year of the start date, or in the current year when there is
    // none.
    const int year = YearOfDate(fromDate == NoDate ? TodayDate() : fromDate);
    if (m_singleMonth) {
        if (m_months.at(month - 1)->isChecked()) {
            SetMonth(year, month);
        } else {
            m_selectedMonth = 0;
            m_suppressMonthClick = false;
            SetIntervalType(itNull);
        }
        EndUpdate();
        SetDropDownVisible(false);
        return;
    }
    // Makes one unbroken range from the first to the last ticked month. With 2 and 5 ticked, start
    // is 2, then at 5 the boxes 3 and 4 are ticked and the dates run from February to May. A month
    // unticked in the middle is therefore ticked again. With no box ticked the dates stay as they
    // were.
    int start = 0;
    for (int m = 1; m <= 12; ++m) {
        if (!m_months.at(m - 1)->isChecked())
            continue;
        if (start == 0) {
            start = m;
        } else {
            for (int k = start; k <= m; ++k)
                m_months.at(k - 1)->setChecked(true);
        }
        TDateTime from = NoDate, to = NoDate;
        MonthRangeDates(year, start, m, from, to);
        m_fromEdit->SetDate(from);
        m_toEdit->SetDate(to);
    }
    EndUpdate();
}

void TZDateIntervalEdit::SetDropDownVisible(bool value)
{
    if (value == m_droppedDown)
        return;
    m_droppedDown = value;
    if (value) {
        // Stays open until the panel closes, so however many presets or months are tried, OnChange
        // comes once. Every opening must therefore reach the EndUpdate at the end of this method.
        BeginUpdate();
        PositionControlPanel();
        m_form->show();
        (m_singleMonth ? m_presets[vtThisMonth] : m_presets[vtThisDay])->setFocus();
        m_dropButton->setEnabled(false);
        m_lastPresetClick = 0;
        return;
    }
    m_form->hide();
    m_dropButton->setEnabled(true);
    // Comes last, so that OnChange handlers run with the panel already hidden and the button
    // usable again.
    EndUpdate();
}

void TZDateIntervalEdit::SetAllowFutureControls(bool value)
{
    if (value == m_allowFuture)
        return;
    const TIntervalType previous = m_intervalType;
    // Resetting the type first makes SetIntervalType recompute the dates, which applies or lifts
    // the cut at today. A future preset that is no longer allowed is not applied again: its dates
    // stay and the type remains itNoChange.
    m_intervalType = itNoChange;
    m_allowFuture = value;
    if (!(isFutureType(previous) && !value) && previous != itNoChange)
        SetIntervalType(previous);
    LayoutControlPanel();
}

void TZDateIntervalEdit::SetSingleMonthMode(bool value)
{
    if (value == m_singleMonth)
        return;
    // Turning the mode on clears the ticks and the type but keeps the dates; turning it off
    // forgets the month remembered for the year presets.
    m_singleMonth = value;
    if (value) {
        UncheckMonths();
        m_intervalType = itNoChange;
    } else {
        m_selectedMonth = 0;
    }
    LayoutControlPanel();
}

void TZDateIntervalEdit::LayoutControlPanel()
{
    // Counts the button rows including the top bar. The next-period row is the last one, so
    // leaving it out shortens the panel without moving the others.
    const int rows = m_singleMonth ? 2 : (m_allowFuture ? 5 : 4);
    // Cells are 90 by 20 with gaps of 6 and 4: row 1, column 2 starts at x 204, y 36.
    const auto cell = [](int row, int column) { return QRect(12 + 96 * column, 12 + 24 * row, 90, 20); };
    m_bar->setVisible(!m_singleMonth);
    m_bar->setGeometry(12, 12, 282, 20);
    m_fromToggle->setGeometry(0, 0, 20, 20);
    m_toToggle->setGeometry(262, 0, 20, 20);
    m_close->setGeometry(cell(0, 3));
    for (TZButton *button : m_presets)
        button->setVisible(!m_singleMonth);
    if (m_singleMonth) {
        const TValidIntervalType shown[4] = {vtThisMonth, vtThisYear, vtPrevMonth, vtPrevYear};
        for (int c = 0; c < 4; ++c) {
            m_presets[shown[c]]->setVisible(true);
            m_presets[shown[c]]->setGeometry(cell(1, c));
        }
    } else {
        const TValidIntervalType row1[4] = {vtThisDay, vtThisWeek, vtThisMonth, vtThisYear};
        const TValidIntervalType row2[4] = {vtPrevDay, vtPrevWeek, vtPrevMonth, vtPrevYear};
        const TValidIntervalType row4[4] = {vtNextDay, vtNext7Day, vtNext30Day, vtNext365Day};
        for (int c = 0; c < 4; ++c) {
            m_presets[row1[c]]->setGeometry(cell(1, c));
            m_presets[row2[c]]->setGeometry(cell(2, c));
            m_presets[row4[c]]->setGeometry(cell(4, c));
            m_presets[row4[c]]->setVisible(m_allowFuture);
        }
        m_presets[vtPrev30Day]->setGeometry(cell(3, 2));
        m_presets[vtPrev365Day]->setGeometry(cell(3, 3));
    }
    // Leaves 12 pixels below the last row: with 4 rows that row ends at 104 and the months start
    // at 116. The form height below is then 224, which leaves 12 under the month panel too.
    const int top = (20 + 24 * (rows - 1)) + 24;
    m_monthPanel->setGeometry(12, top, 378, 96);
    for (int m = 0; m < 12; ++m)
        m_months.at(m)->setGeometry(8 + 130 * (m / 4), 8 + 21 * (m % 4), 102, 17);
    const QSize inner(402, (20 + 24 * (rows - 1)) + 96 + 36);
    m_form->ControlPanel->setGeometry(QRect(QPoint(0, 0), inner));
    m_form->setFixedSize(inner);
}

// Needs the form's final size, so LayoutControlPanel must have run before. Without a parent the
// form is not moved.
void TZDateIntervalEdit::PositionControlPanel()
{
    if (!parentWidget())
        return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const int w = m_form->width();
    const int h = m_form->height();
    if (m_autoPosition) {
        QList<QRect> areas;
        areas.append(QRect(parentWidget()->mapToGlobal(QPoint(0, 0)), parentWidget()->size()));
        areas.append(window()->frameGeometry());
        if (QScreen *s = screen())
            areas.append(s->geometry());
        // Checks the parent, the window and the screen in turn; a later area can overrule an
        // earlier one, so the screen has the last word. The side changes only when there is room
        // on exactly one. The choices are stored in the members and are the starting point of the
        // next opening.
        for (const QRect &r : std::as_const(areas)) {
            const bool roomAbove = origin.y() - h >= r.top();
            const bool roomBelow = r.bottom() >= origin.y() + height() + h;
            if (roomAbove && !roomBelow)
                m_position = wpAbove;
            else if (!roomAbove && roomBelow)
                m_position = wpBelow;
            if (width() >= w)
                continue;
            const bool fitsLeft = r.right() >= origin.x() + w;
            const bool fitsRight = origin.x() + width() - w >= r.left();
            const bool fitsCentre =
                origin.x() + (width() - w) / 2 >= r.left() && r.right() >= origin.x() + (width() + w) / 2;
            const auto fits = [&](Qt::Alignment a) {
                return a == Qt::AlignLeft ? fitsLeft : a == Qt::AlignRight ? fitsRight : fitsCentre;
            };
            if (fits(m_alignment))
                continue;
            // The alignments to try, by the present one: left, right or centre. The first that
            // fits is taken; if neither does, the present one stays.
            const Qt::Alignment order[3][2] = {{Qt::AlignHCenter, Qt::AlignRight},
                                               {Qt::AlignHCenter, Qt::AlignLeft},
                                               {Qt::AlignRight, Qt::AlignLeft}};
            const int from = m_alignment == Qt::AlignLeft ? 0 : m_alignment == Qt::AlignRight ? 1 : 2;
            for (Qt::Alignment candidate : order[from]) {
                if (fits(candidate)) {
                    m_alignment = candidate;
                    break;
                }
            }
        }
    }
    int x = origin.x();
    if (m_alignment == Qt::AlignRight)
        x = origin.x() + width() - w;
    else if (m_alignment == Qt::AlignHCenter)
        x = origin.x() + (width() - w) / 2;
    const int y = m_position == wpBelow ? origin.y() + height() : origin.y() - h;
    m_form->move(x, y);
}

QList<TZLabel *> TZDateIntervalEdit::labels() const
{
    return {m_beforeFrom, m_afterFrom, m_beforeTo, m_afterTo};
}

void TZDateIntervalEdit::UpdateControls()
{
    if (m_inLayout)
        return;
    // Stops a nested call while the children are being moved and resized.
    QScopedValueRollback<bool> guard(m_inLayout, true);
    const int h = height();
    m_dropButton->setGeometry(width() - h, 0, h, h);
    int labelWidths = 0;
    int nonEmpty = 0;
    for (TZLabel *label : labels()) {
        const bool shown = !label->text().isEmpty();
        label->setVisible(shown);
        if (shown) {
            label->adjustSize();
            labelWidths += label->width();
            ++nonEmpty;
        }
    }
    // What remains after the square button, the labels and a gap of 2 after each edit and each
    // label with text is halved. At 300 by 21 with two labels of 30 and 20 pixels: (300 - 21 - 50
    // - 8) / 2 = 110.
    const int editWidth = qMax(0, (width() - h - labelWidths - 2 * (2 + nonEmpty)) / 2);
    int x = 0;
    const auto place = [&](TZLabel *label) {
        if (label->text().isEmpty())
            return;
        label->move(x, (h - label->height()) / 2);
        x += label->width() + 2;
    };
    place(m_beforeFrom);
    m_fromEdit->setGeometry(x, 0, editWidth, h);
    x += editWidth + 2;
    place(m_afterFrom);
    place(m_beforeTo);
    m_toEdit->setGeometry(x, 0, editWidth, h);
    x += editWidth + 2;
    place(m_afterTo);
}

QSize TZDateIntervalEdit::minimumSizeHint() const
{
    // As UpdateControls places them: the labels with text, two edits, the square button.
    // The button is as wide as the edit is high.
    const int h = std::max(height(), m_fromEdit->sizeHint().height());
    int width = h + 2 * (m_fromEdit->minimumSizeHint().width() + 2);
    for (const TZLabel *label : labels())
        if (!label->text().isEmpty())
            width += label->sizeHint().width() + 2;
    return {width, h};
}

void TZDateIntervalEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The least width follows the height (the button's width).
    if (event->size().height() != event->oldSize().height())
        updateGeometry();
    UpdateControls();
}

void TZDateIntervalEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Closing also ends the batch the open panel holds, so pending changes are announced at
        // this point.
        if (!isEnabled())
            SetDropDownVisible(false);
    } else if (event->type() == QEvent::FontChange) {
        QFont font = this->font();
        // The panel has fixed pixel cells, so a larger font would not fit its buttons. A font
        // sized in pixels reports -1 here and passes unchanged.
        if (font.pointSize() > 8)
            font.setPointSize(8);
        m_form->ControlPanel->setFont(font);
    }
}

void TZDateIntervalEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken only while the panel is open; otherwise it goes on, so that a surrounding
    // dialog can still use it.
    if (event->key() == Qt::Key_Escape && m_droppedDown) {
        SetDropDownVisible(false);
        return;
    }
    QWidget::keyPressEvent(event);
}
