/*
 * Lets the user pick a period by typed dates, preset buttons or month boxes. The date arithmetic
 * stands in free functions that touch no widget; the form writes their results into its two date
 * edits. m_months mirrors the month boxes, and m_preset holds the chosen preset's number, or -1
 * once a month box is clicked. ShowDateIntervalDialog calls Prepare before exec() and copies the
 * dates and the preset back only after CheckDates has let the form close.
 */
#include "controls/dateinterval.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <memory>

namespace {

// Monday = 1 ... Sunday = 7.
int mondayBasedDay(TDateTime day)
{
    // DayOfWeekNumber counts from Sunday = 1, so Monday's 2 becomes 1 and Sunday's 1 becomes 7.
    const int weekday = DayOfWeekNumber(day);
    return weekday == 1 ? 7 : weekday - 1;
}

void setLinkedCaption(TZCtrlCaption *link, int id, const QString &text)
{
    link->SetDefCaption(text);
    link->SetLanguageID(id);
}

struct PresetButtonDef
{
    // The number DateIntervalPresetDates switches on, and also the index into the constructor's
    // array of 14 button members, so it must stay within 0 to 13.
    int preset;
    const char *name;
    int id;
    const char *text;
    // Counted from the top of the button block: the constructor adds 2 for the labels and date
    // edits above, so row 0 is grid row 2.
    int row, column;
};

// Four columns of buttons of at least 80 x 20; the last row holds the next-period presets.
const PresetButtonDef kPresetButtons[] = {
    {0, "btnActualDay", -10284, "Aktuális na&p", 0, 0},   {2, "btnthisweek", -10279, "Aktuális hét", 0, 1},
    {4, "btnActualMonth", -10278, "Aktuális &hónap", 0, 2}, {7, "btnActualYear", -10277, "Aktuális é&v", 0, 3},
    {1, "btnprevday", -10285, "Előző n&ap", 1, 0},        {3, "btnprevweek", -10282, "Elmúlt hét", 1, 1},
    {6, "btnLastMonth", -10281, "El&múlt hónap", 1, 2},    {8, "btnLastYear", -10280, "&Elmúlt év", 1, 3},
    {5, "btnprev30day", 1011294, "Előző 30 nap", 2, 2},    {9, "btnprev365day", 1011295, "Előző 365 nap", 2, 3},
    {10, "btnnextday", -10283, "Következő nap", 3, 0},     {11, "btnnext7day", 1011633, "Köv 7 nap", 3, 1},
    {12, "btnnext30day", 1011634, "Köv 30 nap", 3, 2},     {13, "btnnext365day", 1011635, "Köv 365 nap", 3, 3},
};

// The accelerators must differ: the first nine months use their second digit, the last three their
// initial letter.
const char *const kDialogMonthCaptions[12] = {
    "0&1 - Január",    "0&2 - Február",   "0&3 - Március", "0&4 - Április", "0&5 - Május",    "0&6 - Június",
    "0&7 - Július",    "0&8 - Augusztus", "0&9 - Szeptember", "10 - &Október", "11 - &November", "12 - &December"};

} // namespace

// Runs from the first day of startMonth to the last day of endMonth, both in the same year: 2024
// with months 2 and 2 gives 1 to 29 February.
void MonthRangeDates(int year, int startMonth, int endMonth, TDateTime &from, TDateTime &to)
{
    from = EncodeDateParts(year, startMonth, 1);
    to = EncodeDateParts(year, endMonth, DaysInMonth(year, endMonth));
}

// Turns the ticks into one unbroken run, ticking the gaps in the array itself, and returns the
// last month, or 0 when nothing is ticked. Ticks on 3 and 6 set start to 3, then fill 3 to 6 and
// return 6. Unticking a month inside a run therefore brings it back; only the ends can be
// shortened.
int TickedMonthRange(bool (&months)[12], int &start)
{
    start = 1;
    int end = 0;
    for (int m = 1; m <= 12; ++m) {
        if (!months[m - 1])
            continue;
        // start is 1 both before a tick is found and when January is ticked; months[0] tells the
        // two apart.
        if (start != 1 || months[0]) {
            for (int k = start; k <= m; ++k)
                months[k - 1] = true;
        } else {
            start = m;
        }
        end = m;
    }
    return end;
}

