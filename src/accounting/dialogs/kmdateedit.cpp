/*
 * Lets the user pick a date range, optionally with a comparison range and a site. The two select
 * functions at the end build the dialog, fill it through Prepare, run it modally and copy the
 * results out only on OK. The preset buttons and the month boxes go through setRange, and the
 * getters read back what the four date edits then hold. Presets take the year from the accounting
 * working year and the month and day from today's date. The month ticks live both in m_months and
 * in the boxes, with m_settingBoxes marking updates made by the code. A lower limit found in
 * Prepare is enforced by medFromExit, on leaving the start date and again on OK.
 */
#include "accounting/dialogs/kmdateedit.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "accounting/dialogs/kmdialogparts.h"
#include "base/clock.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The '&' marks the access key: the digit for January to September, the first letter of the name
// for the last three. The texts are UTF-8 and have to be read with fromUtf8.
const char *const kMonthCaptions[12] = {"0&1 - Január",  "0&2 - Február",   "0&3 - Március",
                                        "0&4 - Április", "0&5 - Május",     "0&6 - Június",
                                        "0&7 - Július",  "0&8 - Augusztus", "0&9 - Szeptember",
                                        "10 - &Október", "11 - &November",  "12 - &December"};
// The month boxes' text ids run backwards from July on.
const int kMonthIds[12] = {9000289, 9000290, 9000291, 9000292, 9000293, 9000294,
                           9000300, 9000299, 9000298, 9000297, 9000296, 9000295};

TZDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->SetName(QString::fromLatin1(name));
    e->SetGlyphKind(TZCustomComboEdit::gkDropDown);
    e->setMinimumWidth(113);
    return e;
}

// Callers test the result with isValid(), which is how an empty edit is told from a filled one.
QDate dateOf(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// An invalid date is written as NoDate, so passing QDate() empties the edit.
void setDate(TZDateEdit *e, const QDate &d)
{
    e->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

// A day of the working year: today's month and day, the last day of the month where
// the working year's month is shorter.
QDate workingDay(int year, int month, int day)
{
    // With working year 2023 and today 29 February 2024, February 2023 has 28 days, so min(29, 28)
    // gives 28 February 2023.
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(day, first.daysInMonth()));
}

} // namespace

