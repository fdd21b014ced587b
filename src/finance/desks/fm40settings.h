#pragma once
// The parameters of a registered cash register ("FM40 pénztárgép paraméterek",
// `Tfm40_settings_frm`) of one cash desk: what its driver reports of the device, the
// settings it prints (header, footer, VAT letters, currencies, smallest value) and the
// printers. The window holds the desk's fiscal device for its lifetime.

#include "controls/zform.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZCurrencyEdit;
class Tcash_machine_FM40;

class Tfm40_settings_frm : public TZForm
{
    Q_OBJECT
public:
    Tfm40_settings_frm(Tcash_machine_FM40 *device, QWidget *owner = nullptr);

    Tcash_machine_FM40 *device = nullptr;

    // Device data, read-only.
    QLineEdit *e_tax_number = nullptr, *e_fm_serial = nullptr, *e_demo_dir = nullptr, *e_disk = nullptr,
              *e_sale_code = nullptr, *e_error_code = nullptr, *e_error_text = nullptr, *e_check_days = nullptr,
              *e_free_memory = nullptr, *e_capacity = nullptr, *e_records = nullptr, *e_lpt_state = nullptr,
              *e_gdi_font = nullptr, *e_gdi_font_size = nullptr, *e_dll_reference = nullptr,
              *e_dll_revision = nullptr, *e_dll_version = nullptr, *e_dll_derivative = nullptr;
    QCheckBox *cb_continuous = nullptr, *cb_demo = nullptr, *cb_vat_payer = nullptr;
    QLineEdit *e_active_name = nullptr, *e_active_driver = nullptr, *e_active_port = nullptr;
    // Printed settings.
    QPlainTextEdit *m_header = nullptr, *m_footer = nullptr;
    TZCurrencyEdit *ne_vat_a = nullptr, *ne_vat_b = nullptr, *ne_vat_c = nullptr, *ne_alt_rate = nullptr,
                   *ne_min_value = nullptr;
    QLineEdit *e_base_currency = nullptr, *e_alt_currency = nullptr;
    // Printers.
    QComboBox *cb_printers = nullptr;
    QLineEdit *e_printer_driver = nullptr, *e_printer_port = nullptr;
    QPushButton *b_printer_save = nullptr, *b_test = nullptr, *b_save = nullptr, *b_exit = nullptr;

    // Entry i of each list belongs to the same printer.
    QStringList printerNames, printerDrivers, printerPorts;
    // The footer was edited since the window was shown.
    bool changed = false;

    void PrintersChanged(const QString &text);
    // A test print through the device.
    void b_testClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// Opens the window of the desk's device modally; nothing opens when the device cannot
// be bound to the desk (its own message shown). The device is freed afterwards, so its
// next user opens it anew.
void ShowFm40Settings(int cashDeskId);
