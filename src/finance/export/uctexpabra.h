#pragma once
// "Export" for the spreadsheet-fed accounting package: fills the "Data" and "QIRO_SKLAD"
// sheets of the user's template from an export's documents and stock movements, and
// saves the template in place.

#include "controls/zform.h"

class QPushButton;
class TZFilenameEdit;
class TZOVLocalProvider;
class TZOVSpreadSheet;

class Tuct_exp_abra_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tuct_exp_abra_frm(QWidget *owner = nullptr);

    int ExportId = 0;
    TZFilenameEdit *e_file = nullptr;
    QPushButton *b_start = nullptr, *b_exit = nullptr;
    TZOVSpreadSheet *sheet = nullptr;
    TZOVLocalProvider *Provider = nullptr;

    void StartClick();

private:
    void RunExport();
    void FillSheet(const QString &name, int lastColumn, const QString &sql);
};

void ShowUctExportAbra(int exportId);