TKMDateEditForm::TKMDateEditForm(QWidget *parent) : TZForm(parent, Qt::Tool)
{
    SetName(QStringLiteral("KMDateEditForm"));
    setWindowTitle(QStringLiteral("Időszak"));
    Language()->SetLanguageID(9000281);
    Language()->SetDefCaption(QStringLiteral("Időszak"));
    auto *outer = new QVBoxLayout(this);

    auto *dates = new QGridLayout;
    medFrom = dateEdit(this, "medFrom");
    medTo = dateEdit(this, "medTo");
    auto *lblFrom = new TZLabel(QStringLiteral("-tó&l"), this);
    KMSetCaption(lblFrom->Language(), 9000283, QStringLiteral("-tó&l"));
    lblFrom->SetFocusControl(medFrom);
    auto *lblTo = new TZLabel(QStringLiteral("-i&g"), this);
    KMSetCaption(lblTo->Language(), 9000284, QStringLiteral("-i&g"));
    lblTo->SetFocusControl(medTo);
    dates->addWidget(medFrom, 0, 0);
    dates->addWidget(lblFrom, 0, 1);
    dates->addWidget(medTo, 1, 0);
    dates->addWidget(lblTo, 1, 1);
    LabAktev = new TZLabel(QString(), this);
    LabAktev->SetName(QStringLiteral("LabAktev"));
    LabAktev->setVisible(false);
    dates->addWidget(LabAktev, 0, 2);
    outer->addLayout(dates);
    // The filter sees the start date lose the focus and then applies the lower limit.
    medFrom->installEventFilter(this);

    auto *presets = new QGridLayout;
    btnActualDay = KMMakeButton(this, "btnActualDay", 9000301, "Aktuális na&p");
    btnActualMonth = KMMakeButton(this, "btnActualMonth", 9000287, "Aktuális &hónap");
    btnActualYear = KMMakeButton(this, "btnActualYear", 9000288, "Aktuális é&v");
    btnLastMonth = KMMakeButton(this, "btnLastMonth", 9000286, "El&múlt hónap");
    btnLastYear = KMMakeButton(this, "btnLastYear", 9000285, "&Elmúlt év");
    presets->addWidget(btnActualDay, 0, 0);
    presets->addWidget(btnActualMonth, 0, 1);
    presets->addWidget(btnActualYear, 0, 2);
    presets->addWidget(btnLastMonth, 1, 1);
    presets->addWidget(btnLastYear, 1, 2);
    outer->addLayout(presets);
    connect(btnActualDay, &QPushButton::clicked, this, [this] { btnActualDayClick(); });
    connect(btnActualMonth, &QPushButton::clicked, this, [this] { btnActualMonthClick(); });
    connect(btnActualYear, &QPushButton::clicked, this, [this] { btnActualYearClick(); });
    connect(btnLastMonth, &QPushButton::clicked, this, [this] { btnLastMonthClick(); });
    connect(btnLastYear, &QPushButton::clicked, this, [this] { btnLastYearClick(); });

    auto *months = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
        auto *box = new TZCheckBox(QString::fromUtf8(kMonthCaptions[m - 1]), this);
        box->SetName(QStringLiteral("ZCheckBox%1").arg(m));
        KMSetCaption(box->Language(), kMonthIds[m - 1], QString::fromUtf8(kMonthCaptions[m - 1]));
        // Filled column by column: January to June go to rows 0 to 5 of column 0, and July (m = 7)
        // starts again at row 0 of column 1.
        months->addWidget(box, (m - 1) % 6, (m - 1) / 6);
        MonthBoxes.append(box);
        // toggled also fires when the code calls setChecked, so the handler relies on
        // m_settingBoxes to tell the user's ticks from its own.
        connect(box, &QCheckBox::toggled, this, [this] { ZCheckBox1Click(); });
    }
    outer->addLayout(months);

    pnlDateLast = new TZPanel(this);
    pnlDateLast->SetName(QStringLiteral("pnlDateLast"));
    auto *prior = new QHBoxLayout(pnlDateLast);
    prior->setContentsMargins(0, 0, 0, 0);
    auto *lblLast = new TZLabel(QStringLiteral("&Elmúlt év"), pnlDateLast);
    KMSetCaption(lblLast->Language(), 9000285, QStringLiteral("&Elmúlt év"));
    lastFrom = dateEdit(pnlDateLast, "lastFrom");
    lastTo = dateEdit(pnlDateLast, "lastTo");
    lblLast->SetFocusControl(lastFrom);
    prior->addWidget(lblLast);
    prior->addWidget(lastFrom);
    prior->addWidget(lastTo);
    outer->addWidget(pnlDateLast);

    auto *site = new QHBoxLayout;
    lblTelep = new TZLabel(QStringLiteral("&Telep"), this);
    KMSetCaption(lblTelep->Language(), 9000282, QStringLiteral("&Telep"));
    telepbox = new TZDBLookupComboBox(this);
    telepbox->SetName(QStringLiteral("telepbox"));
    lblTelep->SetFocusControl(telepbox);
    telepbox->installEventFilter(this);
    site->addWidget(lblTelep);
    site->addWidget(telepbox, 1);
    outer->addLayout(site);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = KMMakeButton(this, "btnOK", -102, "&Rendben");
    btnOK->setDefault(true);
    btnCancel = KMMakeButton(this, "btnCancel", -103, "&Mégsem");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

TKMDateEditForm::~TKMDateEditForm()
{
    // The query exists only when Prepare was asked for the site box.
    if (m_telepq)
        m_telepq->Close();
}

