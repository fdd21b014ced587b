#pragma once
// Two read-only listings of posted general-ledger turnover over a period: "Napló lista",
// the posted lines of one document kind printed as "Főkönyv napló" or written to a
// workbook; and "Idősoros könyvelési lista", every posted document's debit and credit
// pairs in date order, each opening its posting.

#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// The journal's kinds: outgoing and incoming invoices, bank, cash, received and own
// miscellaneous documents, opening items.
enum class TJournalKind { OutgoingInvoices, IncomingInvoices, Bank, Cash, ReceivedMisc, OwnMisc, Opening };
// The journal query of a kind; with a site the site's condition (bound as "ptelep"), the dates
// bound as "pdattol" and "pdatig".
QString JournalSql(TJournalKind kind, bool withSite);
// The chronological list's query (bound "pdattol", "pdatig", "plang").
QString ChronologicalSql();
// The kind letter and header id of a posting line's document: the first of its invoice, cash,
// bank, internal voucher and received miscellaneous headers, else own miscellaneous ("V").
struct TPostingDocumentRef
{
    QString kind, id;
};
TPostingDocumentRef PostingDocumentOf(const QString &invoice, const QString &ownMisc, const QString &cash,
                                      const QString &bank, const QString &internal, const QString &receivedMisc);

class Tfmrnaplo : public TZForm
{
    Q_OBJECT
public:
    explicit Tfmrnaplo(QWidget *owner = nullptr);
    ~Tfmrnaplo() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QComboBox *cb_kind = nullptr, *cb_site = nullptr;
    TZButton *btnLista = nullptr, *btnTabla = nullptr, *btnTorl = nullptr, *btnMegsem = nullptr, *btnPeriod = nullptr;
    TZRpcClientDBQuery *teteles() const { return m_query.get(); }
    // The condition line of the last list.
    QString Condition() const { return m_condition; }
    // The workbook of the last table export.
    QString Workbook() const { return m_workbook; }

    // "Feltétel törlés": the current year to today (the accounting year when another), kind 0.
    void torl();
    // "Lista" (table off) and "Táblázat" (table on); false when a check refused the dates.
    bool Run(bool table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PrintJournal();
    void WriteWorkbook();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    QString m_condition, m_workbook;
    TJournalKind m_kind = TJournalKind::OutgoingInvoices;
};

class Tfrm_idosoros : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_idosoros(QWidget *owner = nullptr);
    ~Tfrm_idosoros() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *btnKereses = nullptr, *btnKontir = nullptr, *btnLista = nullptr, *btnKilepes = nullptr,
             *btnPeriod = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *qryBizonylatok() const { return m_query.get(); }

    void Search();
    // The posting window on the current row's document.
    void OpenPosting();
    void PrintList();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowJournal(QWidget *owner = nullptr);
// One window at a time, modeless: an open one comes to the front.
Tfrm_idosoros *ShowChronologicalList();
void RegisterJournalLists();
