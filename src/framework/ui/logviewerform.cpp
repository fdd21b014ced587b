/*
 * Builds a window with a read-only text memo and a logger controller that is given the memo as its
 * output. The form only sets the two up and connects them; log text gets into the memo through the
 * controller, and LastLines reads it back from the memo's document.
 */
#include "framework/ui/logviewerform.h"

#include "controls/zbuttons.h"
#include "controls/zcontrols.h"
#include "framework/ui/advloggercontroller.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TZLogViewerForm::TZLogViewerForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZLogViewerForm"));
    setWindowTitle(QStringLiteral("Log Viewer"));
    Language()->SetLanguageID(3000033);
    setSizeGripEnabled(true);

    CurrentLogMemo = new QPlainTextEdit(this);
    CurrentLogMemo->setObjectName(QStringLiteral("CurrentLogMemo"));
    CurrentLogMemo->setReadOnly(true);
    CurrentLogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    CurrentLogMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CurrentLogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CurrentLogMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    CloseBtn = new TZButton(QStringLiteral("&Close"), this);
    CloseBtn->SetName(QStringLiteral("CloseBtn"));
    CloseBtn->Language()->SetLanguageID(1000037);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CurrentLogMemo, 1);
    layout->addLayout(bottom);
    resize(828, 576);

    LoggerController = new TZAdvLoggerController(this);
    LoggerController->setObjectName(QStringLiteral("ZAdvLoggerController1"));
    LoggerController->SetAutoScrollOutput(true);
    LoggerController->SetMaxVisibleLines(0);
    LoggerController->SetChannelName(QStringLiteral("default"));
    LoggerController->SetLogLevel(10);
    // Attached after the channel, level and scroll settings, so they are already in place when the
    // controller first gets the memo.
    LoggerController->SetOutput(CurrentLogMemo);
    FinishCreate();
}

TZLogViewerForm::~TZLogViewerForm() = default;

// Walks back from the last text block and prepends, so the lines keep their order: with a, b, c
// and a count of 2 it takes c, then b, and returns b, c. A shorter log gives fewer lines, a count
// of 0 none.
QStringList TZLogViewerForm::LastLines(int count) const
{
    QStringList lines;
    for (QTextBlock block = CurrentLogMemo->document()->lastBlock(); block.isValid() && lines.size() < count;
         block = block.previous())
        lines.prepend(block.text());
    return lines;
}
