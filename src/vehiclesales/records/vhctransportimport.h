#pragma once
// The transport date imports: rows of VIN and date pasted from a spreadsheet, each checked
// on the server at once and written on "Felír", every row showing the server's answer.
// One window records the day vehicles entered the bonded compound, the other the day
// their transport ended (with the open transport found for each row).

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZMemTable;

class TTransportDateImportForm : public TZForm
{
    Q_OBJECT
public:
    ~TTransportDateImportForm() override;

    QLineEdit *e_dateformat;
    TZcxGrid *cx_grid;
    TZcxGridDBTableView *cx_gridTV1;
    TZButton *btn_update, *btn_check, *btn_clear, *btnClose;
    std::unique_ptr<TZMemTable> mem_data;

    // Sends every row (writing or only checking) and puts the answers into the rows.
    void ProcessRows(bool write);
    void btn_clearClick();
    // The text of an answer; recorded is the date the compound already holds (code 3).
    static QString ResultText(bool transportEnd, int code, bool written, const QString &recorded);

protected:
    TTransportDateImportForm(QWidget *owner, bool transportEnd);
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_transportEnd;
    QString m_formatKey;
    std::unique_ptr<TDataSource> m_source;
};

class Ttransportation_compound_import_frm : public TTransportDateImportForm
{
    Q_OBJECT
public:
    explicit Ttransportation_compound_import_frm(QWidget *owner) : TTransportDateImportForm(owner, false) {}
};

class Ttransportation_trasportend_import_frm : public TTransportDateImportForm
{
    Q_OBJECT
public:
    explicit Ttransportation_trasportend_import_frm(QWidget *owner) : TTransportDateImportForm(owner, true) {}
};
