#pragma once
// The manufacturer's Siebel CRM report (the workshop visits the server prepares, with the
// customer's permission PDP written at once, sent one row at a time) and the Vista order
// import from the manufacturer's workbook.

#include "controls/zform.h"
#include "interfaces/importer/yrcperiodlog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZFilenameEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Thyundai_siebel_crm_frm : public TYrcPeriodLogForm
{
    Q_OBJECT
public:
    explicit Thyundai_siebel_crm_frm(QWidget *owner = nullptr);

    TZButton *btn_send = nullptr;

    void b_searchClick();
    void btn_sendClick();
    // Ticks or clears the permission of a row not sent yet and writes it at once.
    void TogglePdp(int row);
    // Whether the row may still be changed (not sent yet).
    bool RowEditable(int row) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int PdpColumn() const;
};
void ShowHyundaiSiebelCrm();

// One order of the Vista workbook: its first row number and the fields sent (a date only
// when its cell holds one).
struct TVistaRecord
{
    int firstRow = 0;
    QString orderNum, vin, position;
    QDate date, setDate, callOff;
};
// The records of the cells of A1:I1000 (rows of columns, from row 1): from row 3, two rows
// each, until the first whose column A holds no text.
QList<TVistaRecord> VistaRecordsOf(const QList<QVariantList> &rows);
QVariant VistaRecordDocument(const TVistaRecord &record);

class Thyundai_excel_vista_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Thyundai_excel_vista_import_frm(QWidget *owner = nullptr);

    TZFilenameEdit *Edit7 = nullptr;
    TZButton *btn_import = nullptr;

    void btn_importClick();
    // The log of the last import.
    QString Log() const { return m_log; }

private:
    QString m_log;
};
void ShowHyundaiVistaImport();

void RegisterHyundaiWindows();
