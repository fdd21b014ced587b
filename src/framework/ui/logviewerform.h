#pragma once
// The log viewer: the whole text the active log backend holds, and from then on
// every line it writes.

#include "controls/zform.h"

class QPlainTextEdit;
class TZAdvLoggerController;
class TZButton;

class TZLogViewerForm : public TZForm
{
    Q_OBJECT
public:
    explicit TZLogViewerForm(QWidget *owner = nullptr);
    ~TZLogViewerForm() override;

    QPlainTextEdit *CurrentLogMemo = nullptr;
    TZButton *CloseBtn = nullptr;
    TZAdvLoggerController *LoggerController = nullptr;

    // The last count lines of the memo (the error report reads them).
    QStringList LastLines(int count) const;
};
