#pragma once
// The preview of a prepared report: its recorded pages, zoomed to fit the window at
// first, with page and zoom commands. Modal.

#include "controls/zform.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace qiro::report {
class TZBandReport;
}

class TZReportPreview : public TZForm
{
    Q_OBJECT
public:
    TZReportPreview(qiro::report::TZBandReport &report, QWidget *owner = nullptr);
    ~TZReportPreview() override;

    QSpinBox *sp_page = nullptr;
    QLabel *l_pages = nullptr;
    QLabel *img_page = nullptr;
    QPushButton *b_zoomin = nullptr;
    QPushButton *b_zoomout = nullptr;
    QPushButton *b_close = nullptr;
    QScrollArea *scroll = nullptr;

    int CurrentPage() const { return m_page; }
    double Zoom() const { return m_zoom; }
    void ShowPage(int page);

protected:
    void showEvent(QShowEvent *e) override;

private:
    qiro::report::TZBandReport &m_report;
    int m_page = 0;
    double m_zoom = 1.0;
};
