#pragma once
// "PDF Export": the PDF of every issued invoice of a period, with its attachments, into a
// folder; each invoice written is stamped, so that the next run takes only the new ones.
// Runs from the menu or unattended at start-up, where a countdown ends the program.

#include "controls/zform.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TZDateEdit;
class TZDirectoryEdit;

class Tvoucher_pdf_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvoucher_pdf_export_frm(QWidget *owner = nullptr);

    TZDirectoryEdit *deExportFileDir = nullptr;
    QLabel *lExportFileDir = nullptr;
    TZDateEdit *de_from_date = nullptr, *de_to_date = nullptr;
    QPushButton *rb_date_choi = nullptr, *okbtn = nullptr, *cancelbtn = nullptr;
    QCheckBox *chk_reexport = nullptr;
    QProgressBar *gg = nullptr;
    QWidget *pMain = nullptr, *pButtons = nullptr;
    QTimer *startTimer = nullptr;
    bool unattended = false;

    // "Indítás": the checks of the folder, the export, the closing message.
    void Start();
    // The invoices of the period into the folder; false when an invoice stopped the run
    // (what was finished before keeps its stamp).
    bool ExportInvoicePdfs(const QString &folder);

protected:
    void showEvent(QShowEvent *event) override;
};

// The company codes whose attachments are merged into the invoice's PDF.
bool VoucherPdfMergesAttachments(const QString &companyCode);

// Shows the window modally; true when it closed with OK (the unattended run's countdown).
bool ShowVoucherPdfExport(bool unattended);
void RegisterVoucherPdfExport();
