/*
 * Holds the default settings window of the VOLM schedule, kept per site, and the small dialog that
 * adds or edits one VOLM service. The settings window reads a site's record into its edits, with
 * fallbacks for whatever is missing, and on OK gathers all the edits into one document that is
 * sent in a single call. The object names of the colour and day edits are also the keys of that
 * record, so loading and saving depend on the names given in the constructor. The service dialog
 * is filled by its caller, checks a new service for a repeated category and reports whether it was
 * written. Server errors are shown, and in both windows a failed save leaves the window open.
 */
#include "serviceadmin/registers/volmsettings.h"

#include "base/langtext.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "serviceadmin/common/sacolors.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;

namespace {

// These names make up the object names of the day edits, such as "Monday_start" and
// "Saturday_stop", which are also the keys read and written for each day. Changing one would lose
// the link to the stored value. They are not shown to the user, who sees the translated labels.
const char *const kVdDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString vdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *vdButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(vdText(textId, text), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QTimeEdit *vdTime(QWidget *owner, const QString &name)
{
    auto *t = new QTimeEdit(owner);
    t->setObjectName(name);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

TZCustomNumEdit *vdNumber(QWidget *owner, const char *name)
{
    auto *e = new TZCustomNumEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(0);
    e->SetDisplayFormat(QStringLiteral(",0;-,0"));
    return e;
}

// A time of day as the server keeps it: a fraction of a day.
double vdFraction(const QTime &t)
{
    // Half past eight is 30600 seconds after midnight, so it becomes 30600 / 86400 = 0.354166...;
    // vdTimeOf turns it back.
    return QTime(0, 0).secsTo(t) / 86400.0;
}

// Reads a stored fraction of a day back into a time. Null, text that is no number, a negative
// value and anything from 1 upwards give the fallback, since a QTime cannot hold 24:00.
QTime vdTimeOf(const QVariant &fraction, const QTime &fallback)
{
    bool ok = false;
    const double f = fraction.toDouble(&ok);
    if (fraction.isNull() || !ok || f < 0 || f >= 1)
        return fallback;
    // Adding 0.5 rounds to the nearest second. A stored 0.3541666 gives about 30599.99, which
    // plain truncation would make 08:29:59, displayed as 08:29; rounding restores 08:30.
    return QTime(0, 0).addSecs(int(f * 86400 + 0.5));
}

// "&Rendben" (the default) and "&Mégsem" at the right.
QHBoxLayout *vdOkCancel(QWidget *owner, QPushButton *&ok, QPushButton *&cancel)
{
    // Both buttons come back through the reference parameters without a connection; each window
    // connects them to its own handlers.
    ok = vdButton(owner, "b_ok", 1000148, "&Rendben");
    cancel = vdButton(owner, "b_cancel", 1000149, "&Mégsem");
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

TZRpcClientDBSession *vdSession()
{
    return md::RegisterSession();
}

} // namespace

// A button that shows its colour as its own background and opens a colour dialog, preset to that
// colour, when clicked. It starts white.
TVolmColorEdit::TVolmColorEdit(QWidget *parent) : QPushButton(parent)
{
    SetColor(QColor(Qt::white));
    connect(this, &QPushButton::clicked, this, [this] {
        QColorDialog dialog(m_color, this);
        // Cancel keeps the colour.
        if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid())
            SetColor(dialog.selectedColor());
    });
}

void TVolmColorEdit::SetColor(const QColor &color)
{
    // The member and the background have to change together, so every change of colour goes
    // through here. QColor::name() gives the form #rrggbb, so transparency does not show on the
    // button.
    m_color = color;
    setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
}

Tdefault_settings_frm::Tdefault_settings_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("default_settings_frm"));
    setWindowTitle(vdText(1000401, "VOLM alapbeállítások"));
    m_settings = std::make_unique<TZRpcClientDBDataset>();

