/*
 * Shows a small window that hands the entries of leRuns, in their order, to the file format start
 * of the parts services. By hand the user clicks okbtn; with autostart, showEvent starts a timer
 * that clicks the same button, so both ways go through okbtnClick. An exception from one run ends
 * the series. Only with autostart does okbtnClick close the window itself, and that result is what
 * ShowLabourExport returns.
 */
#include "serviceadmin/warranty/labourexport.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/idletimer.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>
#include <QVariantMap>

#include <exception>

namespace {

constexpr int kLeStartDelayMs = 300;
constexpr int kLeCountdownSeconds = 30;

struct LeRun
{
    const char *code, *fileName;
};

// The car types first, then the three labour-code lists.
const LeRun leRuns[] = {
    {"Ford_cartype_export", "auto.txt"},
    {"Ford_labour_2_export", "labour2.txt"},
    {"Ford_labour_6_export", "labour6.txt"},
    {"Ford_labour_export", "labour.txt"},
};

// The live version of the format; 0 when the server has no such live format.
int leFormatVersion(const QString &code)
{
    // The map key is case-sensitive and must be in capitals, although the select is in lower case.
    // A missing or null value converts to 0, which runFormat takes as no live format.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select file_format_version from file_format_head where format_head_id = :pcode and "
                       "deleted is null"),
        {{QStringLiteral("pcode"), code}});
    return row.value(QStringLiteral("FILE_FORMAT_VERSION")).toInt();
}

} // namespace

Tlabour_export_frm::Tlabour_export_frm(QWidget *owner, bool autostart) : TZForm(owner), m_autostart(autostart)
{
    SetName(QStringLiteral("labour_export_frm"));
    setWindowTitle(GetLangText(1010164, QStringLiteral("Munkaszám export")));
    okbtn = qiro::workshop::WsButton(this, "okbtn", 2204779, QStringLiteral("Export"));
    cancelbtn = qiro::workshop::WsButton(this, "cancelbtn", 2204780, QStringLiteral("Kilépés"));
    okbtn->setDefault(true);
    auto *layout = new QHBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(okbtn);
    layout->addWidget(cancelbtn);
    startTimer = new QTimer(this);
    startTimer->setSingleShot(true);
    startTimer->setInterval(kLeStartDelayMs);
    // okbtn is disabled during the runs, so a timeout that falls into a run started by hand does
    // nothing.
    connect(startTimer, &QTimer::timeout, this, [this] {
        if (okbtn->isEnabled())
            okbtn->click();
    });
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tlabour_export_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Without this test each of them would start the export again.
    if (m_autostart && !event->spontaneous() && isModal())
        startTimer->start();
}

void Tlabour_export_frm::runFormat(const QString &code, const QString &fileName)
{
    // The version is looked up just before each run. If the third format is missing, the first two
    // have already been run when the exception is thrown.
    const int version = leFormatVersion(code);
    if (version <= 0)
        throw Exception(QStringLiteral("The export format %1 is not on the server.").arg(code));
    TFileFormatStart request;
    request.owner = this;
    request.formatCode = code;
    request.formatVersion = version;
    request.document = QVariantMap{{QStringLiteral("autostart"), m_autostart}};
    request.defaultFileName = fileName;
    TPartsServices::ShowFileFormatStart(request);
}

bool Tlabour_export_frm::okbtnClick()
{
    // The idle timer is off during the runs, so a long export is not taken for an idle user. Both
    // buttons are disabled too, which keeps a second series from starting inside the first.
    ConfigureIdleTimer(0, false);
    okbtn->setEnabled(false);
    cancelbtn->setEnabled(false);
    bool done = true;
    try {
        for (const LeRun &run : leRuns)
            runFormat(QString::fromLatin1(run.code), QString::fromLatin1(run.fileName));
    } catch (const std::exception &e) {
        done = false;
        // Unattended nobody would answer the message: the run mode would never end.
        if (m_autostart)
            qWarning("Labour export stopped: %s", e.what());
        else
            AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    okbtn->setEnabled(true);
    cancelbtn->setEnabled(true);
    Tdata_mod *dm = Tdata_mod::Instance();
    // idle_timer is in minutes: 15 gives 15 * 60000 = 900000 milliseconds. The timer is switched
    // on again only in attended use and only for a value above 0.
    const int idle = dm ? dm->GetSysParamInt(QStringLiteral("idle_timer")) : 0;
    if (!m_autostart && idle > 0)
        ConfigureIdleTimer(idle * 60000, true);
    if (!done && m_autostart)
        reject();
    // The window is accepted only when the countdown call gives true; otherwise it stays open with
    // its buttons enabled again.
    if (done && m_autostart) {
        const QString message = GetLangText(4000363, QStringLiteral("Feldolgozás befejeződött!")) +
                                QStringLiteral("\n\n") +
                                GetLangText(-30140, QStringLiteral("A program automatikusan bezárja önmagát a "
                                                                        "megadott idő után.")) +
                                QStringLiteral("\n\n");
        if (TModuleOpeners::Call(this, QStringLiteral("ShowCountdownDialog"),
                                 {kLeCountdownSeconds, windowTitle(), message}, QStringLiteral("invoicing")))
            accept();
    }
    return done;
}

bool ShowLabourExport(bool autostart)
{
    Tlabour_export_frm form(QApplication::activeWindow(), autostart);
    return form.exec() == QDialog::Accepted;
}
