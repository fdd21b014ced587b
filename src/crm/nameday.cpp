/*
 * Shows a month calendar with the forenames celebrated on the picked day, gives the same names to
 * other code as text, and asks for a single date in a small dialog. nameday_init copies the name
 * days of the whole year into m_names, and CollectNamedays then searches that table without going
 * back to the server, so it yields an empty text until nameday_init has filled it. The calendar's
 * signals lead to CalendarChange, which refreshes the labels and the year box from the selected
 * date. A file-level pointer to the current window lets NamedaysOfDate reuse rows that are already
 * loaded.
 */
#include "crm/nameday.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmonthcalendar.h"
#include "language/langdata.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// As a QPointer it turns null by itself when the window is deleted with its owner, so
// NamedaysOfDate never follows a stale pointer and builds a new window instead.
QPointer<Tnameday_frm> s_namedayWindow;

TZButton *ndButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

Tnameday_frm::Tnameday_frm(QWidget *owner)
    : TZForm(owner), m_query(std::make_unique<TZRpcClientDBQuery>()), m_names(std::make_unique<TZMemTable>())
{
    SetName(QStringLiteral("nameday_frm"));
    Language()->SetLanguageID(2102081);
    setWindowTitle(GetLangText(2102081, QStringLiteral("Névnapok")));
    // One row per forename and day, with the name in the asked language taken from params_name.
    // The day is stored as month and day without a year, so one read serves all years. Rows marked
    // deleted are left out.
    m_query->SetSql({QStringLiteral(
        "select nd.forename_id, nd.days_of_year_id, nd.deleted, fn.gender, dy.days_of_year_month, "
        "dy.days_of_year_day, pn.description from nameday nd, forename fn, days_of_year dy, params_name pn "
        "where fn.forename_id = nd.forename_id and pn.table_id = get_table_id('forename') and pn.lang_id = :langid "
        "and pn.record_id = nd.forename_id and dy.days_of_year_id = nd.days_of_year_id "
        "and nd.country_code_id = :pcountry_code_id and nd.deleted is NULL")});
    lb_date = new QLabel(QStringLiteral("Dátumok"), this);
    lb_date->setObjectName(QStringLiteral("lb_date"));
    lb_name = new QLabel(QStringLiteral("Nevek"), this);
    lb_name->setObjectName(QStringLiteral("lb_name"));
    lb_name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Calendar = new TZMonthCalendar2(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->SetStartOfWeek(1);
    bPrevious = ndButton(this, "bPrevious", 2102071, "<< &Előző hónap");
    bNext = ndButton(this, "bNext", 2102072, "&Következő hónap >>");
    bGoToToday = ndButton(this, "bGoToToday", 1000536, "Mai &dátum");
    bGoToDate = ndButton(this, "bGoToDate", 1000761, "&Dátumhoz ugrás");
    lb_year = new QLabel(GetLangText(1004400, QStringLiteral("Év")), this);
    spe_year = new QSpinBox(this);
    spe_year->setObjectName(QStringLiteral("spe_year"));
    spe_year->setRange(1900, 2100);
    lb_year->setBuddy(spe_year);
    btn_exit = ndButton(this, "btn_exit", 1000142, "Kilép");
    popup_calendar = new QMenu(this);
    QAction *today = popup_calendar->addAction(GetLangText(2102073, QStringLiteral("Mai dátum")));
    today->setObjectName(QStringLiteral("mi_GoToToday"));
    popup_calendar->setDefaultAction(today);
    QAction *goTo = popup_calendar->addAction(GetLangText(1000750, QStringLiteral("Dátumhoz ugrás")));
    goTo->setObjectName(QStringLiteral("mi_GoToDay"));
    Calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Calendar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup_calendar->popup(Calendar->viewport()->mapToGlobal(at)); });

    connect(Calendar, &TZMonthCalendar2::Clicked, this, [this] { CalendarChange(); });
    connect(Calendar, &TZMonthCalendar2::Changed, this, [this] { CalendarChange(); });
    connect(bPrevious, &QAbstractButton::clicked, Calendar, &TZMonthCalendar2::StepMonthBack);
    connect(bNext, &QAbstractButton::clicked, Calendar, &TZMonthCalendar2::StepMonthForward);
    // One handler serves both the button and the menu's default entry, so the two cannot drift
    // apart.
    const auto toToday = [this] { Calendar->SetSelectedDate(qiro::ClockToday()); };
    connect(bGoToToday, &QAbstractButton::clicked, this, toToday);
    connect(today, &QAction::triggered, this, toToday);
    connect(bGoToDate, &QAbstractButton::clicked, this, [this] { bGoToDateClick(); });
    connect(goTo, &QAction::triggered, this, [this] { bGoToDateClick(); });
    connect(spe_year, &QSpinBox::valueChanged, this, [this](int year) { Calendar->SetYear(year); });
    connect(btn_exit, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });

    auto *top = new QHBoxLayout;
    top->addWidget(lb_date);
    top->addStretch();
    top->addWidget(lb_name);
    auto *buttons = new QHBoxLayout;
    // The casts are needed because a braced list in a range-for must have one element type, and
    // buttons, label and spin box differ.
    for (QWidget *w : {static_cast<QWidget *>(bPrevious), static_cast<QWidget *>(bNext),
                       static_cast<QWidget *>(bGoToToday), static_cast<QWidget *>(bGoToDate),
                       static_cast<QWidget *>(lb_year), static_cast<QWidget *>(spe_year)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Calendar, 1);
    layout->addLayout(buttons);
    resize(620, 365);
    // The rows are read when the window is shown modally, not in the constructor. NamedaysOfDate
    // does not show the window it creates and therefore has to call nameday_init itself.
    OnShowModal = [this](QObject *) {
        nameday_init();
        CalendarChange();
    };
    FinishCreate();
}