    dbs_site = SaLookupBox(this, "dbs_site", "SITE_ID", "SITE_NAME");
    dtp_wt_start = vdTime(this, QStringLiteral("dtp_wt_start"));
    dtp_wt_stop = vdTime(this, QStringLiteral("dtp_wt_stop"));
    time_employment = vdNumber(this, "time_employment");
    next_working_day = vdNumber(this, "next_working_day");
    last_working_day = vdNumber(this, "last_working_day");
    // The name passed in is more than a label for the widget: LoadSite and SettingsDocument use it
    // as the key of the stored colour.
    const auto colorEdit = [this](const char *name) {
        auto *c = new TVolmColorEdit(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    color_open_appointment = colorEdit("color_open_appointment");
    color_canceled_appointment = colorEdit("color_canceled_appointment");
    color_classified_appointment = colorEdit("color_classified_appointment");
    color_reopened_appointment = colorEdit("color_reopened_appointment");
    cb_differens_day = new QCheckBox(vdText(1011837, "Naponként különbözik"), this);
    cb_differens_day->setObjectName(QStringLiteral("cb_differens_day"));

    auto *form = new QFormLayout;
    form->addRow(vdText(1000101, "Telep"), dbs_site);
    form->addRow(vdText(1011525, "munkaidő kezdet"), dtp_wt_start);
    form->addRow(vdText(1011548, "munkaidő vég"), dtp_wt_stop);
    form->addRow(vdText(1011557, "munkafelvétel ideje"), time_employment);
    form->addRow(vdText(1011558, "legközelebbbi foglalható munkanap"), next_working_day);
    form->addRow(vdText(0, "Rendszeres foglalások előre (nap)"), last_working_day);
    form->addRow(vdText(1011559, "nyitott előjegyzés színe"), color_open_appointment);
    form->addRow(vdText(1011766, "törölt előjegyzés színe"), color_canceled_appointment);
    form->addRow(vdText(1011599, "besorolt előjegyzés színe"), color_classified_appointment);
    form->addRow(vdText(1011620, "újra nyitott  előjegyzés színe"), color_reopened_appointment);
    form->addRow(QString(), cb_differens_day);

    gb_days = new QGroupBox(this);
    gb_days->setObjectName(QStringLiteral("gb_days"));
    auto *days = new QGridLayout(gb_days);
    const struct
    {
        int id;
        const char *text;
    } dayNames[] = {{1011839, "Hétfő"},     {1011848, "Kedd"},    {1011849, "Szerda"},
                    {1011865, "Csütörtök"}, {1011869, "Péntek"}, {1011911, "Szombat"}};
    // The labels are matched to kVdDays by position alone, so both lists must keep the same order
    // from Monday to Saturday. Index 0 pairs "Hétfő" with "Monday_start" and "Monday_stop".
    for (int i = 0; i < 6; ++i) {
        day_start[i] = vdTime(gb_days, QStringLiteral("%1_start").arg(QLatin1String(kVdDays[i])));
        day_stop[i] = vdTime(gb_days, QStringLiteral("%1_stop").arg(QLatin1String(kVdDays[i])));
        days->addWidget(new QLabel(vdText(dayNames[i].id, dayNames[i].text), gb_days), i, 0);
        days->addWidget(day_start[i], i, 1);
        days->addWidget(day_stop[i], i, 2);
    }

    QHBoxLayout *buttons = vdOkCancel(this, b_ok, b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gb_days);
    layout->addLayout(buttons);

    // The signal comes only when the state of the box really changes, which is why LoadSite also
    // sets the visibility of the group itself.
    connect(cb_differens_day, &QCheckBox::toggled, gb_days, &QWidget::setVisible);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Nothing loads while the list is bound; the current site then loads once.
    m_binding = true;
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbs_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
    connect(dbs_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_binding)
            LoadSite(dbs_site->KeyValue().toInt());
    });
    m_binding = false;
    // Without a data module the site is 0, and the load below then fills the edits for site 0.
    const int site = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentSiteId() : 0;
    dbs_site->SelectKeyValue(site);
    // Selecting a site from the list loads it through the handler above. A site that the list did
    // not accept has to be loaded directly. The second test is for site 0: an empty box also reads
    // as 0, so the first test would see no difference and the edits would stay unfilled.
    if (dbs_site->KeyValue().toInt() != site || site <= 0)
        LoadSite(site);
    FinishCreate();
}

Tdefault_settings_frm::~Tdefault_settings_frm() = default;

