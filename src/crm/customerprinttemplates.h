#pragma once
// The partner template chooser ("Partner sablonok"): the partner templates of the
// office application in use, printed for the partner, and the documents printed for
// the partner before, printed again.

#include "controls/zform.h"

class QTabWidget;
class QTableWidget;
class TZButton;

class TfrmCustomerPrintTemplates : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCustomerPrintTemplates(int partnerId, QWidget *owner = nullptr);
    ~TfrmCustomerPrintTemplates() override;
    QTabWidget *pc_pages = nullptr;
    QTableWidget *tv_templates = nullptr;
    QTableWidget *tv_printed = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_maintenance = nullptr;
    TZButton *b_exit = nullptr;

    // Fills both lists again.
    void Reload();
    void b_printClick();
    void b_maintenanceClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_partnerId = 0;
};

// The chooser for the partner (0: the templates only).
void ShowCustomerPrintTemplates(int partnerId);