Tnameday_frm::~Tnameday_frm() = default;

// Can be called again: query and table are closed before they are refilled. Without a data module
// it returns early and m_names stays as it was.
void Tnameday_frm::nameday_init()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZLangData *store = TShared_Data_Mod::GetLangData();
    m_query->Close();
    m_query->SetSession(dm->GetAppSession());
    // The database counts languages one higher than ActiveLanguage does: active language 0 asks
    // for langid 1. Without language data it falls back to 1 as well.
    m_query->ParamByName(QStringLiteral("langid"))->value = store ? store->ActiveLanguage() + 1 : 1;
    m_query->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    m_query->ParamByName(QStringLiteral("pcountry_code_id"))->value = dm->DefaultCountryData().country_code_id;
    m_query->ParamByName(QStringLiteral("pcountry_code_id"))->dataType = ftInteger;
    m_query->Open();
    if (m_names->Active())
        m_names->Close();
    // After this copy the names live in memory, so the query can be closed and later lookups need
    // no session.
    m_names->CopyFromDataSet(m_query.get());
    m_query->Close();
}

// Walks all rows and compares month and day, ignoring the year: 26 July 2020 and 26 July 2024 give
// the same names. A day without names yields an empty text.
QString Tnameday_frm::CollectNamedays(const QString &separator, const QDate &date)
{
    m_date = date;
    QString text;
    if (!m_names->Active())
        return text;
    const TField *month = m_names->FindField(QStringLiteral("days_of_year_month"));
    const TField *day = m_names->FindField(QStringLiteral("days_of_year_day"));
    const TField *name = m_names->FindField(QStringLiteral("description"));
    // A missing column makes the condition false before the first row, so the result is empty
    // rather than a null field being used.
    for (int i = 0; month && day && name && i < m_names->RecordCount(); ++i) {
        if (m_names->ValueAt(i, month).toInt() != date.month() || m_names->ValueAt(i, day).toInt() != date.day())
            continue;
        // The separator goes in front of every name but the first, so two names joined with ", "
        // read "Anna, Éva" with nothing trailing.
        if (!text.isEmpty())
            text += separator;
        text += m_names->ValueAt(i, name).toString();
    }
    return text;
}

