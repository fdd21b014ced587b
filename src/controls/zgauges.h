#pragma once
// A progress display: text only, a horizontal or vertical bar, a pie or a needle,
// with the percentage written over it (inverted over bar and background).

#include <QWidget>

#include "controls/zcontrolbehavior.h"

enum TGaugeKind
{
    gkText,
    gkHorizontalBar,
    gkVerticalBar,
    gkPie,
    gkNeedle
};

class TZGauge : public QWidget, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(int Progress READ Progress WRITE SetProgress)
public:
    explicit TZGauge(QWidget *parent = nullptr);

    TGaugeKind Kind() const { return m_kind; }
    void SetKind(TGaugeKind value);
    int MinValue() const { return m_minValue; }
    // Above MaxValue raises EInvalidOperation "Value must be between %d and %d"
    // unless loading.
    void SetMinValue(int value);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value);
    int Progress() const { return m_progress; }
    // Kept within the range; repaints only when PercentDone changes.
    void SetProgress(int value);
    void AddProgress(int delta) { SetProgress(m_progress + delta); }
    int PercentDone() const;
    bool ShowText() const { return m_showText; }
    void SetShowText(bool value);
    QColor ForeColor() const { return m_foreColor; }
    void SetForeColor(const QColor &value);
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor &value);
    bool Loading() const { return m_loading; }
    void SetLoading(bool value) { m_loading = value; }
    // How many times the gauge asked to be repainted (for tests).
    int RepaintRequests() const { return m_repaints; }
    // The picture the gauge paints.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void requestRepaint();

    TGaugeKind m_kind = gkHorizontalBar;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 0;
    bool m_showText = true;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    bool m_loading = false;
    int m_repaints = 0;
};
