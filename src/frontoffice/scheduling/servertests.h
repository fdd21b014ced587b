#pragma once
// The two measurements of how fast the application server answers. The voucher-writing
// test has the server write a technical supplier invoice of fifty test parts and logs the
// server's own timing beside the time the client waited; the log can be saved as a text
// file, and the test invoices are reached through the invoice search to be reversed. The
// availability measurement sends a hundred echo calls and stores the average time of one
// with this workstation's terminal.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZCurrencyEdit;

// A moment as the test log shows it ("2026.12.20 13:05:01.7").
QString SpeedTestTimeText(const QDateTime &moment);
// Milliseconds as the log gives them: "." before three decimals, a blank between
// thousands, whatever the workstation's settings.
QString SpeedTestMillisecondsText(double milliseconds);

class Tfrm_speed_test : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_speed_test(QWidget *owner = nullptr);

    QLabel *l_info = nullptr;
    QPlainTextEdit *m_result = nullptr;
    QLineEdit *e_fname = nullptr;
    TZButton *b_start = nullptr, *b_cancel = nullptr, *b_save = nullptr, *b_browse = nullptr,
             *b_invoices = nullptr;

    void b_startClick();
    // Writes the log to the named file; false when it was refused or failed (shown).
    bool SaveLog();
    void b_browseClick();
    void b_invoicesClick();
    bool Saved() const { return m_saved; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addLine(const QString &line);
    void updateSaveButton();
    // The save dialog over the given name's folder; true when a name was chosen.
    bool browse();

    bool m_saved = false;
};

class Tfrm_http_test : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_http_test(QWidget *owner = nullptr);

    TZCurrencyEdit *ne_value = nullptr;
    TZButton *b_start = nullptr, *b_cancel = nullptr, *b_terminals = nullptr;

    void b_startClick();
};

void ShowSpeedTest(QWidget *owner);
void ShowHttpTest(QWidget *owner);
