#pragma once
// "Lagermax Interface": the operator's window of the exchange with the logistics provider
// that runs on the server. Six lists (registrations, arrivals, damages, transport
// requests, completed transports, Intrastat), the sends and downloads with their counts,
// the server's check or write of the downloaded reports, and the combined run.

#include "controls/zform.h"

#include <QVariant>

#include <array>
#include <memory>

class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

// The text of a check code of the arrivals (kind 0) or completed transports (kind 1); an
// arrival already given names its earlier day.
QString LagermaxCheckText(int kind, const QString &code, const QString &beforeDate);

class TFrmlagermax_interface : public TZForm
{
    Q_OBJECT
public:
    enum TList { Registration, Arrivals, Damages, TransportRequests, TransportEnds, Intrastat, ListCount };

    explicit TFrmlagermax_interface(QWidget *owner = nullptr);
    ~TFrmlagermax_interface() override;

    // Refreshes all six lists (the reports only checked, never written).
    void ZFormShow();
    void RefreshList(TList list, bool write = false);
    // A send or download; its count message shown, or appended to the log inside the combined run.
    void SendOrDownload(TList list, bool toLog);
    void bnt_exportimport_allClick();
    void btn_recivhc_recive_with_damagesClick();
    TZRpcClientDBDataset *List(TList list) const { return m_lists.at(size_t(list)).get(); }
    const QString &CommunicationLog() const { return m_log; }

    QTabWidget *pages = nullptr;
    std::array<TZcxGridDBTableView *, ListCount> views{};

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btn_ncarview_registClick(TList list);

    std::array<std::unique_ptr<TZRpcClientDBDataset>, ListCount> m_lists;
    std::array<std::unique_ptr<TDataSource>, ListCount> m_sources;
    QString m_log;
    bool m_shown = false;
};

// Opens the window on tab 1-5 (registration, arrivals, damages, transport requests,
// completed transports); another number keeps the registration tab.
void ShowLagermaxInterface(QWidget *owner, int tab);
void RegisterLagermaxInterface();
