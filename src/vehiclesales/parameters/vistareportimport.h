#pragma once
// "Vista riport import": the manufacturer's ordering system gives the dealer its vehicle
// orders as a spreadsheet report besides the EDIFACT feed; every order row of the
// workbook's active sheet goes to the server's VISTA order data, one call per row.

#include "controls/zform.h"

class TZButton;
class TZFilenameEdit;

class Tnobcm_vista_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnobcm_vista_import_frm(QWidget *owner = nullptr);
    ~Tnobcm_vista_import_frm() override;

    TZFilenameEdit *e_file = nullptr;
    TZButton *btn_import = nullptr;

    void btn_importClick();
};

void ShowVistaReportImport();
