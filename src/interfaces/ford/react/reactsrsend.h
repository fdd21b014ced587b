#pragma once
// "REACTSR export": the dealer's sales invoices and internal vouchers of a period sent
// to Ford as one file, the EDIFACT interchange (.snd) or, where the dealer works through
// the DCDS hub, the fixed-width records (.ihs) uploaded to the server as well. The run
// mode "react" exports unattended and closes the window after a countdown.

#include "controls/zform.h"
#include "interfaces/ford/react/reactsrfiles.h"

#include <QDateTime>

class QProgressBar;
class QTimer;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDBLookupComboBox;
class TZDirectoryEdit;
class TZEdit;

class Tford_reactsr_send_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_reactsr_send_frm(QWidget *owner, qiro::ford::TReactFileKind kind, bool automatic);
    ~Tford_reactsr_send_frm() override;

    TZButton *okbtn = nullptr, *cancelbtn = nullptr, *btnInvoiceDate = nullptr;
    TZCheckBox *cbtest = nullptr;
    TZEdit *eb_react_dealer_code = nullptr, *eILNNumber = nullptr, *eInterchangeReferenceNumber = nullptr;
    TZEdit *eInvoiceNumberFrom = nullptr, *eInvoiceNumberTo = nullptr;
    TZDirectoryEdit *deExportFileDir = nullptr;
    TZDateEdit *deInvoiceDateFrom = nullptr, *deInvoiceDateTo = nullptr;
    TZDBLookupComboBox *dblcmb_site = nullptr;
    QProgressBar *gg = nullptr;
    QTimer *startTimer = nullptr;

    // Reads the dealer codes, the period and the site's data into the window.
    void Prepare();
    qiro::ford::TReactFileKind Kind() const { return m_kind; }
    // The dealer codes the server gave (empty when it refused).
    const qiro::ford::TReactDealerCodes &OwnDealer() const { return m_own; }

    void okbtnClick();
    // The run; true when the file was written completely.
    bool ExportInvoices(const QString &fileName, const QString &reference);

private:
    void showEvent(QShowEvent *event) override;
    QString exportFileName() const;
    void writeLog(const QString &fileName, const QStringList &lines, const QString &kind) const;
    void automaticClose();

    qiro::ford::TReactFileKind m_kind;
    bool m_automatic;
    bool m_started = false;
    int m_datePreset = -1;
    qiro::ford::TReactDealerCodes m_own, m_main;
    QDateTime m_runServerDate;
};

// Opens the export for the site's way of sending (EDIFACT or fixed width); true when
// the window closed with OK (the unattended run finished).
bool OpenReactSRExport(QWidget *owner, bool automatic);
bool OpenReactSRExportIHS(QWidget *owner, bool automatic);

namespace qiro::ford {
void RegisterReactSrExport();
}
