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

bool ExportVolvoOrder(TMakeOrderExportArgs &args);
bool ExportPeugeotOrder(TMakeOrderExportArgs &args);
bool ExportSapOrder(TMakeOrderExportArgs &args);

// Appends the bytes to the file in one write; on a failure the file is cut back to its old
// length, so a broken batch never stays in it.
bool AppendWhole(const QString &path, const QByteArray &bytes);
