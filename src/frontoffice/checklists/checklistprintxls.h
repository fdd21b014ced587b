#pragma once
// The checklist print through the checklist's definition workbook: the workbook comes
// from the server's file store, the order's data go into its output sheets, only the
// print-out sheets stay visible, and the result is saved as a PDF in the user's
// documents folder, then opened for preview or printed on the printer assigned to the
// document. The window is never shown; it carries the office components. The workbook
// needs a calculating office package (LibreOffice), as its print-out sheets compute
// from the output sheets.

#include "controls/zform.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TZOVLocalProvider;
class TZOVSpreadSheet;

struct TChecklistPrintInput
{
    QVariantMap basic;         // vehicle, payer, owner, contact, repair order
    QVariantMap header;        // the order's checklist (DEFINITION_FILE_NAME, CRE_DATE ...)
    QList<QVariantMap> items;  // one row per item with its job lines
    // Handed over with the others; the print reads neither.
    QList<QVariantMap> checklists, steps;
    // The step the tablet's header list stands on, remembered before the sheets are
    // written and returned to afterwards.
    std::function<QVariant()> currentHeaderItem;
    std::function<void(const QVariant &)> returnToHeaderItem;
    bool preview = false;
};

class Tfrm_checklist_print_direct_xls : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_checklist_print_direct_xls(QWidget *owner = nullptr);
    ~Tfrm_checklist_print_direct_xls() override;

    TZOVLocalProvider *Provider = nullptr;
    TZOVSpreadSheet *SpreadSheet = nullptr;

    // True when the workbook was written and the PDF saved.
    bool Run(const TChecklistPrintInput &input);
    bool WriteWorkbook(const TChecklistPrintInput &input);
    void SavePdfAndOutput(bool preview);
    // The PDF of the last run (empty before).
    QString PdfFile() const { return m_pdf; }

    // How the PDF reaches the user: preview opens it, print sends it to the printer
    // (empty: the default one). Tests and the program may replace it.
    static std::function<void(const QString &pdf, bool preview, const QString &printer)> &OutputHook();

private:
    QString fetchTemplate(const QString &definitionFile);
    bool selectOutputSheet(const QString &name);
    QString m_pdf;
};

void PrintChecklistToSpreadsheet(const TChecklistPrintInput &input);
