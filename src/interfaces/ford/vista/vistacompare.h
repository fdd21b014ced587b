#pragma once
// "VISTA és UGK kartonok összehasonlítása / összerendelése": pairs of a deal card and a
// VISTA record that match by factory order number and/or VIN, linked (the record's ORBIT
// number written onto the deal) or unlinked.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QRadioButton;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBQuery;

// The condition the basis of comparison (0-5) adds to the search.
QString VistaCompareBasisCondition(int basis);

class TfrmNcarVistaOTDCompare : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarVistaOTDCompare(QWidget *owner = nullptr);
    ~TfrmNcarVistaOTDCompare() override;

    void btnSearchClick();
    // Links (or unlinks) the selected rows in their order; stops at an ORBIT number
    // another deal carries.
    void btnLinkClick(bool link);

    TZDateEdit *deQiroDateFrom = nullptr, *deQiroDateTo = nullptr, *deVistaDateFrom = nullptr,
               *deVistaDateTo = nullptr;
    QList<QRadioButton *> basis;
    QCheckBox *cbLinkedToo = nullptr, *cbSelectAll = nullptr;
    TZButton *btnSearch = nullptr, *btnShow = nullptr, *btnLink = nullptr, *btnUnlink = nullptr,
             *btnPrint = nullptr, *btnExport = nullptr, *btnQiroDate = nullptr, *btnVISTADate = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;

private:
    void closeResult();
    void updateButtons();
    void btnShowClick();
    void btnExportClick();

    std::unique_ptr<TDataSource> dsSearch;
    QList<int> m_selected;
};

void ShowVistaCardComparison(QWidget *owner);
void RegisterVistaCardComparison();
