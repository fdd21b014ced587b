#pragma once
// The dealer statistics workbook ("EBM export"): for a site, a brand and a period the
// server's figures go into the fixed cells of the manufacturer's template, which is fetched
// from the server into the chosen file and left open in the spreadsheet application.
// Before filling, the unassigned models and booking codes are listed (and written beside
// the workbook) and unfilled settings lead to the statistics parameters.

#include "controls/zform.h"

#include <QVariant>

class QGroupBox;
class QLabel;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDBLookupComboBox;
class TZDirectoryEdit;
class TZMemo;
class TZOVChooser;
class TZOVLocalProvider;
class TZOVSpreadSheet;

class Tebm_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tebm_export_frm(QWidget *owner = nullptr);
    ~Tebm_export_frm() override;

    QLabel *l_site = nullptr, *l_brand = nullptr, *l_file_name = nullptr, *l_output_dir = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr, *dbc_brand = nullptr;
    QGroupBox *grpbDate = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *b_period = nullptr;
    TZCheckBox *chk_full_vegszla_netto = nullptr;
    TZMemo *e_file_name = nullptr;
    TZDirectoryEdit *e_outputdir = nullptr;
    TZButton *button1 = nullptr, *b_details = nullptr, *b_close = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TZOVChooser *chooser = nullptr;
    TZOVSpreadSheet *ebm = nullptr;

    void button1Click();
    void e_file_nameChange();
    void b_periodClick();
    void b_detailsClick();
    // One export run.
    void convert();
    // True when the server reports every model and booking code assigned; otherwise the
    // items were shown and written beside the workbook.
    bool verify_notAssigned_items();
    void verify_settings();

    // The workbook file of the typed folder and name.
    QString WorkbookPath() const;

private:
    int SiteId() const;
    int BrandId() const;
    QDate From() const;
    QDate To() const;
    void FillWorkbook(const QVariant &reply);

    int m_preset = 6;
};

// Opens the window over the active window; the output folder is kept per user.
void ShowEbmExport();
void RegisterEbmExport();
