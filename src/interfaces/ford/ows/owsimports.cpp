/*
 * Fetches OWS warranty claim data through one modal window that serves three kinds of import:
 * claim status, claim status for a period, and reconciliation for a period. The two Open functions
 * choose the kind and run the window. OK, pressed by the user or by the start timer, calls the
 * service once per ticked site, and finished() closes the window when no site has failed. The kind
 * decides whether the period is shown and limited, which service function is called and how its
 * reply is judged.
 */
#include "interfaces/ford/ows/owsimports.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/idletimer.h"
#include "invoicing/cashdesk/countdown.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shellmessages_p.h"
#include "workshop/owswarranty.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The literals here are UTF-8 bytes with Hungarian accents, so they are decoded explicitly before
// being passed on with the text id.
QString owsiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The longest period the manufacturer's reconciliation accepts.
constexpr int OwsReconciliationDays = 30;

// A period end as the service takes it, or empty when it is not set.
QString owsDate(TDateTime value)
{
    // Zero is the unset date; without this test it would be sent to the service as a real calendar
    // day.
    return value == 0 ? QString() : qiro::ToQDateTime(value).date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Counts whole elapsed days and drops the fraction: from the 1st at 00:00 to the 31st at 00:00 is
// 30, and so is an end at 18:00 on the 31st (30.75 truncated).
int OwsPeriodDays(const QDateTime &from, const QDateTime &to)
{
    return int(std::trunc(double(from.msecsTo(to)) / 86400000.0));
}

Tford_ows_import_frm::Tford_ows_import_frm(QWidget *owner, Kind kind, bool automatic)
    : TZForm(owner), m_kind(kind), m_automatic(automatic)
{
    const bool reconciliation = kind == Kind::Reconciliation;
    setObjectName(reconciliation ? QStringLiteral("ford_ows_reconciliation_frm")
                                 : QStringLiteral("ford_ows_status_import_frm"));
    setWindowTitle(reconciliation ? owsiText(1012501, "OWS  kifizetett igények  beolvasása")
                                  : owsiText(1012498, "OWS státusz  beolvasása"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    lb_period = new QLabel(owsiText(1004166, "Időszak"), this);
    datefromto = new TZDateIntervalEdit(this);
    datefromto->setObjectName(QStringLiteral("datefromto"));
    datefromto->SetIntervalType(itPrev30Day);
    fields->addWidget(lb_period, 0, 0);
    fields->addWidget(datefromto, 0, 1);
    // The plain status import sends no dates, so its period row is hidden. The editor is still
    // created because importSite() reads it for every kind.
    const bool withPeriod = kind != Kind::Status;
    lb_period->setVisible(withPeriod);
    datefromto->setVisible(withPeriod);
    lb_site = new QLabel(owsiText(4300188, "Telephely"), this);
    dbc_site = new TZDBCheckComboBox(this);
    dbc_site->SetName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    chk_all_site = new TZCheckBox(owsiText(2060363, "Összes telephely"), this);
    chk_all_site->setObjectName(QStringLiteral("chk_all_site"));
    fields->addWidget(lb_site, 1, 0);
    fields->addWidget(dbc_site, 1, 1);
    fields->addWidget(chk_all_site, 2, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    btn_Ok = NamedButton(this, "btn_Ok", 1000148, "&Rendben");
    btn_Cancel = NamedButton(this, "btn_Cancel", 1000149, "&Mégsem");
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    // The list source has to be attached before the current site is ticked below, since the keys
    // are selected in that list.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        dbc_site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CurrentSiteId() > 0)
        CheckComboSelectKeys(dbc_site, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
    // Where the main window shows no site the user works at the session's own site only:
    // nothing offers another one (nor all of them).
    const TMainForm *mainForm = TMainForm::Instance();
    // isHidden() tells whether the site field itself was hidden, whereas isVisible() would also be
    // false whenever the main window is not on screen. When the choice is hidden here, the current
    // site ticked above stays selected and is the one imported.
    const bool sitesShown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    for (QWidget *siteChoice : {static_cast<QWidget *>(lb_site), static_cast<QWidget *>(dbc_site),
                                static_cast<QWidget *>(chk_all_site)})
        siteChoice->setVisible(sitesShown);
    startTimer = new QTimer(this);
    startTimer->setSingleShot(true);
    startTimer->setInterval(300);
    // An automatic run goes through the OK button, so it passes the same period check and site
    // loop as a manual one. The 300 ms delay starts in showEvent().
    connect(startTimer, &QTimer::timeout, this, [this] {
        if (m_automatic)
            btn_Ok->click();
    });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for user actions and not for setChecked(), so ticking the box from code
    // would not change the site selection.
    connect(chk_all_site, &QCheckBox::clicked, this, [this] { chk_all_siteClick(); });
    resize(460, 200);
}

// A window can receive several show events, for instance when it is hidden and shown again.
// m_shown lets only the first start the timer, otherwise an automatic import would run again.
void Tford_ows_import_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_automatic)
        startTimer->start();
}

// Ticking selects every site. Unticking does not bring back an earlier manual choice: it clears
// the list and ticks the current site, or leaves nothing ticked when there is no current site.
void Tford_ows_import_frm::chk_all_siteClick()
{
    if (chk_all_site->isChecked()) {
        SelectAllCheckCombo(dbc_site);
        return;
    }
    dbc_site->GetCheckedList()->Clear();
    dbc_site->update();
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CurrentSiteId() > 0)
        CheckComboSelectKeys(dbc_site, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
}

// Imports one site and returns whether it succeeded. A refused reply gives false, while an
// exception from the service call passes through to btn_OkClick().
bool Tford_ows_import_frm::importSite(int siteId, const QString &siteName)
{
    const QString from = owsDate(datefromto->FromDate()), to = owsDate(datefromto->ToDate());
    const auto wait =
        qiro::detail::ShowWaitWindow(siteName + u' ' + owsiText(1000900, "Adatok betöltése..."));
    // Lets the wait window paint before the service call. User input stays queued meanwhile, so a
    // second click on OK cannot start a nested import here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_kind == Kind::Reconciliation) {
        const QString reply =
            qiro::workshop::WsCall(QStringLiteral("OWS.getclaimreconciliation"), {from, to, siteId})
                .toString();
        // The reconciliation reply is plain text, and SUCCESS anywhere in it, in capitals, counts
        // as success. Any other reply is shown to the user after the site name.
        if (reply.contains(QLatin1String("SUCCESS")))
            return true;
        AppMessageDlg(siteName + u' ' + owsiText(1012495, "A beolvasás sikertelen!") + u' ' + reply,
                      mtWarning, mbOK);
        return false;
    }
    // Both status calls take the site first and then a JSON document. It carries date_from and
    // date_to for the status list and stays empty for the plain status.
    QVariant document;
    JsonNewObject(document);
    QVariant reply;
    if (m_kind == Kind::StatusList) {
        JsonPut(document, QStringLiteral("date_from"), from);
        JsonPut(document, QStringLiteral("date_to"), to);
        reply = qiro::workshop::WsCall(QStringLiteral("OWS.getclaimstatuslist"), {siteId, document});
    } else {
        reply = qiro::workshop::WsCall(QStringLiteral("OWS.getclaimstatus"), {siteId, document});
    }
    return qiro::workshop::CheckOwsResult(reply, siteName);
}

// Checks the period, then imports the ticked sites one after another. A site that returns false
// does not stop the others but keeps the window open at the end; an exception is shown and ends
// the run at once, leaving the remaining sites untouched.
void Tford_ows_import_frm::btn_OkClick()
{
    // Only reconciliation has the limit: a period of 30 days passes, 31 is refused before any call
    // is made and the window stays open for correction.
    if (m_kind == Kind::Reconciliation &&
        OwsPeriodDays(qiro::ToQDateTime(datefromto->FromDate()), qiro::ToQDateTime(datefromto->ToDate())) >
            OwsReconciliationDays) {
        TZGlobalData::Instance()->ShowMessage(
            FormatB(owsiText(1012500, "Az időszak legfeljebb %s nap lehet!"),
                    {QString::number(OwsReconciliationDays)}));
        return;
    }
    ConfigureIdleTimer(0, false);
    bool success = true;
    TDataSet *sites = dbc_site->ListDataSet();
    for (const QString &key : CheckComboSelectedKeys(dbc_site)) {
        const int siteId = key.toInt();
        // The site's key stands in for its name in messages when the site list is missing or has
        // no such row.
        QString name = key;
        if (sites && sites->Locate(QStringLiteral("SITE_ID"), siteId, {}))
            name = sites->FieldByName(QStringLiteral("SITE_NAME"))->AsString();
        try {
            if (!importSite(siteId, name))
                success = false;
        } catch (const std::exception &e) {
            qiro::workshop::ShowOwsError(e);
            return;
        }
    }
    if (success)
        finished();
}

// Reached only when no site failed. Both paths close with Accepted, which the Open functions
// return as true.
void Tford_ows_import_frm::finished()
{
    const QString message = owsiText(9002066, "A folyamat sikeresen véget ért");
    if (m_automatic) {
        const QString text =
            message + QStringLiteral("\r\n\r\n") +
            owsiText(-30140, "A program automatikusan bezárja önmagát a megadott idő után.") +
            QStringLiteral("\r\n\r\n");
        // The window closes only if the countdown dialog returns true; otherwise it stays open
        // with its result still pending.
        if (ShowCountdownDialog(30, windowTitle(), text))
            done(QDialog::Accepted);
        return;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const int minutes = dm->GetSysParamInt(QStringLiteral("idle_timer"));
        // The parameter is in minutes and the timer takes milliseconds, so 15 becomes 900000. Zero
        // or less leaves the timer as btn_OkClick() set it.
        if (minutes > 0)
            ConfigureIdleTimer(minutes * 60000, true);
    }
    TZGlobalData::Instance()->ShowMessage(message);
    done(QDialog::Accepted);
}

// Blocks until the window closes. True means the import ran to its end; cancelling gives false.
bool OpenOwsStatusImport(bool automatic, bool withPeriod)
{
    Tford_ows_import_frm window(
        QApplication::activeWindow(),
        withPeriod ? Tford_ows_import_frm::Kind::StatusList : Tford_ows_import_frm::Kind::Status, automatic);
    return window.exec() == QDialog::Accepted;
}

bool OpenOwsReconciliation(bool automatic)
{
    Tford_ows_import_frm window(QApplication::activeWindow(), Tford_ows_import_frm::Kind::Reconciliation,
                                automatic);
    return window.exec() == QDialog::Accepted;
}
