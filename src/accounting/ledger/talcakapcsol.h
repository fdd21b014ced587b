#pragma once
// "Tálcára érkezett kiegyenlítési kapcsolatok": the settlement links the sites send to the
// tray, by view (pending, closed, invalidated) and settlement date; the server carries
// them out as ledger settlements, invalidates them or sends them back to processing; rows
// are selected by status; one link in its detail dialog.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZComboBox;
class TZDateEdit;
class TZRadioButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TFrmTalcaKapcsolo : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmTalcaKapcsolo(QWidget *owner = nullptr);
    ~TFrmTalcaKapcsolo() override;

    void Refresh();
    void SettleSelected();
    void InvalidateSelected();
    // Starts the run over every listed row, or asks a running one to stop.
    void SettleAll();
    void SelectByStatus();
    void ShowDetail();
    void Print();
    bool Running() const { return m_running; }
    int RowCount() const;
    // The status a selection entry stands for (the combo's order).
    static QChar SelectionStatus(int entry);

    TZRadioButton *rbFuggo = nullptr, *rbLezart = nullptr, *rbErvenytelen = nullptr;
    TZDateEdit *edDatTol = nullptr, *edDatIg = nullptr;
    TZButton *btnPeriod = nullptr, *btnKereses = nullptr, *btnKijelolStart = nullptr, *btnErvenytelen = nullptr,
             *btnKiegyKijelolt = nullptr, *btnKiegyMind = nullptr, *btnNyomtat = nullptr, *btnMegtekint = nullptr,
             *btnKilepes = nullptr;
    TZComboBox *cbKijeloles = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *qrytalcakapcsolo() const { return m_query.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the call for each selected row in turn; false when a stop ended it.
    bool forSelected(const std::function<void()> &call);
    void settleCurrent();
    void viewChanged();
    QString field(const char *name) const;

    bool m_running = false, m_stop = false;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// The window, shown again when it is open.
TFrmTalcaKapcsolo *ShowTrayLinks(QWidget *owner = nullptr);

// "Kapcsoló tétel részletező": one tray link with the two documents' numbers and customer.
class TfrmTkapcsTetel : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmTkapcsTetel(QWidget *owner = nullptr);
    void ShowLink(const QVariantMap &link);

    QLabel *lblDatum = nullptr, *lblOsszeg = nullptr, *lblTechId = nullptr, *lblTelephely = nullptr,
           *lblTipus1 = nullptr, *lblAzon1 = nullptr, *lblBizszam1 = nullptr, *lblTipus2 = nullptr,
           *lblAzon2 = nullptr, *lblBizszam2 = nullptr, *lblUgyfel = nullptr, *lblVaros = nullptr, *lblCim = nullptr;
    TZButton *btnRendben = nullptr;
};

// The detail dialog of a link row (columns in upper case), made once and reused.
void ShowTrayLinkDetail(const QVariantMap &link);
