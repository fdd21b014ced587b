#pragma once
// The list windows with which accountants check the general ledger: the documents whose
// posted debit and credit sums differ ("Kontírozások ellenőrzése"), the postings of a
// date range entered on or after a given day ("Megadott dátum utáni könyvelés"), the
// changes of the ledger's accounts after a day (the turnover change log), and the
// conditions with which accounting queries were run. Each prints or exports its grid; the
// first two open the posting window on a listed document.

#include "controls/zform.h"

#include <QList>

#include <memory>

namespace qiro::masterdata {
struct TRegisterColumn;
}
class QComboBox;
class QHBoxLayout;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

// What the two windows share: the date range with its period button, the entry date of
// the later postings, the grid over one query, "Keresés", "Lista", the document button
// and "Kilépés".
class TKMLedgerCheckForm : public TZForm
{
    Q_OBJECT
public:
    ~TKMLedgerCheckForm() override;

    virtual void Search() = 0;
    virtual void ShowDocument() {}
    void PrintList();
    int RowCount() const;

    TZDateEdit *edDatTol = nullptr, *edDatIg = nullptr, *edVDat = nullptr;
    TZButton *btnPeriod = nullptr, *btnKereses = nullptr, *btnLista = nullptr, *btnBizonylat = nullptr,
             *btnKilepes = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *Query() const { return m_query.get(); }

protected:
    struct Setup
    {
        const char *name;
        int titleId;
        const char *title;
        int periodCaptionId;
        const char *periodCaption;
        // The entry date's caption; 0 without one.
        int laterId = 0;
        const char *later = nullptr;
        // The document button; 0 for a window without a document view.
        int documentId = 0;
        const char *document = nullptr;
    };
    TKMLedgerCheckForm(QWidget *owner, const Setup &setup);
    // Builds the grid; called by the window's constructor.
    void SetColumns(const QList<qiro::masterdata::TRegisterColumn> &columns);
    // The posting window on a document, for posting.
    static void OpenPosting(const QString &kind, const QString &headerId);
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QHBoxLayout *m_top = nullptr;
    QString m_title, m_laterCaption;
    // Binds the range as "dattol" and "datig" (the day after the to day) and the third
    // date as "vdat".
    void BindDates();
    // The list's subtitle; the date range and the third date by default.
    virtual QString Subtitle() const;
    int m_titleId = 0;
    // The list's page: 1 portrait, 2 as the printer stands.
    int m_printOrientation = 2;
};

class TFrm_kont_ellenor : public TKMLedgerCheckForm
{
    Q_OBJECT
public:
    explicit TFrm_kont_ellenor(QWidget *owner = nullptr);
    void Search() override;
    void ShowDocument() override;
};

class Tutolagkonyvfrom : public TKMLedgerCheckForm
{
    Q_OBJECT
public:
    explicit Tutolagkonyvfrom(QWidget *owner = nullptr);
    void Search() override;
    void ShowDocument() override;
};

// The account changes of the postings of a date range made on or after a given day: new
// lines, and lines whose account is no longer the logged one (moved or deleted).
class Tfkvforg_logfrom : public TKMLedgerCheckForm
{
    Q_OBJECT
public:
    explicit Tfkvforg_logfrom(QWidget *owner = nullptr);
    void Search() override;
};

// The logged conditions of the accounting queries run in a date range, by one user or
// all (0), one group per query run.
class Tlekerd_logfrom : public TKMLedgerCheckForm
{
    Q_OBJECT
public:
    explicit Tlekerd_logfrom(QWidget *owner = nullptr);
    void Search() override;
    QComboBox *cbUgyintezo = nullptr;

protected:
    QString Subtitle() const override;
};

// Each window once at a time, brought to the front when open.
TFrm_kont_ellenor *ShowOneSidedCheck(QWidget *owner = nullptr);
Tutolagkonyvfrom *ShowLaterPostings(QWidget *owner = nullptr);
Tfkvforg_logfrom *ShowLedgerChangeLog(QWidget *owner = nullptr);
Tlekerd_logfrom *ShowQueryConditionLog(QWidget *owner = nullptr);
