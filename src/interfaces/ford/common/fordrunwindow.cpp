/*
 * Prepares a Ford window for a run and puts it back afterwards. ShowOwnSiteForFord fixes site and
 * make, MakeStartTimer supplies a delayed press of the start button, and a TFordRunFrame lives as
 * long as one run. Because its destructor does the restoring, leaving the run early restores the
 * window too.
 */
#include "interfaces/ford/common/fordrunwindow.h"

#include "controls/controlhelpers.h"
#include "controls/zdbctrls.h"
#include "framework/ui/idletimer.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QTimer>

namespace qiro::ford {

void ShowOwnSiteForFord(TZDBLookupComboBox *site)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    site->SetKeyValue(dm->CurrentSiteId());
    site->SetSoftDisabled(true);
    dm->SwitchBrandByName(QStringLiteral("FORD"));
}

QTimer *MakeStartTimer(QWidget *window, QAbstractButton *start)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("startTimer"));
    timer->setSingleShot(true);
    timer->setInterval(300);
    // The timer is returned unstarted. Whether the button is enabled is asked when the time is up,
    // and with the button as context the connection ends if the button is destroyed first.
    QObject::connect(timer, &QTimer::timeout, start, [start] {
        if (start->isEnabled())
            start->click();
    });
    return timer;
}

TFordRunFrame::TFordRunFrame(QProgressBar *gauge, const QList<QWidget *> &panels, bool automatic)
    : m_gauge(gauge), m_automatic(automatic)
{
    ConfigureIdleTimer(0, false);
    gauge->setValue(0);
    for (QWidget *panel : panels) {
        m_panels << panel;
        SoftEnableChildren(false, panel);
    }
}

TFordRunFrame::~TFordRunFrame()
{
    // Gauge and panels are held as QPointers, so those destroyed during the run read as null and
    // are skipped.
    if (m_gauge)
        m_gauge->setValue(0);
    for (const QPointer<QWidget> &panel : m_panels)
        if (panel)
            SoftEnableChildren(true, panel);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The parameter is in minutes: 15 gives 900000 ms. After an automatic run, or with 0, the idle
    // timer stays off.
    const int minutes = dm ? dm->GetSysParamInt(QStringLiteral("idle_timer")) : 0;
    if (!m_automatic && minutes > 0)
        ConfigureIdleTimer(minutes * 60000, true);
}

} // namespace qiro::ford
