#pragma once
// The envelope print ("Boríték nyomtatás", `Tfrm_print_envelop`): the own site as sender
// and the partners as recipients, one envelope each, for one partner, a list of partners
// or the partners of a list of invoices. The size, the sender switch, the printer and the
// address type are kept in the terminal's profile (section "ENVELOP").

#include "controls/zform.h"

#include <QImage>
#include <QPageSize>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TZComboEdit;
class TZRpcClientDBQuery;

namespace qiro::report {
class TZBandReport;
}

// The paper of an envelope size name ("A6" is printed on Env10); std::nullopt for a name
// that is none of the sizes.
std::optional<QPageSize::PageSizeId> EnvelopePaper(const QString &sizeName);

class Tfrm_print_envelop : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_print_envelop(QWidget *owner = nullptr);
    ~Tfrm_print_envelop() override;

    QComboBox *cb_envelop = nullptr;
    QLineEdit *e_length = nullptr, *e_width = nullptr;
    QCheckBox *cb_felado = nullptr;
    QComboBox *cb_printers = nullptr;
    TZComboEdit *ce_address_type = nullptr;
    QCheckBox *cb_save = nullptr;
    QPushButton *b_print = nullptr, *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_cus;
    std::unique_ptr<qiro::report::TZBandReport> report;

    // The partner condition: one partner, else the partner list, else the invoices'.
    void SetPartners(int customerId, const QList<int> &customerIds, const QList<int> &invoiceIds);
    // Selects the first size that begins with the name and applies it; false when none does.
    bool SelectSize(const QString &sizeName);
    void cb_envelopChange();
    void ce_address_typeButtonClick();
    // Opens the recipients and prints through the print dialog.
    void b_printClick();
    // The settings as they stand, or the defaults when "Beállítások mentése" is off.
    void SaveSettings();

    int postalTypeId = 0;
    QString postalTypeName;
    int defaultPrinterIndex = -1;
    // The envelopes' assigned printer when it is not installed (an index that names it):
    // the print asks for a printer instead of going to the default one.
    int missingPrinterIndex = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TLayout;
    void buildReport();
    QSizeF m_paperMm{241.3, 104.8};
    bool m_a6 = false;
    QImage m_logo;
    QStringList m_partnerCondition;
    QList<QPair<QString, QVariant>> m_partnerParams;
    QString m_invoiceTable;
};

// Prints envelopes (nothing without a partner or ids). With a size name the sender flag
// and the printer index are the given ones and the address type the postal one; without
// one, all come from the saved settings. atOnce prints without showing the dialog.
void PrintEnvelope(QWidget *owner, int customerId, const QList<int> &customerIds, const QList<int> &invoiceIds,
                   const QString &sizeName, bool printSender, bool atOnce, int printerIndex);

void RegisterEnvelopes();
