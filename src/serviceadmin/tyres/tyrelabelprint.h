#pragma once
// The label sheets of a stored tyre set (`Tfrm_gumitarolas_print_label`, "Label sticks
// printing"): one adhesive label per measured wheel with the plate large and as a Code 39
// barcode, the wheel, the depth, the locator, the payer, the voucher number and date and
// the dealer's logo, laid out down the columns of a sheet. The sheet (a preset or set by
// hand), the positions already used and the printer are chosen in the window; the sheet
// is kept in the terminal's profile section "STICKER".

#include "controls/zform.h"
#include "serviceadmin/core/tyrelabels.h"

#include <QImage>
#include <QRect>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDataSet;
class TZCustomNumEdit;
class TZMemTable;

namespace qiro::report {
class TZBandReport;
}

class Tfrm_gumitarolas_print_label : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_gumitarolas_print_label(QWidget *owner = nullptr);
    ~Tfrm_gumitarolas_print_label() override;

    QComboBox *cbox_label_size = nullptr, *cb_printers = nullptr;
    QCheckBox *chk_print_logo = nullptr, *chk_save_options = nullptr;
    TZCustomNumEdit *ce_length = nullptr, *ce_width = nullptr, *ce_margin_left = nullptr, *ce_margin_top = nullptr,
                    *ce_margin_right = nullptr, *ce_margin_bottom = nullptr, *ce_columns = nullptr,
                    *ce_column_space = nullptr, *ce_rows = nullptr, *ce_row_space = nullptr,
                    *ce_width_label = nullptr, *ce_height_label = nullptr, *ce_start_from = nullptr;
    QPushButton *btn_print = nullptr, *btn_cancel = nullptr;

    // The caller's rows and the labels of the last print.
    std::unique_ptr<TZMemTable> mem_data, mem_print;
    // The report of the last print (laid out by the print dialog).
    std::unique_ptr<qiro::report::TZBandReport> QuickRep1;
    // The logo ("inv_logo") and its box on the label in report units.
    QImage logo;
    QRect logoBox;

    // Copies the rows and goes to the voucher's row.
    void LoadSource(TDataSet *source, int voucherId);
    // The "STICKER" settings with their first-use values.
    void LoadSettings();
    // Everything but the printer (every close), and the printer ("Save options").
    void SaveSettings();
    void SavePrinterIndex();
    void ApplyLabelPreset(int index);
    void setLabel_size();
    void btn_printClick();

    qiro::serviceadmin::TLabelSheet Sheet() const;
    void SetSheet(const qiro::serviceadmin::TLabelSheet &sheet);

protected:
    // Every way of closing keeps the sheet in the profile.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lockSheet(bool locked);
    qiro::serviceadmin::TTyreLabelSource currentSource() const;
    std::unique_ptr<qiro::report::TZBandReport> buildReport();
    bool m_saved = false;
    bool m_found = false;
};

// The label window for the voucher's row of the source (columns VOUCHER_ID, VOUCHER_NO,
// LOCATION, LIC_PLATE_NUM, PAYERNAME, VOUCHER_DATE, TIRE_STATE_FL/FR/RL/RR, any letter
// case), shown modally; nothing for voucher id 0.
void PrintTyreStorageLabels(TDataSet *source, int voucherId);

// The stored set's row read from the server, then its labels (PrintTyreStorageLabels):
// for the launcher while the tyre-storage windows that call it are not there. False
// when the set is not found or cannot be read (shown).
bool PrintTyreStorageLabelsOfVoucher(int voucherId);
