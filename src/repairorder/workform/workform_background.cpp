// The manufacturer requests of the repair order that run in the background: the
// diagnostic system's sending. The worker has its own session and never touches the
// window; its outcome comes back as a queued call that a closed window never hears.

#include "repairorder/workform/workform.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/backgroundrequest.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QColor>
#include <QPalette>
#include <QToolTip>

using namespace qiro::repairorder;

namespace {

// The synchronisation button's colour and hint tell how the last sending went.
void PaintXentryStatus(QWidget *button, const QColor &colour, const QString &hint)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setAutoFillBackground(true);
    button->setPalette(palette);
    button->setToolTip(hint);
    if (button->isVisible())
        QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), hint, button);
}

} // namespace

void Tworkform_frm::btn_xentry_backgroundClick()
{
    if (m_state.workOrderId <= 0 || e_xentry_id->text().trimmed().isEmpty() ||
        m_xentryState.compare(QLatin1String("ARCHIVED"), Qt::CaseInsensitive) == 0)
        return;
    Tdata_mod *dm = WfDm();
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("wkfid"), m_state.workOrderId);
    doc.put(QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    doc.put(QStringLiteral("JobId"), e_xentry_id->text().trimmed());
    try {
        send_background_xentry(QVariant::fromValue(doc));
    } catch (const Exception &e) {
        // A second sending while the first one runs is refused, and the user is told.
        WfWarn(e.Message());
    }
}

bool Tworkform_frm::send_background_xentry(const QVariant &document)
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBSession *main = dm ? dm->GetAppSession() : nullptr;
    if (!main)
        return false;
    // Made and logged in here: a worker of this kind that still runs holds the session
    // name, and the refusal reaches the user who pressed the button.
    auto *worker = new TXentryThread(main->ServerUrl(), document,
                                     WfText(1012969, "A XENTRY rendszer hibát jelzett:"), this,
                                     [this](const QVariant &, const QString &error) { XentryRequestHandle(error); });
    m_xentryWorker = worker;
    PaintXentryStatus(b_start_EPC, QColor(Qt::yellow), QStringLiteral("Xentry szinkron folyamatban"));
    worker->StartFreeing();
    return true;
}

void Tworkform_frm::XentryRequestHandle(const QString &error)
{
    if (m_closing)
        return;
    if (!error.isEmpty()) {
        PaintXentryStatus(b_start_EPC, QColor(Qt::red), QStringLiteral("Xentry szinkron Hibás"));
        WfWarn(error);
        return;
    }
    read_workform(QVariant());
    RefreshWorkformJobs(QVariant(), true, false, true);
    PaintXentryStatus(b_start_EPC, QColor(Qt::green), QStringLiteral("Xentry szinkron Sikeres"));
}
