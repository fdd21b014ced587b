#pragma once
// The import of the importer's fixed-width files ("VOLVO importálás"): the parts price
// list ("N10" files) and part replacements ("N11") as the parts kind, the delivery notes
// ("N70") as the delivery-note kind. A file whose header ("NHD") was imported before is
// recognised and its records are skipped. Counters, the current file and phase, a
// progress bar and the last note are shown while it runs; a log file records the run.

#include "controls/zform.h"

#include <QElapsedTimer>
#include <QString>

#include <utility>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TZButton;
class TZCheckBox;
class TZEdit;
class TZRpcClientDBStoredProc;

// The import kinds as mask bits.
inline constexpr int VolvoPartsKind = 1;
inline constexpr int VolvoDeliveryKind = 16;

class Tvolvo_importer_frm : public TZForm
{
    Q_OBJECT
public:
    Tvolvo_importer_frm(QWidget *owner, int enabledKinds, int checkedKinds, const QString &inputFolder,
                        const QString &folderKey);
    ~Tvolvo_importer_frm() override;

    TZEdit *e_input = nullptr;
    TZButton *b_input = nullptr;
    TZEdit *e_log = nullptr;
    TZButton *b_log = nullptr;
    TZCheckBox *cb_parts = nullptr;
    TZCheckBox *cb_delivery = nullptr;
    QLabel *lbl_file = nullptr;
    QLabel *lbl_phase = nullptr;
    QLabel *lbl_processed = nullptr;
    QLabel *lbl_inserted = nullptr;
    QLabel *lbl_skipped = nullptr;
    QLabel *lbl_bad = nullptr;
    QLabel *lbl_elapsed = nullptr;
    QProgressBar *pb_file = nullptr;
    QPlainTextEdit *m_last = nullptr;
    TZButton *b_start = nullptr;
    TZButton *b_stop = nullptr;
    TZButton *b_close = nullptr;

    struct Counts
    {
        int processed = 0, inserted = 0, skipped = 0, bad = 0;
    };
    const Counts &PartsSummary() const { return m_partsSummary; }
    const Counts &DeliverySummary() const { return m_deliverySummary; }

    void Start();
    void StopClick();
    // The log file proposed for the input folder: the folder, "implig_prg", today and ".LOG".
    QString ProposedLogFile() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool loadDefaults();
    bool logLine(const QString &text);
    bool writeLogBlock(bool start);
    void setRunning(bool running);
    QString timeText() const;
    void importKind(int kind);
    void importFile(const QString &path, const QString &prefix, Counts &summary);
    void callProcedure(const QString &name, const QList<std::pair<QString, QVariant>> &params);
    void showCounts();

    QString m_folderKey;
    int m_enabled = 0, m_checked = 0;
    Counts m_display, m_partsSummary, m_deliverySummary;
    bool m_stopRequested = false;
    bool m_running = false;
    bool m_alreadyImported = false;
    bool m_eurKnown = false;
    int m_eurCurrencyId = 0;
    double m_vatRate = 0;
    QTimer *m_elapsedTimer = nullptr;
    QElapsedTimer m_elapsed;
    std::unique_ptr<TZRpcClientDBStoredProc> m_proc;
};

// The import window with its kinds (mask 1 parts, 16 delivery notes), the input folder
// (empty: the user's import folder) and the key of the folder setting (empty: "edifact_imp_dir").
void ShowVolvoImporter(QWidget *owner, int enabledKinds, int checkedKinds, const QString &inputFolder = QString(),
                       const QString &folderKey = QString());
// From the main menu: both kinds.
void ShowVolvoImport(QWidget *owner);

void RegisterVolvoImport();
