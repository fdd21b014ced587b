#pragma once
// The preview of a prepared report: its recorded pages, zoomed to fit the window at
// first, with page and zoom commands, and printing what it shows on the printer the
// preview was opened for (the default printer when none). Modal.

#include "controls/zform.h"

#include <QString>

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
    // `copies`: how many the print command prints (those the print dialog was given).
    TZReportPreview(qiro::report::TZBandReport &report, QWidget *owner = nullptr, const QString &printer = QString(),
                    int copies = 1);
    ~TZReportPreview() override;

    QSpinBox *sp_page = nullptr;
    QLabel *l_pages = nullptr;
    QLabel *img_page = nullptr;
    QPushButton *b_zoomin = nullptr;
    QPushButton *b_zoomout = nullptr;
    QPushButton *b_print = nullptr;
    QPushButton *b_close = nullptr;
    QScrollArea *scroll = nullptr;

    int CurrentPage() const { return m_page; }
    double Zoom() const { return m_zoom; }
    void ShowPage(int page);
    // Prints the report's copies; the preview closes when it printed, else it says why.
    bool b_printClick();
    bool Printed() const { return m_printed; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    qiro::report::TZBandReport &m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_printer;
    int m_copies = 1;
    bool m_printed = false;
};

// Prints the report `copies` times on the printer; the report's Tag counts the copies
// still to come (copies - 1 for the first down to 0 for the last). Raises with the
// reason of the copy that failed, the later ones unprinted.
void PrintReportCopies(qiro::report::TZBandReport &report, const QString &printer, int copies);
