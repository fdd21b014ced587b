/*
 * Builds the lower part of an import window in two steps that append to the caller's layout and
 * store the widgets in the footer. The order of the calls is the order on screen. No signal is
 * connected here; the caller does that through the footer's pointers.
 */
#include "interfaces/ford/common/fordimportframe.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

void AddFordImportProgress(QWidget *window, QVBoxLayout *layout, TFordImportFooter &footer)
{
    // The window becomes the parent and deletes the widget, so the footer's pointers own nothing
    // and must not be used after the window is gone.
    footer.progress = new QProgressBar(window);
    footer.progress->setObjectName(QStringLiteral("ProgressBar"));
    footer.progress->setValue(0);
    layout->addWidget(footer.progress);
    layout->addWidget(new QLabel(GetLangText(1000378, QStringLiteral("Utolsó Hiba")), window));
    footer.lastError = new TZMemo(window);
    footer.lastError->setObjectName(QStringLiteral("memoError"));
    footer.lastError->setReadOnly(true);
    footer.lastError->setMaximumHeight(80);
    layout->addWidget(footer.lastError);
}

void AddFordImportButtons(QWidget *window, QVBoxLayout *layout, const char *statusDefault,
                          TFordImportFooter &footer)
{
    auto *buttons = new QHBoxLayout;
    footer.status = NamedButton(window, "b_impstatus", 1010887, statusDefault);
    footer.start = NamedButton(window, "bNewImport", 1000380, "Start");
    footer.stop = NamedButton(window, "bBreak", 1000381, "Megszakítás");
    footer.stop->setEnabled(false);
    footer.close = NamedButton(window, "bClose", 1000382, "Bezárás");
    buttons->addWidget(footer.status);
    // The stretch keeps the status button at the left edge and pushes the other three to the
    // right.
    buttons->addStretch();
    buttons->addWidget(footer.start);
    buttons->addWidget(footer.stop);
    buttons->addWidget(footer.close);
    layout->addLayout(buttons);
}