void TKMDateEditForm::Prepare(const QString &captionText, const QDate &from, const QDate &to, bool withSite,
                              const QString &siteCode, int preset, bool withPrior, const QDate &priorFrom,
                              const QDate &priorTo)
{
    // Kept because medFromExit enforces the limit only for presets 20 to 31.
    m_preset = preset;
    const TAccountingGlobals &g = KMGlobals();
    const int calendarYear = qiro::ClockToday().year();
    LabAktev->setText(QString::number(g.workingYear));
    // The working year is displayed only when it differs from the calendar year, as a hint that
    // the presets will not give dates of the current year.
    LabAktev->setVisible(g.workingYear != calendarYear);

    lblTelep->setVisible(withSite);
    telepbox->setVisible(withSite);
    if (withSite) {
        TKMDataModule *km = TKMDataModule::Ensure();
        // The left join keeps sites that have no row in sajat_cegadatok; their company columns are
        // then null.
        m_telepq = KMMakeQuery(
            km ? km->Session() : nullptr,
            {QStringLiteral(
                 "select t.telephely TELEPHELY, t.nev, c.cegnev, c.varos, c.irszam, c.cim, "
                 "c.telefon, c.adoszam, c.kshszam, t.sajat_ceg, t.status, t.export_status, t.tipus, "
                 "t.valodi_cim, t.telepules_status_id, t.aim_kod"),
             QStringLiteral("from k_telephely t left join sajat_cegadatok c on c.telephely = t.telephely"),
             QStringLiteral("order by t.telephely")});
        m_telepq->Open();
        m_telepSource = std::make_unique<TZDataSource>();
        m_telepSource->SetDataSet(m_telepq.get());
        telepbox->SetListSource(m_telepSource.get());
        telepbox->SetKeyField(QStringLiteral("TELEPHELY"));
        telepbox->SetListField(QStringLiteral("TELEPHELY;nev"));
        // An empty site code becomes a null key, which Site() turns back into an empty string.
        telepbox->SetKeyValue(siteCode.isEmpty() ? QVariant() : QVariant(siteCode));
    }
    pnlDateLast->setVisible(withPrior);
    // Only stored here; showEvent puts it on the window.
    m_caption = captionText;

    // With a comparison period the four dates are shown as given, even when empty, and the preset
    // is not evaluated. m_limit stays null here, so medFromExit does nothing.
    if (withPrior) {
        setRange(from, to, priorFrom, priorTo);
        return;
    }
    // Both ends are needed to override the preset; with only one given, the preset below decides.
    // This way out sets no limit either.
    if (from.isValid() && to.isValid()) {
        setRange(from, to);
        return;
    }
    // Without a data module each close date is null, and so is the limit built from them.
    TKMDataModule *km = TKMDataModule::Instance();
    auto closeDay = [km](int kind) { return km ? km->CloseDate(kind).date() : QDate(); };
    // A null date counts as earlier than a real one, and two null dates give null.
    auto later = [](const QDate &a, const QDate &b) {
        return !a.isValid() ? b : (!b.isValid() || a > b ? a : b);
    };
    switch (preset) {
    case 1:
        btnActualDayClick();
        break;
    case 2:
        btnActualMonthClick();
        break;
    case 3:
        btnActualYearClick();
        break;
    case 20:
    case 21:
    case 30:
    case 31: {
        // The limit is the latest close date itself, not the day after. With kind 7 at 31 March
        // and kind 6 at 30 April it is 30 April; presets 30 and 31 may move it further with kind
        // 5.
        m_limit = later(closeDay(7), closeDay(6));
        if (preset >= 30)
            m_limit = later(m_limit, closeDay(5));
        if (preset == 20 || preset == 30)
            btnActualDayClick();
        else
            btnActualYearClick();
        // Has to follow the button handler, which writes the whole range including the start.
        // Preset 21 with working year 2024 and limit 30 April 2024 gives 30 April to 31 December
        // 2024, while the comparison period remains the full year 2023. A null limit leaves the
        // start empty.
        setDate(medFrom, m_limit);
        break;
    }
    default:
        // Reached with at least one end missing: a single given date is shown and the other edit
        // stays empty.
        setRange(from, to);
        break;
    }
}

// Writes all four edits each time. Leaving out the last two arguments empties the comparison
// period, so a caller that wants to keep it must pass its current dates back in.
void TKMDateEditForm::setRange(const QDate &from, const QDate &to, const QDate &priorFrom,
                               const QDate &priorTo)
{
    setDate(medFrom, from);
    setDate(medTo, to);
    setDate(lastFrom, priorFrom);
    setDate(lastTo, priorTo);
}

