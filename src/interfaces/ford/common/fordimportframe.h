#pragma once
// The lower part the Ford file imports share: progress bar, the last error, and the
// import-status, Start, break and close buttons (the break button starts disabled).

class QProgressBar;
class QVBoxLayout;
class QWidget;
class TZButton;
class TZMemo;

struct TFordImportFooter
{
    QProgressBar *progress = nullptr;
    TZMemo *lastError = nullptr;
    TZButton *status = nullptr, *start = nullptr, *stop = nullptr, *close = nullptr;
};

// The progress bar and the last error; then, where the window wants them, the buttons.
void AddFordImportProgress(QWidget *window, QVBoxLayout *layout, TFordImportFooter &footer);
void AddFordImportButtons(QWidget *window, QVBoxLayout *layout, const char *statusDefault,
                          TFordImportFooter &footer);
