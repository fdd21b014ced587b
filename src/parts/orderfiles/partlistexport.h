#pragma once
// "Alkatrész árlista export": the parts price list of a brand written into a file by the
// server's export job of a price-list format; brand, file name and format are kept per
// user. Unattended (the run mode) it starts by itself and closes after a countdown; a
// refused check or a job that cannot start there is logged and the window closes, since
// nobody would answer a message.

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

class Tpartlist_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpartlist_export_frm(QWidget *owner = nullptr, bool autostart = false);

    QComboBox *dbc_brand = nullptr, *dbc_fileformat = nullptr;
    QLineEdit *e_file_name = nullptr;
    QPushButton *b_export = nullptr, *b_exit = nullptr;
    QWidget *p_top = nullptr, *p_bottom = nullptr;
    QTimer *startTimer = nullptr;

    // False when a check refused the export or the job failed to start.
    bool b_exportClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString brandName() const;
    // A refused check: told (logged when unattended), the focus on the control.
    bool refuse(const QString &label, QWidget *control);

    bool m_autostart = false;
};

// True when the window closed with OK.
bool ShowPartlistExport(bool autostart);
void RegisterPartlistExport();