// The flags are reset before the boxes because setMonthBoxes copies from them. The dates are not
// touched, so the preset handlers can call this after setRange.
void TKMDateEditForm::clearMonths()
{
    for (bool &m : m_months)
        m = false;
    setMonthBoxes();
}

void TKMDateEditForm::setMonthBoxes()
{
    // Each box that changes emits toggled at once. Without the flag, ZCheckBox1Click would read
    // the boxes half updated, overwrite m_months with that state and change the dates. The
    // rollback restores the flag's former value on leaving the function.
    QScopedValueRollback<bool> setting(m_settingBoxes, true);
    for (int i = 0; i < 12; ++i)
        MonthBoxes.at(i)->setChecked(m_months[i]);
}

void TKMDateEditForm::btnActualDayClick()
{
    const QDate today = qiro::ClockToday();
    const QDate day = workingDay(KMGlobals().workingYear, today.month(), today.day());
    // The comparison dates are read and passed back, so this preset leaves them as they were.
    setRange(day, day, dateOf(lastFrom), dateOf(lastTo));
    clearMonths();
}

void TKMDateEditForm::btnActualMonthClick()
{
    const QDate first(KMGlobals().workingYear, qiro::ClockToday().month(), 1);
    // The day before the first of the next month is the month's last day, whatever its length: 1
    // February 2024 leads to 1 March and back to 29 February.
    setRange(first, first.addMonths(1).addDays(-1), dateOf(lastFrom), dateOf(lastTo));
    clearMonths();
}

void TKMDateEditForm::btnActualYearClick()
{
    const int year = KMGlobals().workingYear;
    // Unlike the day and month presets, a year also sets the comparison period, to the full year
    // before it.
    setRange(QDate(year, 1, 1), QDate(year, 12, 31), QDate(year - 1, 1, 1), QDate(year - 1, 12, 31));
    clearMonths();
}

void TKMDateEditForm::btnLastMonthClick()
{
    const QDate thisMonth(KMGlobals().workingYear, qiro::ClockToday().month(), 1);
    // In January this crosses into the year before the working year: from 1 January 2024 it gives
    // 1 to 31 December 2023.
    setRange(thisMonth.addMonths(-1), thisMonth.addDays(-1), dateOf(lastFrom), dateOf(lastTo));
    clearMonths();
}

void TKMDateEditForm::btnLastYearClick()
{
    const int year = KMGlobals().workingYear - 1;
    // Working year 2024 gives 2023 as the period and 2022 as the comparison.
    setRange(QDate(year, 1, 1), QDate(year, 12, 31), QDate(year - 1, 1, 1), QDate(year - 1, 12, 31));
    clearMonths();
}

// Turns the ticked months into one range from the first day of the start month to the last day of
// the end month, and sets the same months of the previous year for comparison.
void TKMDateEditForm::ZCheckBox1Click()
{
    if (m_settingBoxes)
        return;
    for (int i = 0; i < 12; ++i)
        m_months[i] = MonthBoxes.at(i)->isChecked();
    // The year follows the start date already in the edit, so months ticked after the last-year
    // preset fall in that year. The working year serves only when the start is empty.
    const QDate from = dateOf(medFrom);
    const int year = from.isValid() ? from.year() : KMGlobals().workingYear;
    int start = 1;
    // The end month is the result and the start month comes back through the second argument. An
    // end of 0 leaves the dates as they are.
    const int end = TickedMonthRange(m_months, start);
    if (end == 0)
        return;
    // The boxes are rewritten from m_months, so they show the flags as they stand after the range
    // was worked out.
    setMonthBoxes();
    const QDate first(year, start, 1);
    const QDate last = QDate(year, end, 1).addMonths(1).addDays(-1);
    // The comparison end is computed from its own month, not by moving the end back a year. For
    // February 2025 that gives 29 February 2024, where moving 28 February 2025 back would lose a
    // day.
    setRange(first, last, first.addYears(-1), QDate(year - 1, end, 1).addMonths(1).addDays(-1));
}