// Returns false for an unknown number and leaves from and to untouched, which
// ApplyDateIntervalPreset relies on.
bool DateIntervalPresetDates(int preset, TDateTime today, TDateTime &from, TDateTime &to)
{
    // Drops the time of day, so that the results are whole days.
    today = std::trunc(today);
    const int d = mondayBasedDay(today);
    const int year = YearOfDate(today);
    const int month = MonthOfDate(today);
    switch (preset) {
    case 0:
        from = to = today;
        return true;
    case 1:
        from = to = today - 1;
        return true;
    case 2:
        // On a Wednesday d is 3, so from is two days back, on Monday, and to is the Sunday after
        // it.
        from = today - d + 1;
        to = from + 6;
        return true;
    case 3:
        // On a Wednesday this gives today - 9 to today - 3, the Monday and Sunday of the week
        // before.
        from = today - d - 6;
        to = today - d;
        return true;
    case 4:
        MonthRangeDates(year, month, month, from, to);
        return true;
    case 5:
        from = today - 30;
        to = today;
        return true;
    case 6:
        // January has its previous month in the year before.
        if (month == 1)
            MonthRangeDates(year - 1, 12, 12, from, to);
        else
            MonthRangeDates(year, month - 1, month - 1, from, to);
        return true;
    case 7:
        MonthRangeDates(year, 1, 12, from, to);
        return true;
    case 8:
        MonthRangeDates(year - 1, 1, 12, from, to);
        return true;
    case 9:
        from = today - 364;
        to = today;
        return true;
    case 10:
        from = to = today + 1;
        return true;
    case 11:
        from = today + 1;
        to = today + 8;
        return true;
    case 12:
        from = today + 1;
        to = today + 31;
        return true;
    case 13:
        from = today + 1;
        to = today + 366;
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------
// TfrmDateInterval

TfrmDateInterval::TfrmDateInterval(QWidget *parent) : TZForm(parent, Qt::Tool)
{
    SetName(QStringLiteral("frmDateInterval"));
    setWindowTitle(QStringLiteral("Időszak"));
    Language()->SetLanguageID(1008373);
    auto *grid = new QGridLayout(this);

    lblFrom = new TZLabel(QStringLiteral("Tó&l"), this);
    setLinkedCaption(lblFrom->Language(), 1008223, QStringLiteral("Tó&l"));
    lblTo = new TZLabel(QStringLiteral("I&g"), this);
    setLinkedCaption(lblTo->Language(), 1008224, QStringLiteral("I&g"));
    medFrom = new TZDateEdit(this);
    medFrom->SetName(QStringLiteral("medFrom"));
    medFrom->SetGlyphKind(TZCustomComboEdit::gkDropDown);
    medFrom->setFixedWidth(113);
    medTo = new TZDateEdit(this);
    medTo->SetName(QStringLiteral("medTo"));
    medTo->SetGlyphKind(TZCustomComboEdit::gkDropDown);
    medTo->setFixedWidth(113);
    lblFrom->SetFocusControl(medFrom);
    lblTo->SetFocusControl(medTo);
    grid->addWidget(lblFrom, 0, 0);
    grid->addWidget(lblTo, 0, 2);
    grid->addWidget(medFrom, 1, 0, 1, 2);
    grid->addWidget(medTo, 1, 2, 1, 2);

    // Ordered by preset number, while kPresetButtons is ordered by place on the form. The table
    // has to name each number from 0 to 13 once, or a button member would stay unset.
    TZButton **fields[14] = {&btnActualDay, &btnprevday,   &btnthisweek,   &btnprevweek,  &btnActualMonth,
                             &btnprev30day, &btnLastMonth, &btnActualYear, &btnLastYear,  &btnprev365day,
                             &btnnextday,   &btnnext7day,  &btnnext30day,  &btnnext365day};
    for (const PresetButtonDef &def : kPresetButtons) {
        auto *button = new TZButton(QString::fromUtf8(def.text), this);
        button->SetName(QString::fromLatin1(def.name));
        setLinkedCaption(button->Language(), def.id, QString::fromUtf8(def.text));
        // At least 80 x 20, wider where the caption needs it ("Aktuális hónap" and
        // "Előző 365 nap" do not fit into 80 pixels in the usual fonts).
        button->setMinimumSize(80, 20);
        // A push button with auto-default would click itself on Enter; without it the key goes on
        // to keyPressEvent, which moves the focus.
        button->setAutoDefault(false);
        grid->addWidget(button, 2 + def.row, def.column);
        *fields[def.preset] = button;
        const int preset = def.preset;
        connect(button, &QPushButton::clicked, this, [this, preset] { presetClicked(preset); });
    }

    auto *months = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
        auto *box = new TZCheckBox(QString::fromUtf8(kDialogMonthCaptions[m - 1]), this);
        box->SetName(QStringLiteral("ZCheckBox%1").arg(m));
        // The language ids of the months are consecutive, from 1008230 for January to 1008241 for
        // December.
        setLinkedCaption(box->Language(), 1008229 + m, QString::fromUtf8(kDialogMonthCaptions[m - 1]));
        // Fills two columns of six downwards: August (m = 8) lands in the second row of the right
        // column.
        months->addWidget(box, (m - 1) % 6, (m - 1) / 6);
        MonthBoxes.append(box);
        // toggled also fires when code changes a box, which is why set_honapok raises
        // m_suppressMonthClick.
        connect(box, &QCheckBox::toggled, this, [this] { ZCheckBox1Click(); });
    }
    grid->addLayout(months, 6, 0, 1, 4);

    btnOK = new TZButton(QStringLiteral("&Rendben"), this);
    btnOK->SetName(QStringLiteral("btnOK"));
    setLinkedCaption(btnOK->Language(), -102, QStringLiteral("&Rendben"));
    btnOK->setDefault(true);
    btnCancel = new TZButton(QStringLiteral("&Mégsem"), this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    setLinkedCaption(btnCancel->Language(), -103, QStringLiteral("&Mégsem"));
    btnCancel->setAutoDefault(false);
    grid->addWidget(btnOK, 7, 2);
    grid->addWidget(btnCancel, 7, 3);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

TZButton *TfrmDateInterval::PresetButton(int preset) const
{
    // Must keep the same order as the array in the constructor. A number outside it gives nullptr.
    const TZButton *buttons[14] = {btnActualDay, btnprevday,   btnthisweek,   btnprevweek,  btnActualMonth,
                                   btnprev30day, btnLastMonth, btnActualYear, btnLastYear,  btnprev365day,
                                   btnnextday,   btnnext7day,  btnnext30day,  btnnext365day};
    return preset >= 0 && preset < 14 ? const_cast<TZButton *>(buttons[preset]) : nullptr;
}

// Fills both edits from the preset and clears the month boxes, since a preset and ticked months
// exclude each other. An unknown number changes nothing.
void TfrmDateInterval::ApplyPreset(int preset)
{
    TDateTime from = NoDate, to = NoDate;
    if (!DateIntervalPresetDates(preset, TodayDate(), from, to))
        return;
    medFrom->SetDate(from);
    medTo->SetDate(to);
    m_preset = preset;
    for (bool &month : m_months)
        month = false;
    set_honapok();
    m_lastPresetClick = NowDateTime();
}

void TfrmDateInterval::presetClicked(int preset)
{
    if (is_double_click())
        return;
    ApplyPreset(preset);
}

// Not a plain query: when the click follows the last applied preset closely enough, it also runs
// the OK step, and presetClicked then skips applying the preset again.
bool TfrmDateInterval::is_double_click()
{
    // Half a second, whatever the desktop's double-click time is.
    if (m_lastPresetClick != 0 && NowDateTime() - m_lastPresetClick < 1.0 / 172800) {
        btnOKClick();
        return true;
    }
    return false;
}

void TfrmDateInterval::set_honapok()
{
    // Without the flag, the first setChecked would enter ZCheckBox1Click, which sets m_preset to
    // -1 and reads half-updated boxes back into m_months. The rollback restores the flag on
    // leaving.
    QScopedValueRollback<bool> suppress(m_suppressMonthClick, true);
    for (int i = 0; i < 12 && i < MonthBoxes.size(); ++i)
        MonthBoxes.at(i)->setChecked(m_months[i]);
}

void TfrmDateInterval::set_hocheck()
{
    for (int i = 0; i < 12 && i < MonthBoxes.size(); ++i)
        m_months[i] = MonthBoxes.at(i)->isChecked();
}

// Reads the boxes, closes the gaps between ticks, shows the filled run in the boxes and writes its
// dates. With a from date in 2023, ticks on February and April also tick March and give 1 February
// to 30 April 2023.
void TfrmDateInterval::ZCheckBox1Click()
{
    if (m_suppressMonthClick)
        return;
    m_preset = -1;
    set_hocheck();
    const TDateTime fromDate = medFrom->Date();
    // The year comes from the from date in the edit, so months can be chosen in another year than
    // the current one.
    const int year = fromDate == NoDate ? YearOfDate(TodayDate()) : YearOfDate(fromDate);
    int start = 1;
    const int end = TickedMonthRange(m_months, start);
    // With the last tick removed, the dates stay as they were.
    if (end == 0)
        return;
    set_honapok();
    TDateTime from = NoDate, to = NoDate;
    MonthRangeDates(year, start, end, from, to);
    medFrom->SetDate(from);
    medTo->SetDate(to);
}

// Validates the edits and stores them in m_from and m_to. One missing date is accepted, both
// missing are not. The members are set even when a later test refuses, so they count only once the
// dialog has been accepted.
bool TfrmDateInterval::CheckDates()
{
    const TDateTime from = medFrom->Date();
    const TDateTime to = medTo->Date();
    const auto refuse = [this](int id, const QString &text) {
        AppMessageDlgByID(id, mtCustom, mbOK, text);
        // In month-only mode Prepare has disabled the edits, so there is no field to return to.
        if (medFrom->isEnabled())
            medFrom->setFocus();
        return false;
    };
    if (from == NoDate && to == NoDate)
        return refuse(1008220, QStringLiteral("Adjon meg legalább egy dátumot!"));
    m_from = from;
    m_to = to;
    // An open end date has nothing to compare with and skips the order test.
    if (to != NoDate && from > to)
        return refuse(1008222, QStringLiteral("A kezdő dátum nem lehet későbbi a záró dátumnál!"));
    if (!m_monthOnly)
        return true;
    const double days = to - from;
    // Tests the length, not the calendar: 1 to 28 February differ by 27 and 1 to 31 January by 30,
    // so both pass. The test is needed because the month boxes stay usable in this mode, and March
    // to June gives 121.
    if (days >= 27 && days <= 31)
        return true;
    return refuse(1008732, QStringLiteral("Az időszak csak egy hónap lehet!"));
}

void TfrmDateInterval::btnOKClick()
{
    if (CheckDates())
        accept();
}

// Sets the form up before it is shown. A preset from 0 to 13 is applied to today's date, -1 takes
// over the dates of the caller's edits, and any other number opens with empty dates. Either edit
// may be null and then counts as having no date.
void TfrmDateInterval::Prepare(const QString &title, TZDateEdit *fromEdit, TZDateEdit *toEdit, int preset,
                               bool monthOnly, bool showNext)
{
    m_preset = preset;
    m_from = fromEdit ? fromEdit->Date() : NoDate;
    m_to = toEdit ? toEdit->Date() : NoDate;
    m_title = title;
    // A title taken from a button or label may carry accelerator marks, which a window title would
    // show as they are.
    m_title.remove(QLatin1Char('&'));
    for (int p = 10; p <= 13; ++p)
        PresetButton(p)->setVisible(showNext);
    if (preset >= 0 && preset <= 13) {
        ApplyPreset(preset);
    } else if (preset == -1) {
        medFrom->SetDate(m_from);
        medTo->SetDate(m_to);
    } else {
        medFrom->SetDate(NoDate);
        medTo->SetDate(NoDate);
        m_preset = preset;
    }
    // Read back, because a preset may have replaced the dates taken from the caller's edits.
    m_from = medFrom->Date();
    m_to = medTo->Date();
    m_monthOnly = monthOnly;
    if (monthOnly) {
        for (QWidget *w : {static_cast<QWidget *>(medFrom), static_cast<QWidget *>(medTo)})
            w->setEnabled(false);
        // Leaves presets 4, 5, 6 and 12, whose spans pass the length test in CheckDates. Nothing
        // enables the others again, so a form prepared for this mode keeps it.
        for (int p : {0, 2, 7, 1, 3, 8, 9, 10, 11, 13})
            PresetButton(p)->setEnabled(false);
    }
}

void TfrmDateInterval::showEvent(QShowEvent *event)
{
    if (!m_title.isEmpty()) {
        // Cuts the link to the translated caption first, so that the caller's title is the one
        // that stays.
        Language()->SetLanguageID(0);
        Language()->SetDefCaption(m_title);
        setWindowTitle(m_title);
    }
    TZForm::showEvent(event);
    if (medFrom->isEnabled())
        medFrom->setFocus();
}

// Enter moves the focus on like Tab, and Shift+Enter moves it back. Accepting the event here keeps
// QDialog from pressing the default button while the user is still filling in fields.
void TfrmDateInterval::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool ShowDateIntervalDialog(const QString &title, TZDateEdit *fromEdit, TZDateEdit *toEdit, int &preset,
                            bool monthOnly, bool showNext)
{
    std::unique_ptr<TfrmDateInterval> dialog(new TfrmDateInterval(QApplication::activeWindow()));
    dialog->Prepare(title, fromEdit, toEdit, preset, monthOnly, showNext);
    // Cancelling leaves the caller's edits and preset unchanged.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    if (fromEdit)
        fromEdit->SetDate(dialog->AcceptedFrom());
    if (toEdit)
        toEdit->SetDate(dialog->AcceptedTo());
    // Becomes -1 when the period came from the month boxes, so the next call starts from the dates
    // in the edits.
    preset = dialog->Preset();
    return true;
}

// Fills the edits without showing the dialog. -1 stands for dates chosen freely and leaves them
// alone; another unknown number clears both edits, since from and to then keep NoDate, just as
// Prepare opens empty for it.
void ApplyDateIntervalPreset(TZDateEdit *fromEdit, TZDateEdit *toEdit, int preset)
{
    if (preset == -1)
        return;
    TDateTime from = NoDate, to = NoDate;
    DateIntervalPresetDates(preset, TodayDate(), from, to);
    if (fromEdit)
        fromEdit->SetDate(from);
    if (toEdit)
        toEdit->SetDate(to);
}
