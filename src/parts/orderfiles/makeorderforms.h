#pragma once
// The export windows of the Volvo dealer order file and the SAP order file: the folder
// (chosen, never typed), the own order number and, for Volvo, the dealer code. A Volvo
// batch is appended to the day's file whole or not at all.

#include "controls/zform.h"

#include <QString>

class QLineEdit;
class QPushButton;
class TDataSet;

struct TMakeOrderExportArgs
{
    QWidget *owner = nullptr;
    int supplierOrderHeadId = 0;
    // In: the voucher's own order number; out: the number sent.
    QString ownNumber;
    TDataSet *items = nullptr;
    // Peugeot/Citroën: the make's letter ("P", "C") and the voucher's date text (yyyy.mm.dd).
    QChar brandLetter;
    QString dateText;
    // Suzuki: the voucher's order number; Suzuki and Nissan: the order type.
    QString voucherNumber;
    int orderType = 0;
};

// What both windows share: the folder field with its chooser and the OK/Cancel pair.
class TOrderFileForm : public TZForm
{
    Q_OBJECT
public:
    TOrderFileForm(TMakeOrderExportArgs &args, QWidget *owner);

    QLineEdit *main_dlrcodeedt = nullptr, *expdiredt = nullptr, *rapidnumedt = nullptr;
    QPushButton *ZButton3 = nullptr, *okbtn = nullptr, *cancelbtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // The folder exists; else the message and false.
    bool folderOk();
    TMakeOrderExportArgs &m_args;
};

class Tvolvo_order_frm : public TOrderFileForm
{
    Q_OBJECT
public:
    Tvolvo_order_frm(TMakeOrderExportArgs &args, QWidget *owner = nullptr);
    bool Setup();
    bool NumberGiven() const { return m_numberGiven; }
    void okbtnClick();

private:
    bool m_numberGiven = false;
};

class Tsap_order_frm : public TOrderFileForm
{
    Q_OBJECT
public:
    Tsap_order_frm(TMakeOrderExportArgs &args, QWidget *owner = nullptr);
    void okbtnClick();
};

class Tfrm_peugeot_list : public TOrderFileForm
{
    Q_OBJECT
public:
    Tfrm_peugeot_list(TMakeOrderExportArgs &args, QWidget *owner = nullptr);
    bool Setup();
    void okbtnClick();

private:
    bool m_numberGiven = false;
};

// The Suzuki export: the order in files of 100 rows, and the order form printed.
class Tsuzuki_order_list : public TOrderFileForm
{
    Q_OBJECT
public:
    Tsuzuki_order_list(TMakeOrderExportArgs &args, QWidget *owner = nullptr);
    QPushButton *ZButton1 = nullptr;
    void okbtnClick();
    void ZButton1Click();
};

// The Nissan export: the record file named after the site and the day's order number.
class Tnissan_order_frm : public TOrderFileForm
{
    Q_OBJECT
public:
    Tnissan_order_frm(TMakeOrderExportArgs &args, QWidget *owner = nullptr);
    QLineEdit *e_site = nullptr, *e_ordnum = nullptr;
    bool Setup();
    void okbtnClick();
    // The codes were typed here (they were empty at the site).
    bool CodesTyped() const { return m_codesTyped; }

private:
    bool m_codesTyped = false;
};

void ExportSuzukiOrder(TMakeOrderExportArgs &args);
bool ExportNissanOrder(TMakeOrderExportArgs &args);
bool ExportVolvoOrder(TMakeOrderExportArgs &args);
bool ExportPeugeotOrder(TMakeOrderExportArgs &args);
bool ExportSapOrder(TMakeOrderExportArgs &args);

// Appends the bytes to the file in one write; on a failure the file is cut back to its old
// length, so a broken batch never stays in it.
bool AppendWhole(const QString &path, const QByteArray &bytes);
