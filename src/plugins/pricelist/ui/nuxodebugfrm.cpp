/*
 * Offers switches for the diagnostic aids of the plug-in; they take effect at once, with no OK or
 * Cancel. Each of the two logs has a single button: the first press starts the log, the next one
 * stops it and writes the file. Whether a log runs is kept outside the window, so closing and
 * reopening it loses nothing, and ShowLogStates derives the captions from that state. The frames
 * passed in are only pointed to and must live as long as the window.
 */
#include "plugins/pricelist/ui/nuxodebugfrm.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "plugins/pricelist/ade/adetrace.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/adeui/adedebugview.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxouitext.h"
#include "plugins/pricelist/ui/nuxovartreefrm.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace nuxo {

TZADebugFrm::TZADebugFrm(QWidget *owner, ade::TADEDebugFrame *debugFrame, ade::TADEProgressIndicator *progress,
                         TZAVarTreeFrm *varTree)
    : QDialog(owner), m_debugFrame(debugFrame), m_progress(progress), m_varTree(varTree)
{
    setObjectName(QStringLiteral("ZADebugFrm"));
    setWindowTitle(UiText(9605019, "Hibakeresési beállítások"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    auto *frames = new QGroupBox(UiText(9605020, "Hibakereső ablakok"), this);
    auto *fv = new QVBoxLayout(frames);
    QPushButton *progressBtn = UiButton(frames, fv, "ProgressBtn", UiText(9605022, "Folyamatjelző mutatása / elrejtése"));
    progressBtn->setEnabled(false);
    connect(progressBtn, &QPushButton::clicked, this, [this] {
        if (m_progress)
            m_progress->SetFormVisible(!m_progress->FormVisible());
    });
    QPushButton *adeBtn = UiButton(frames, fv, "ADEBtn", UiText(9605023, "ADE hibakereső ablak mutatása / elrejtése"));
    connect(adeBtn, &QPushButton::clicked, this, [this] {
        if (m_debugFrame)
            m_debugFrame->SetVisible(true);
    });
    QPushButton *varTreeBtn = UiButton(frames, fv, "VarTreeBtn", UiText(9605024, "Változófa ablak mutatása / elrejtése"));
    varTreeBtn->setEnabled(m_varTree != nullptr);
    connect(varTreeBtn, &QPushButton::clicked, this, [this] {
        if (!m_varTree)
            return;
        // show() does not bring an already visible window forward, so raise() is needed as well.
        m_varTree->show();
        m_varTree->raise();
    });
    v->addWidget(frames);
    auto *logs = new QGroupBox(UiText(9605021, "Naplózási beállítások"), this);
    auto *lv = new QVBoxLayout(logs);
    // Both log buttons start without a caption; ShowLogStates fills them in at the end of the
    // constructor, once both exist.
    m_procLog = UiButton(logs, lv, "ProcLogBtn", QString());
    connect(m_procLog, &QPushButton::clicked, this, [this] { ProcLogBtnClick(); });
    m_sqlLog = UiButton(logs, lv, "SQLLogBtn", QString());
    connect(m_sqlLog, &QPushButton::clicked, this, [this] { SQLLogBtnClick(); });
    m_debugMode = new QCheckBox(UiText(9605029, "Hibakereső mód"), logs);
    m_debugMode->setObjectName(QStringLiteral("DebugModeChk"));
    // Set before the signal is connected, so showing the present state does not write it back.
    m_debugMode->setChecked(PluginShared().DebugMode);
    connect(m_debugMode, &QCheckBox::toggled, this, [](bool on) { PluginShared().DebugMode = on; });
    lv->addWidget(m_debugMode);
    v->addWidget(logs);
    ShowLogStates();
}

void TZADebugFrm::ShowLogStates()
{
    m_procLog->setText(ade::CallTraceOn() ? UiText(9605026, "Hívásnapló mentése") : UiText(9605025, "Hívásnapló indítása"));
    m_sqlLog->setText(TCorbaEnv::SqlLogOn() ? UiText(9605028, "SQL napló mentése") : UiText(9605027, "SQL napló indítása"));
}

QString TZADebugFrm::LogFolder()
{
    return WithPathDelimiter(GetUserDocumentsDir());
}

void TZADebugFrm::ProcLogBtnClick()
{
    if (ade::CallTraceOn()) {
        // The trace is stopped and the caption refreshed before saving. If the file cannot be
        // written, the exception leaves the trace off and the button ready to start a new one.
        ade::SetCallTrace(false);
        ShowLogStates();
        const QString file = LogFolder() + QString::fromLatin1(kProcLogFile);
        if (!ade::SaveTrace(file))
            throw Exception(QStringLiteral("Cannot write %1").arg(file));
    } else {
        ade::SetCallTrace(true);
        ShowLogStates();
    }
}

void TZADebugFrm::SQLLogBtnClick()
{
    // A reference to the shared flag itself, so the flip further down switches the logging and not
    // a local copy.
    bool &on = TCorbaEnv::SqlLogOn();
    // A failure is only noted here and thrown at the very end, after the log has been emptied, the
    // flag flipped and the captions updated. Throwing earlier would leave the log running under a
    // caption that offers to save it.
    QString failed;
    if (!on) {
        // A new log starts empty, so the file holds only what was collected between the two
        // presses.
        TCorbaEnv::SqlLog().clear();
    } else {
        const QString file = LogFolder() + QString::fromLatin1(kSqlLogFile);
        QFile out(file);
        // Truncate replaces the file of an earlier run.
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            // Declared after the file, so it is destroyed first and flushes its buffer while the
            // file is still open.
            QTextStream s(&out);
            for (const QString &line : TCorbaEnv::SqlLog())
                s << line << '\n';
        } else {
            failed = file;
        }
        TCorbaEnv::SqlLog().clear();
    }
    on = !on;
    ShowLogStates();
    if (!failed.isEmpty())
        throw Exception(QStringLiteral("Cannot write %1").arg(failed));
}

} // namespace nuxo
