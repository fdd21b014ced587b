#pragma once
// The aggregated posting items ("frmDispSzlakont"): beside the posting window, the
// document's posting lines summed by side and account, one line per debit account and
// one per credit account, with the totals; it follows the document the posting window
// shows and prints its list. At most one at a time, owned by the posting window.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDBGrid;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

class TfrmDispSzlakont : public QWidget
{
    Q_OBJECT
public:
    TfrmDispSzlakont(QWidget *postingWindow, TZRpcClientDBSession *session);
    ~TfrmDispSzlakont() override;

    // Reads the lines of the document: the ids (several for a bank statement), the year of
    // opening items, the kind letter and the temporary turnover table.
    void Open(const QStringList &ids, const QString &year, const QString &kind, bool temporary);

    QLineEdit *eKind = nullptr, *eNumber = nullptr;
    TZDBGrid *rdbgridossz = nullptr;
    QPushButton *ZButton1 = nullptr;
    // The sums of the debit and credit amounts under the lines.
    QLabel *footer = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> CorbaQuery1;
    // Called when the close box is used: the posting window clears its box.
    std::function<void()> onCloseBox;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter moves to the next control, Shift+Enter to the previous one.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<TDataSource> m_source;
    bool m_mayClose = true;
};

// Shows or refreshes the window beside the posting window.
TfrmDispSzlakont *ShowAggregatedPostingItems(QWidget *postingWindow, TZRpcClientDBSession *session,
                                             const QStringList &ids, const QString &kindCaption,
                                             const QString &documentNumber, const QString &year, int left, int top,
                                             const QString &kind, bool temporary);
void CloseAggregatedPostingItems();
// "Tartozik: … Követel: …": the debit and credit sums under a list of posting rows.
QString DebitCreditSumsText(double debit, double credit);
// What a document of the kind is called where its posting rows are shown ("Számla",
// "Bank", ... "Nyitó"); empty for an unknown kind.
QString PostingKindTitle(const QString &kind);
TfrmDispSzlakont *AggregatedPostingItems();