// Fills all the edits from the stored record of one site. It runs at construction and again
// whenever another site is chosen. If the call fails, it returns before touching any edit, so the
// values shown before stay in place.
void Tdefault_settings_frm::LoadSite(int siteId)
{
    try {
        m_settings->LoadJsonResult(
            vdSession()->Call(QStringLiteral("VolmInterface.get_volm_default_settings"), {siteId}));
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // A site without settings of its own shows the usual ones; unsaved edits are replaced.
    const bool any = m_settings->Active() && m_settings->RecordCount() > 0;
    if (any)
        m_settings->First();
    // A missing record and a missing field both give an empty variant, so each reader below needs
    // only one fallback rule for the two cases.
    const auto value = [&](const QString &key) {
        const TField *f = any ? m_settings->FindField(key) : nullptr;
        return f ? f->Value() : QVariant();
    };
    const QTime start(8, 0), stop(16, 0);
    dtp_wt_start->setTime(vdTimeOf(value(QStringLiteral("dtp_wt_start")), start));
    dtp_wt_stop->setTime(vdTimeOf(value(QStringLiteral("dtp_wt_stop")), stop));
    // Only a null value takes the fallback. A stored 0 remains 0, so for next_working_day 0 is
    // shown as 0 and only a missing value as 5.
    const auto number = [&](TZCustomNumEdit *e, const char *key, double fallback) {
        const QVariant v = value(QLatin1String(key));
        e->SetValue(v.isNull() ? fallback : v.toDouble());
    };
    number(time_employment, "time_employment", 20);
    number(next_working_day, "next_working_day", 5);
    number(last_working_day, "last_working_day", 60);
    for (TVolmColorEdit *c : {color_open_appointment, color_canceled_appointment, color_classified_appointment,
                              color_reopened_appointment})
        c->SetColor(SaStoredColor(value(c->objectName()), QColor(Qt::white)));
    // The flag counts as set for "y" or "Y" only; every other value, a missing one included, means
    // the same hours every day.
    const bool differs = value(QStringLiteral("differens_day")).toString().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    cb_differens_day->setChecked(differs);
    gb_days->setVisible(differs);
    // A day without a stored time gets 08:00 or 16:00, not the general hours of the site. With a
    // general start of 07:00 and no "Monday_start", the Monday edit holds 08:00.
    for (int i = 0; i < 6; ++i) {
        day_start[i]->setTime(vdTimeOf(value(day_start[i]->objectName()), start));
        day_stop[i]->setTime(vdTimeOf(value(day_stop[i]->objectName()), stop));
    }
}

// Builds the complete record from the current state of the edits, under the same keys that
// LoadSite reads. A new setting therefore has to be added in both methods, or it is saved and not
// shown, or shown and not saved.
QVariantMap Tdefault_settings_frm::SettingsDocument() const
{
    const bool differs = cb_differens_day->isChecked();
    QVariantMap doc{{QStringLiteral("site_id"), dbs_site->KeyValue().toInt()},
                    {QStringLiteral("dtp_wt_start"), vdFraction(dtp_wt_start->time())},
                    {QStringLiteral("dtp_wt_stop"), vdFraction(dtp_wt_stop->time())},
                    {QStringLiteral("time_employment"), time_employment->Value()},
                    {QStringLiteral("next_working_day"), next_working_day->Value()},
                    {QStringLiteral("last_working_day"), last_working_day->Value()},
                    {QStringLiteral("differens_day"), differs ? QStringLiteral("y") : QString()}};
    // Colours pass through SaStoredColorValue here and through SaStoredColor when loaded, so a
    // change in the stored form concerns both directions.
    for (const TVolmColorEdit *c : {color_open_appointment, color_canceled_appointment, color_classified_appointment,
                                    color_reopened_appointment})
        doc.insert(c->objectName(), SaStoredColorValue(c->Color()));
    // Without hours by day every day has the general hours, whatever the hidden edits hold.
    for (int i = 0; i < 6; ++i) {
        // With the box unticked and a general start of 07:30, all six start keys get 27000 / 86400
        // = 0.3125. With it ticked, each day sends its own edit.
        doc.insert(day_start[i]->objectName(), vdFraction(differs ? day_start[i]->time() : dtp_wt_start->time()));
        doc.insert(day_stop[i]->objectName(), vdFraction(differs ? day_stop[i]->time() : dtp_wt_stop->time()));
    }
    return doc;
}

// The window is accepted only after the call has returned without an exception, so an accepted
// window means that the write raised no error.
void Tdefault_settings_frm::b_okClick()
{
    try {
        vdSession()->Call(QStringLiteral("VolmInterface.write_volm_default"),
                          {qiro::frontoffice::ScheduleDocument(SettingsDocument())});
    } catch (const std::exception &e) {
        // The window stays open with the edits.
        md::ShowRegisterError(this, e);
        return;
    }
    accept();
}

void ShowVolmDefaultSettings(QWidget *owner)
{
    // Runs modally over the given owner, or over the active window when there is none. The form
    // lives on the stack and is gone once it closes.
    Tdefault_settings_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// The id is only stored here and nothing is loaded for it; EditVolmMobility puts the existing
// values into the edits after construction.
Tvolm_mobilities_insupd_frm::Tvolm_mobilities_insupd_frm(const QString &id, QWidget *owner)
    : TZForm(owner), m_id(id)
{
    SetName(QStringLiteral("volm_mobilities_insupd_frm"));
    setWindowTitle(vdText(1000238, "VOLM szolgáltatások"));
    m_services = std::make_unique<TZRpcClientDBDataset>();
    // The code is both the key and the text shown, so the user picks from the bare category codes.
    dbc_category = SaLookupBox(this, "dbc_category", "CODE", "CODE");
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_category, [base] { return base->GetVolmMobilitiesCategoryDS(); });
    e_title = new QLineEdit(this);
    e_title->setObjectName(QStringLiteral("e_title"));
    // QLineEdit applies this limit to text set by the program as well as to typed text, so what is
    // sent never exceeds 40 characters.
    e_title->setMaxLength(40);
    e_description = new QLineEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(40);
    e_priority = vdNumber(this, "e_priority");
    auto *form = new QFormLayout;
    form->addRow(vdText(1000861, "Tipus"), dbc_category);
    form->addRow(vdText(1000053, "Cím"), e_title);
    form->addRow(vdText(2060086, "Megjegyzés"), e_description);
    auto *priorityLabel = new QLabel(vdText(1000425, "Prioritás"), this);
    form->addRow(priorityLabel, e_priority);
    // The priority is kept as it came; it is not offered for editing.
    priorityLabel->hide();
    e_priority->hide();
    QHBoxLayout *buttons = vdOkCancel(this, b_ok, b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

Tvolm_mobilities_insupd_frm::~Tvolm_mobilities_insupd_frm() = default;

// An empty m_id means a new service, and only then is the category compared with the existing
// ones. The check and the write share one try block, so if the list cannot be read, nothing is
// written and the dialog stays open.
void Tvolm_mobilities_insupd_frm::b_okClick()
{
    const QString category = dbc_category->KeyValue().toString();
    try {
        if (m_id.isEmpty()) {
            // A new service may not repeat the category of an existing one.
            m_services->LoadJsonResult(vdSession()->Call(QStringLiteral("VolmInterface.get_volm_mobilities"), {}));
            // The list is fetched anew at each OK, so services added since the dialog opened are
            // included. If the answer has no category field, f is null and the loop does not run.
            // The comparison is exact: "A1" and "a1" count as different categories.
            const TField *f = m_services->Active() ? m_services->FindField(QStringLiteral("category")) : nullptr;
            for (int row = 0; f && row < m_services->RecordCount(); ++row)
                if (m_services->ValueAt(row, f).toString() == category) {
                    // A repeated category ends the dialog after the warning instead of returning
                    // to the edits, and m_written is left untouched.
                    AppMessageDlg(vdText(1000403, "Van már ilyen kódu funkciója a dolgozónak!"), mtWarning, mbOK);
                    reject();
                    return;
                }
        }
        // New and edited services go through the same call with the same four fields. The id is
        // not among them; it only decides whether the check above runs.
        vdSession()->Call(QStringLiteral("VolmInterface.write_volm_mobilities"),
                          {qiro::frontoffice::ScheduleDocument({{QStringLiteral("category"), category},
                                                                {QStringLiteral("title"), e_title->text()},
                                                                {QStringLiteral("description"), e_description->text()},
                                                                {QStringLiteral("priority"), e_priority->Value()}})});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // Set only once the write has gone through, so Cancel, a repeated category or an error does
    // not reach it.
    m_written = true;
    accept();
}

// Opens the dialog for a new service when id is empty, in which case the other values are ignored,
// and otherwise fills it with the values given. The result comes from the written flag of the form
// and not from the result of exec().
bool EditVolmMobility(const QString &id, const QString &title, const QString &description, const QString &category,
                      const QVariant &priority, QWidget *owner)
{
    Tvolm_mobilities_insupd_frm form(id, owner ? owner : QApplication::activeWindow());
    if (!id.isEmpty()) {
        form.dbc_category->SelectKeyValue(category);
        // The hidden edit carries the priority through to the save, so it has to be set even
        // though the user cannot see it. A null priority becomes 0.
        form.e_priority->SetValue(priority.toDouble());
        form.e_title->setText(title);
        form.e_description->setText(description);
    }
    form.exec();
    return form.Written();
}
