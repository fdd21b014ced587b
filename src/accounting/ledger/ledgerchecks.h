#pragma once
// Two list windows with which accountants check the general ledger: the documents whose
// posted debit and credit sums differ ("Kontírozások ellenőrzése"), and the postings of a
// date range entered on or after a given day ("Megadott dátum utáni könyvelés"). Both
// print or export their grid and open the posting window on a listed document.

#include "controls/zform.h"

#include <QList>

#include <memory>

namespace qiro::masterdata {
struct TRegisterColumn;
}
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
    virtual void ShowDocument() = 0;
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
        int documentId;
        const char *document;
    };
    TKMLedgerCheckForm(QWidget *owner, const Setup &setup);
    // Builds the grid; called by the window's constructor.
    void SetColumns(const QList<qiro::masterdata::TRegisterColumn> &columns);
    // The posting window on a document, for posting.
    static void OpenPosting(const QString &kind, const QString &headerId);
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QString m_title, m_laterCaption;
    int m_titleId = 0;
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

// Each window once at a time, brought to the front when open.
TFrm_kont_ellenor *ShowOneSidedCheck(QWidget *owner = nullptr);
Tutolagkonyvfrom *ShowLaterPostings(QWidget *owner = nullptr);
