#pragma once
// The booking-title chooser: a title of the booking-code table for an invoice item, a
// cash, bank or internal voucher item, a claim type or a labour category. A typed code
// is resolved without a dialog when it can be; with the system's breakdown of titles a
// main title with sub-titles opens the dialog, whose lower panel lists the sub-titles.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QWidget;
class TChooserGrid;
class TDataSet;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;

class TJogcim_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TJogcim_frm(QWidget *owner = nullptr);
    ~TJogcim_frm() override;

    TChooserGrid *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    QWidget *pnl_lower = nullptr;
    TChooserGrid *tv_lower = nullptr;
    TZButton *b_ok_lower = nullptr;
    TZButton *b_cancel_lower = nullptr;

    // The state of one call.
    bool breakdown = false;
    int inOut = 0;
    int category = 0;
    QString filter;
    QString keyField;
    // The accepted row: book id, key code and name.
    int chosenBookId = 0;
    QString chosenCode, chosenName;
    int chosenIndex = 0;

    std::unique_ptr<TZRpcClientDBQuery> q_lower;
    std::unique_ptr<TDataSource> ds_lower;

    void b_okClick();
    void b_ok_lowerClick();
    void b_cancel_lowerClick();

private:
    // The authority-fee check of the title; true when it passes.
    bool feeCheck(const QString &code);
    void accept(int bookId, const QString &code, const QString &name, int index);
};

// Chooses a booking title (see the window). `code`, `name` and `bookId` come back on
// success; on cancel they keep their values. `dataSet`, when given, is the caller's copy
// of the title list; the direct match uses it and leaves it on the chosen row.
bool ChooseJogcim(QWidget *owner, QString &code, QString &name, int inOut, const QString &filter, int category,
                  TDataSet *dataSet, int &incSearchIndex, int &bookId);
