#pragma once
// "Bizonylatok előkontirozása" (`TFrmFkvBedolg`): the documents received from the modules wait
// in the staging tray; kind by kind the server moves them into the accounting tray, and in
// automatic mode books each one at once. The window counts the waiting, incomplete and
// again-received rows and can be stopped between two documents. "Egy bizonylat
// kontírozása" (`TFrm_egybizkont`) finds one tray document by its number for the posting
// window.

#include "accounting/common/accountingservices.h"
#include "controls/zform.h"

#include <QDate>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class TZButton;
class TZDateEdit;
class TZEdit;

// A kind of tray document: its batch box, tables, columns and staging procedure, and its
// item of the finder.
struct TStagedKind
{
    const char *letter;
    int textId;
    const char *caption;
    const char *table, *idColumn, *dateColumn, *procedure, *param;
    const char *numberColumn, *siteColumn;
    int finderTextId;
    const char *finderText;
};

// The number of a tray document (kind letter, id), on the staging tray or in the
// accounting tray; the id itself when neither holds it.
QString TrayDocumentNumber(const QString &letter, const QString &id);
// Books one tray document (tmp_CHK_AND_KONTIR, with its VAT types computed when asked) and
// notes its number among the booked, or among the refused with why; a refusal of the
// server is thrown.
void BookTrayDocument(const QString &letter, const QString &id, bool sideCheck, bool vatTypes, QStringList &booked,
                      QStringList &refused);
// What a booking run tells the accountant: the documents booked, those refused with why,
// and the refusal that stopped it.
QString AutomaticPostingReport(const QStringList &booked, const QStringList &refused, const QString &failure);

class TFrmFkvBedolg : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmFkvBedolg(QWidget *owner);

    // The kinds in the order a run processes them: invoices, cash, bank, internal
    // vouchers, miscellaneous documents.
    static const std::array<TStagedKind, 5> &Kinds();

    struct Counters
    {
        int total = 0, remaining = 0, incomplete = 0, again = 0;
    };
    const Counters &CountersOf(int kind) const { return m_counters.at(kind); }
    bool Running() const { return m_running; }
    bool AutomaticMode() const;

    // Takes the counters again: all four, or only the remaining and incomplete ones.
    void Count(bool all);
    void BtnStartClick();
    void BtnMegsemClick();
    void ChBDateClick();
    void ki_check();
    void Kontirozas(const QString &letter, const QString &id);

    std::array<QCheckBox *, 5> boxes{};
    std::array<std::array<QLabel *, 4>, 5> counterLabels{};
    TZEdit *Prefixedit = nullptr;
    QCheckBox *ChBDate = nullptr;
    TZDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QGroupBox *ZGrpKontir = nullptr;
    QRadioButton *rbPrePosting = nullptr, *rbAutomatic = nullptr;
    QProgressBar *progress = nullptr;
    TZButton *BtnStart = nullptr, *BtnMegsem = nullptr, *Button1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The condition shared by the counts and the id reads, with its bound values.
    QString filters(int kind, QList<QPair<QString, QVariant>> &params) const;
    int countOf(int kind, const QString &extra);
    // The documents of a kind taken over before whose proposed lines wait for booking
    // (the automatic mode books them too): the statement of the given columns over the
    // tray table h, with the filters.
    QString waitingSql(int kind, const QString &columns, QList<QPair<QString, QVariant>> &params) const;
    int waitingCount(int kind);
    // Reads every id of the statement, then hands them on one by one until stopped,
    // stepping the progress.
    void eachId(const QString &sql, const QList<QPair<QString, QVariant>> &params,
                const std::function<void(const QString &)> &step);
    void runKind(int kind);
    void bookWaiting(int kind);
    // Books one document in the automatic mode and notes what came of it.
    void book(const QString &letter, const QString &id);
    // The incomplete staged documents of the ticked kinds: each number and what it lacks.
    QStringList incompleteDocuments(const std::array<bool, 5> &kinds);
    QString runReport(const QStringList &incomplete) const;
    void showCounters();
    std::array<Counters, 5> m_counters{};
    // What the run did: the documents taken over, booked, refused with why, and the error
    // that stopped it.
    int m_takenOver = 0;
    QStringList m_booked, m_refused;
    QString m_failure;
    bool m_stop = false, m_running = false, m_closeAfterRun = false;
};

class TFrm_egybizkont : public TZForm
{
    Q_OBJECT
public:
    TFrm_egybizkont(QWidget *owner, const TPostingDocumentSearch &request);

    // The item of a kind letter ("S" 0 .. "E" 4; another letter 0) and back.
    static int ItemOfLetter(const QString &letter);
    static QString LetterOfItem(int item);
    void CBox_biztypeChange();
    // "Ok": the greatest id matching the typed number, site, year (and bank account).
    void ZButton2Click();
    QString FoundId() const { return m_found; }
    // The request as the dialog leaves it (the letter always; the rest when found).
    void FillResult(TPostingDocumentSearch &request, bool found) const;

    QComboBox *CBox_biztype = nullptr, *cbSite = nullptr, *cbBank = nullptr;
    TZEdit *eNumber = nullptr, *eFiling = nullptr;
    QWidget *filingRow = nullptr, *bankRow = nullptr;
    QCheckBox *chk_upper = nullptr;
    QSpinBox *eYear = nullptr;
    TZButton *ZButton2 = nullptr, *btnCancel = nullptr;

private:
    QString m_found;
};

bool FindPostingDocument(TPostingDocumentSearch &request);
// Needs one of the batch rights; the single window, shown modeless.
void ShowPrePostingBatch(QWidget *owner = nullptr);

void RegisterPrePostingBatch();
