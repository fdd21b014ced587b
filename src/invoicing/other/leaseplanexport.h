#pragma once
// The leasing company's invoice export ("Lease Plan számla export"): the server writes
// the chosen invoices into a file of its own format; the window copies that file into a
// local folder and removes it from the server.

#include "controls/zform.h"

#include <QStringList>

class QLineEdit;
class QPushButton;

class Tlease_plan_invoice_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlease_plan_invoice_frm(QWidget *owner = nullptr);

    QLineEdit *main_dlrcodeedt = nullptr, *expdiredt = nullptr, *e_filename = nullptr;
    QPushButton *ZButton3 = nullptr, *okbtn = nullptr, *cancelbtn = nullptr;
    QString InvoiceIds; // comma-separated

    void ZButton3Click();
    // Runs the export; false when a field stopped it.
    bool okbtnClick();
    bool Exported() const { return m_exported; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_exported = false;
    bool m_shown = false;
};

// True when an export was made (the caller searches its list again); the folder is
// then remembered for this terminal.
bool ShowLeasePlanInvoiceExport(const QStringList &invoiceIds, QWidget *owner = nullptr);
// How the folder is chosen (tests answer here); empty: none chosen.
std::function<QString(QWidget *parent, const QString &start)> &LeasePlanFolderChooser();