// Raises a start date before the limit to the limit without a message. An empty start is left
// empty, and the comparison dates are not limited.
void TKMDateEditForm::medFromExit()
{
    if (m_preset < 20 || m_preset > 31 || !m_limit.isValid())
        return;
    const QDate from = dateOf(medFrom);
    if (from.isValid() && from < m_limit)
        setDate(medFrom, m_limit);
}

void TKMDateEditForm::btnOKClick()
{
    // Applied before the dates are read, so OK does not depend on the start date having lost the
    // focus first.
    medFromExit();
    const QDate from = dateOf(medFrom), to = dateOf(medTo);
    auto refuse = [this](int id, const char *text) {
        AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtWarning, mbOK);
        medFrom->setFocus();
    };
    // One end is enough: a range open at the other side is accepted, and the caller gets a null
    // date for it.
    if (!from.isValid() && !to.isValid()) {
        refuse(9001179, "Adja meg az időszak kezdő vagy záró dátumát!");
        return;
    }
    // Equal dates pass as a one-day period. The comparison dates are not checked.
    if (from.isValid() && to.isValid() && from > to) {
        refuse(9001180, "A kezdő dátum nem lehet későbbi a záró dátumnál!");
        return;
    }
    accept();
}

QDate TKMDateEditForm::From() const
{
    return dateOf(medFrom);
}

QDate TKMDateEditForm::To() const
{
    return dateOf(medTo);
}

QDate TKMDateEditForm::PriorFrom() const
{
    return dateOf(lastFrom);
}

QDate TKMDateEditForm::PriorTo() const
{
    return dateOf(lastTo);
}

QString TKMDateEditForm::Site() const
{
    const QVariant key = telepbox->KeyValue();
    return key.isNull() ? QString() : key.toString();
}

void TKMDateEditForm::showEvent(QShowEvent *event)
{
    // The caller's caption replaces the constructor's title, and its text id is cleared along with
    // it. An empty caption leaves both alone.
    if (!m_caption.isEmpty()) {
        Language()->SetLanguageID(0);
        Language()->SetDefCaption(m_caption);
        setWindowTitle(m_caption);
    }
    TZForm::showEvent(event);
    medFrom->setFocus();
}

// Enter moves to the next control and Shift+Enter to the previous one, so in an edit it does not
// press the default OK button. Only with the focus on OK or Cancel does the key reach the base
// class.
void TKMDateEditForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == btnOK || focusWidget() == btnCancel) {
            TZForm::keyPressEvent(event);
            return;
        }
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TKMDateEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event still goes on to the edit.
    if (watched == medFrom && event->type() == QEvent::FocusOut)
        medFromExit();
    if (watched == telepbox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete takes the chosen site away again. Returning true keeps the key from the combo box
        // itself.
        telepbox->SetKeyValue(QVariant());
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

bool KMSelectPeriodWithPrior(QWidget *owner, const QString &caption, QDate &from, QDate &to, bool withSite,
                             QString &site, int preset, QDate &priorFrom, QDate &priorTo)
{
    TKMDateEditForm dialog(owner ? owner : QApplication::activeWindow());
    // Passing true for the comparison makes Prepare show these dates as they are; the preset then
    // has no effect on them.
    dialog.Prepare(caption, from, to, withSite, site, preset, true, priorFrom, priorTo);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    from = dialog.From();
    to = dialog.To();
    priorFrom = dialog.PriorFrom();
    priorTo = dialog.PriorTo();
    // Without the site box the caller's value is left alone; with it, a cleared box returns an
    // empty string.
    if (withSite)
        site = dialog.Site();
    return true;
}

bool KMSelectPeriod(QWidget *owner, const QString &caption, QDate &from, QDate &to, bool withSite,
                    QString &site, int preset)
{
    TKMDateEditForm dialog(owner ? owner : QApplication::activeWindow());
    // The preset counts only when from or to is invalid. The year presets and month boxes still
    // fill the hidden comparison edits, but nothing here reads them.
    dialog.Prepare(caption, from, to, withSite, site, preset, false, QDate(), QDate());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    from = dialog.From();
    to = dialog.To();
    if (withSite)
        site = dialog.Site();
    return true;
}
