#pragma once
// The progress window and its gauge. The window is the displayer's form: shown
// without a modal loop while it disables the program's other windows, it offers
// Cancel, which cancels the running task (its next Step raises EHalt).

#include "base/progress.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QFrame;

enum TZAdvGaugeKind
{
    gkText,
    gkHorizontalBar,
    gkVerticalBar,
    gkPie,
    gkNeedle
};
enum TZAdvBorderStyle
{
    bsNone,
    bsSingle
};

class TZAdvGauge : public QWidget, public TZAdvCustomProgressReceiver::GaugeLink
{
    Q_OBJECT
public:
    explicit TZAdvGauge(QWidget *parent = nullptr);

    TZAdvGaugeKind Kind() const { return m_kind; }
    void SetKind(TZAdvGaugeKind value);
    int MinValue() const { return m_minValue; }
    // Above MaxValue raises EInvalidOperation "Value must be between %d and %d".
    void SetMinValue(int value);
    int MaxValue() const override { return m_maxValue; }
    // Below MinValue raises EInvalidOperation "Value must be between %d and %d".
    void SetMaxValue(int value);
    int Progress() const override { return m_progress; }
    // Clamped to MinValue .. MaxValue; repaints when the shown percentage changes.
    void SetProgress(int value) override;
    void SwapColors() override;
    bool ShowText() const { return m_showText; }
    void SetShowText(bool value);
    TZAdvBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TZAdvBorderStyle value);
    QColor ForeColor() const { return m_foreColor; }
    void SetForeColor(const QColor &value);
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor &value);

    // Rounded; 0 for an empty range.
    int PercentDone() const;
    // How many times the gauge was painted (a repaint that was not needed shows here).
    int PaintCount() const { return m_paintCount; }

    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TZAdvGaugeKind m_kind = gkHorizontalBar;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 0;
    bool m_showText = true;
    TZAdvBorderStyle m_borderStyle = bsSingle;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    int m_paintCount = 0;
};

namespace qiro::detail {
// A label the progress receiver writes.
class ProgressLabel : public QLabel, public TZAdvCustomProgressReceiver::TextLink
{
public:
    using QLabel::QLabel;
    QString Text() const override { return text(); }
    void SetText(const QString &value) override { setText(value); }
};
} // namespace qiro::detail

class TAdvProgressForm : public QDialog, public TZAdvProgressDisplayer::Form
{
    Q_OBJECT
public:
    explicit TAdvProgressForm(QWidget *parent = nullptr);
    ~TAdvProgressForm() override;

    qiro::detail::ProgressLabel *ProcessLabel() override { return m_processLabel; }
    qiro::detail::ProgressLabel *DetailLabel() override { return m_detailLabel; }
    TZAdvGauge *ActivityPie() override { return m_activityPie; }
    TZAdvGauge *ProgressBar() override { return m_progressBar; }
    QPlainTextEdit *memAdditionalText() const { return m_memo; }
    QPushButton *CancelBtn() const { return m_cancelBtn; }

    bool IsVisible() const override { return isVisible(); }
    // Shows the window and disables the program's other windows; no modal loop
    // runs, the caller goes on. A visible window raises EInvalidOperation.
    void ShowNonBlocking() override;
    void HideNonBlocking() override;
    QString Caption() const override { return windowTitle(); }
    void SetCaption(const QString &caption) override { setWindowTitle(caption); }
    void ConfigureForm(int height, const QString &memoText, bool memoVisible, bool progressBarVisible,
                       const QString &cancelCaption) override;

    void CancelBtnClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    qiro::detail::ProgressLabel *m_processLabel = nullptr;
    qiro::detail::ProgressLabel *m_detailLabel = nullptr;
    TZAdvGauge *m_activityPie = nullptr;
    TZAdvGauge *m_progressBar = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QWidget *m_pnlBottom = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    // What the non-blocking show saved.
    QList<QPointer<QWidget>> m_disabledWindows;
    QPointer<QWidget> m_previousActive;
    bool m_cursorSet = false;
};
