#pragma once
// The Ford car-type and labour-code export ("Munkaszám export"): four runs of the
// configurable export system, one after the other, each by its format code and live
// version with its default file name. Unattended (the run mode) it starts by itself and
// closes after a countdown; after an error there it closes too, without a message
// nobody would answer.

#include "controls/zform.h"

#include <QString>

class QTimer;
class TZButton;

class Tlabour_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlabour_export_frm(QWidget *owner = nullptr, bool autostart = false);

    TZButton *okbtn = nullptr, *cancelbtn = nullptr;
    QTimer *startTimer = nullptr;
    bool Autostart() const { return m_autostart; }

    // The four runs; false when one failed (the later ones are skipped).
    bool okbtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runFormat(const QString &code, const QString &fileName);

    bool m_autostart = false;
};

// True when the window closed with OK.
bool ShowLabourExport(bool autostart);
