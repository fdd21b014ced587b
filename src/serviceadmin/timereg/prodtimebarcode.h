#pragma once
// The workshop's barcode time terminal ("Produktív idők felvitele vonalkóddal"): a
// mechanic names himself (worker barcode, RFID card, the worker list) and what he starts
// (a job's barcode or repair-order number, a job search, a productive-time description,
// an attendance or non-productive type, help on another mechanic's job). Each start goes
// to the server, and the site's open items are listed, refreshed by a thread of its own.

#include "controls/zform.h"
#include "serviceadmin/core/prodtimecodes.h"
#include "shell/terminalcardreader.h"

#include <QByteArray>
#include <QPointer>
#include <QThread>
#include <QVariantMap>

#include <QAtomicInt>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDBLookupComboBox;
class TZRpcClientDBDataset;

// One reading of the open items on a session of its own, which logs in, says which site
// it works for and drops its user at the end. The reply reaches the window as a queued
// signal; the thread never touches a widget.
class TprodtimeRefreshThread : public QThread
{
    Q_OBJECT
public:
    TprodtimeRefreshThread(const QString &serverUrl, int siteId, int groupId);
    ~TprodtimeRefreshThread() override;
    void Stop();

signals:
    void Refreshed(const QByteArray &reply);

protected:
    void run() override;

private:
    QString m_serverUrl;
    int m_siteId = 0, m_groupId = 0;
    QAtomicInt m_stop;
};

class Tfrm_prodtime_barcode : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_prodtime_barcode(QWidget *owner = nullptr);
    ~Tfrm_prodtime_barcode() override;

    TZDBLookupComboBox *dbc_worker = nullptr, *dbcmb_custype = nullptr;
    QComboBox *dbc_schtype = nullptr;
    QLineEdit *e_wkf = nullptr, *e_barcode = nullptr;
    TZComboEdit *ce_job = nullptr, *ce_find_prodtimedesc = nullptr, *ce_find_nonproductive_type = nullptr;
    TZButton *b_find_job = nullptr, *b_inout = nullptr, *b_write = nullptr, *b_help = nullptr, *b_mod_rec = nullptr,
             *ZButton1 = nullptr, *b_close = nullptr;
    QSpinBox *timer_interval = nullptr;
    QLabel *statlbl = nullptr, *l_schtype = nullptr, *l_custype = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QTimer *timer = nullptr;

    // The code in e_barcode, processed as when the field is left.
    void e_barcodeExit();
    // A code as the scanner brings it (upper case, "Ö" read as zero; "CANCEL" closes).
    void ZFormScan(const QString &code);
    bool try_write_prodtime();
    void try_write_acceptance();
    void clear_panel();
    void filter_custype();
    void b_helpClick();
    void b_mod_recClick();
    void b_find_jobClick();
    void ce_find_prodtimedescButtonClick();
    void ce_find_nonproductive_typeButtonClick();
    // The card reader's bytes as they come.
    void Tcom_1RxChar(const QByteArray &bytes);
    // The open items a refresh brought.
    void timer_handle(const QByteArray &reply);
    void timerTick();

    qint64 Target() const { return m_target; }
    bool HelpMode() const { return m_help; }
    int WorkerId() const;
    int DescMode() const { return m_descMode; }
    TZRpcClientDBDataset *OpenItems() const { return m_open.get(); }
    // How many refresh threads run now (one at most).
    static int RunningRefreshes();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void processCode(const QString &code);
    void workerChanged();
    void loadOpenItems();
    void applyFilter(const std::function<bool(const QVariantMap &)> &accept);
    QVariantMap currentRow() const;
    QVariantMap workerRow(qint64 id) const;
    bool workerHasOpenAttendance(qint64 worker) const;
    void status(int textId, const QString &text);
    void message(int textId, const QString &text);
    void openReader();
    void closeReader();
    void setWorker(qint64 id);
    void updateModifyButton();
    void rowChanged();
    void chooseJob(const QString &text);
    void jobFound(qint64 job, bool scanned);

    std::unique_ptr<TZRpcClientDBDataset> m_open;
    std::unique_ptr<TDataSource> m_openSource;
    TTerminalCardReader *m_reader = nullptr;
    QList<QVariantMap> m_types;
    TDataSource *m_workers = nullptr;
    QPointer<TprodtimeRefreshThread> m_thread;
    qint64 m_target = 0;
    bool m_help = false, m_scanned = false, m_loading = false, m_fromWorkerCode = false, m_closePrevious = false;
    bool m_bigScreen = false, m_jobPicked = false, m_descPicked = false, m_groupFilter = false, m_attendanceCombo = false, m_shown = false;
    int m_descMode = 1;
    std::function<bool(const QVariantMap &)> m_filter;
};

// Opens the terminal (modal), or brings an open one to the front; false without the
// system parameter "workform_print_barcode".
bool ShowProdtimeBarcode(QWidget *owner);
