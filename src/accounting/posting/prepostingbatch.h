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
    void runKind(int kind);
    void showCounters();
    std::array<Counters, 5> m_counters{};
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
