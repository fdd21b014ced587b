#pragma once
// "Import": one field of many vehicles set at once from a workbook. B1 names the field,
// column A from row 2 holds the VINs (the first blank one ends the list) and column B
// their new values; each row goes to the server's vehicle interface, whose answer is
// logged per row.

#include "controls/zform.h"

#include <QVariant>

class TZButton;
class TZFilenameEdit;

namespace qiro::office {
struct WorkbookSheet;
}

// The request of one row: the field, the VIN and the value; a first registration date
// is sent as a date (a blank cell as the day dates count from).
QVariant VhcUpdateRowRequest(const QString &field, const QString &vin, const QVariant &cell);
// One line of the import log: the rows are numbered from 1 for the sheet's second row.
QString VhcUpdateLogLine(int sheetRow, const QString &vin, const QString &answer);

class Tvhc_update_from_excel_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_update_from_excel_frm(QWidget *owner = nullptr);
    ~Tvhc_update_from_excel_frm() override;

    TZFilenameEdit *e_file = nullptr;
    TZButton *btn_import = nullptr;
    // The log of the last import.
    const QString &Log() const { return m_log; }

private:
    void btn_importClick();
    QString m_log;
};

void ShowVhcUpdateFromExcel(QWidget *owner);
void RegisterVhcUpdateFromExcel();