void Tnameday_frm::CalendarChange()
{
    const QDate date = Calendar->SelectedDate();
    // The formatter takes a date with a time, hence the added midnight.
    lb_date->setText(qiro::FormatDateText(QDateTime(date, QTime(0, 0)), TFormatSettings::Current().LongDateFormat, TFormatSettings::Current()));
    lb_name->setText(CollectNamedays(QStringLiteral(", "), date));
    // Changing the year box calls Calendar->SetYear. With its signals blocked, writing the
    // calendar's year back here does not start that round again.
    const QSignalBlocker blocker(spe_year);
    spe_year->setValue(Calendar->Year());
}

void Tnameday_frm::bGoToDateClick()
{
    QDate date = Calendar->SelectedDate();
    if (AskGoToDate(this, date) && date.isValid())
        Calendar->SetSelectedDate(date);
}

// The window lives on the stack for as long as it is shown. While it is open it is also the one
// NamedaysOfDate asks; the pointer is cleared before the window goes out of scope.
void ShowNamedayWindow()
{
    Tnameday_frm window(QApplication::activeWindow());
    s_namedayWindow = &window;
    window.ShowModal();
    s_namedayWindow = nullptr;
}

QString NamedaysOfDate(const QString &separator, const QDate &date)
{
    if (!s_namedayWindow) {
        // A hidden window keeps the rows for the task calendar; it goes with its owner.
        QWidget *owner = nullptr;
        // The main form is found by its class name, so its header is not needed here. If there is
        // none, the owner stays null.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TMainForm"))
                owner = w;
        s_namedayWindow = new Tnameday_frm(owner);
        s_namedayWindow->nameday_init();
    }
    return s_namedayWindow->CollectNamedays(separator, date);
}

bool AskGoToDate(QWidget *owner, QDate &date)
{
    return AskGoToDate(owner, date, QString());
}

// Only collects the input: OK and Cancel just end the dialog, and AskGoToDate reads deDate
// afterwards.
TGoToDate_frm::TGoToDate_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("GoToDate_frm"));
    setWindowTitle(GetLangText(1000750, QStringLiteral("Dátumhoz ugrás")));
    lbDate = new QLabel(GetLangText(1000751, QStringLiteral("Dátum:")), this);
    deDate = new TZDateEdit(this);
    deDate->setObjectName(QStringLiteral("deDate"));
    lbDate->setBuddy(deDate);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bOk = box->button(QDialogButtonBox::Ok);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setText(GetLangText(1000753, QStringLiteral("&Rendben")));
    bOk->setDefault(true);
    bCancel = box->button(QDialogButtonBox::Cancel);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(GetLangText(1000754, QStringLiteral("&Mégsem")));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(lbDate);
    row->addWidget(deDate, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(box);
}

bool AskGoToDate(QWidget *owner, QDate &date, const QString &caption)
{
    TGoToDate_frm dialog(owner ? owner : QApplication::activeWindow());
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    // An invalid date is not passed on, so the edit keeps the state it was built with.
    if (date.isValid())
        dialog.deDate->SetDate(qiro::ToDateTime(date));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An empty date is no answer.
    const TDateTime chosen = dialog.deDate->Date();
    // TDateTime counts days, with the time of day as the fraction. Anything below 1.0 holds no
    // day: 0.0 is an empty edit, and 0.75 would be a time alone.
    if (chosen < 1.0)
        return false;
    // The caller's date is written here only, after all the ways out that return false; a time of
    // day in the edit is dropped.
    date = qiro::ToQDateTime(chosen).date();
    return true;
}
