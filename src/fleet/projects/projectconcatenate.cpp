#include "fleet/projects/projectconcatenate.h"

#include "base/rpcmessage.h"
#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/projects/projects.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

Tproject_concatenate_frm::Tproject_concatenate_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("project_concatenate_frm"));
    setWindowTitle(GetLangText(1010616, QStringLiteral("Összevezetés")));
    auto *targetBox = new QGroupBox(GetLangText(1005896, QStringLiteral("Megmaradó")), this);
    ceTarget = new QLineEdit(targetBox);
    ceTarget->setObjectName(QStringLiteral("ceTarget"));
    ceTarget->setEnabled(false);
    (new QHBoxLayout(targetBox))->addWidget(ceTarget);
    auto *sourceBox = new QGroupBox(GetLangText(1005897, QStringLiteral("Törlendő")), this);
    ceSource = new QLineEdit(sourceBox);
    ceSource->setObjectName(QStringLiteral("ceSource"));
    ceSource->installEventFilter(this);
    ceSourceButton = new QToolButton(sourceBox);
    ceSourceButton->setObjectName(QStringLiteral("ceSourceButton"));
    ceSourceButton->setText(QStringLiteral("..."));
    auto *sourceRow = new QHBoxLayout(sourceBox);
    sourceRow->addWidget(ceSource, 1);
    sourceRow->addWidget(ceSourceButton);
    bOk = new QPushButton(GetLangText(1004743, QStringLiteral("Összevezet")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setAutoDefault(false);
    bCancel = new QPushButton(GetLangText(1005022, QStringLiteral("Mégsem")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(targetBox);
    layout->addWidget(sourceBox);
    layout->addLayout(buttons);
    connect(ceSourceButton, &QToolButton::clicked, this, [this] { ceSourceButtonClick(); });
    connect(ceSource, &QLineEdit::textEdited, this, [this] { SourceID.clear(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(420, 200);
    FinishCreate();
}

void Tproject_concatenate_frm::SetTarget(const QString &id, const QString &name)
{
    TargetID = id;
    ceTarget->setText(name);
}

bool Tproject_concatenate_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the field with a typed text and no chosen project opens the choice.
    if (watched == ceSource && event->type() == QEvent::FocusOut && SourceID.isEmpty() &&
        !ceSource->text().trimmed().isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { ceSourceButtonClick(); }, Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

void Tproject_concatenate_frm::ceSourceButtonClick()
{
    QString id = SourceID, name;
    if (!SelectProject(id, name, false))
        return;
    SourceID = id;
    ceSource->setText(name);
}

void Tproject_concatenate_frm::bOkClick()
{
    if (ProjectIdsEqual(SourceID, TargetID)) {
        AppMessageDlg(GetTextById(1005379), mtInformation, mbOK);
        ceSource->setFocus();
        return;
    }
    if (SourceID.trimmed().isEmpty()) {
        AppMessageDlg(GetTextById(1005380), mtInformation, mbOK);
        ceSource->setFocus();
        return;
    }
    if (TargetID.trimmed().isEmpty()) {
        AppMessageDlg(GetTextById(1005381), mtInformation, mbOK);
        return;
    }
    TZRpcClientDBStoredProc proc;
    proc.SetSession(Tdata_mod::Instance()->GetAppSession());
    proc.SetStoredProcName(QStringLiteral("CONCATENATE_PROJECT"));
    proc.ParamByName(QStringLiteral("pNEW_ID")) = {QStringLiteral("pNEW_ID"), ftString,
                                                   qiro::ParamType::Input, TargetID};
    proc.ParamByName(QStringLiteral("pOLD_ID")) = {QStringLiteral("pOLD_ID"), ftString,
                                                   qiro::ParamType::Input, SourceID};
    try {
        proc.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return;
    }
    accept();
}

bool ShowProjectMerge(const QString &targetId, const QString &targetName)
{
    Tproject_concatenate_frm window(QApplication::activeWindow());
    window.SetTarget(targetId, targetName);
    return window.exec() == QDialog::Accepted;
}

} // namespace qiro::fleet
