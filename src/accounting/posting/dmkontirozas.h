#pragma once
// The posting data module ("dmKontirozas"): the document the posting window shows — its
// head, its items and the posting rows of the items, the rows copied into two memory
// tables the window's grids show — the main amount and side of the document, the button
// rules of the posting window and the reader of one ledger account. One per session, made
// on first use and freed with the session; making it makes the posting window through its
// slot when the window is at hand. Every statement addresses the back end "accounting"
// and every value is a bound parameter.

#include "accounting/common/accountingservices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

class IPostingWindow;
class TDataSet;
class TZMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZRpcClientDBStoredProc;

class TdmKontirozas : public QObject
{
    Q_OBJECT
public:
    explicit TdmKontirozas(TZRpcClientDBSession *session, QObject *parent = nullptr);
    ~TdmKontirozas() override;

    // The session's module; null while none is made.
    static TdmKontirozas *Instance();
    // The session's module, made on the session's first use; null without a session.
    static TdmKontirozas *Ensure();

    TZRpcClientDBSession *Session() const { return m_session; }
    // The posting window; null while none exists (or after it was closed for good).
    IPostingWindow *PostingWindow() const;
    void SetPostingWindow(IPostingWindow *window);

    // The head, item and posting-row queries of a tray kind (B, E, L, P, S), on the
    // temporary tables while temporary is set; null for another kind.
    TZRpcClientDBQuery *HeadQuery(const QString &kind) const;
    TZRpcClientDBQuery *ItemsQuery(const QString &kind) const;
    TZRpcClientDBQuery *PostingsQuery(const QString &kind) const;
    bool Temporary() const { return m_temporary; }
    // Opens the head of a document and loads its items and posting rows into the memory
    // tables; the temporary tray and turnover tables with temporary.
    void OpenDocument(const QString &kind, const QString &documentId, bool temporary);
    QString Kind() const { return m_kind; }

    TZMemTable *MemT_items() const { return m_items.get(); }
    TZMemTable *MemT_kont() const { return m_kont.get(); }
    TZRpcClientDBQuery *qk_egyeb_fej() const { return m_qkEgyebFej.get(); }
    TZRpcClientDBQuery *qk_egyeb_torzs() const { return m_qkEgyebTorzs.get(); }
    TZRpcClientDBQuery *qFkv_svegyes() const { return m_qFkvSvegyes.get(); }
    TZRpcClientDBQuery *qDimenzio_leiro() const { return m_qDimenzioLeiro.get(); }
    TZRpcClientDBQuery *qfkvforg_dimadat() const { return m_qDimadat.get(); }
    // The procedures the windows call; the names switch to the temporary ones with the
    // temporary tables.
    TZRpcClientDBStoredProc *Procedure(const QString &name);

    // The document's main amount, base amount and main side.
    double mainAmount = 0, baseAmount = 0;
    QString mainSide = QStringLiteral(" ");
    // Set while the module moves through its tables itself.
    bool busy = false;
    bool ready = false;
    bool itemGuard = false, postingGuard = false;

    void KMSetDocumentMainSide(const QString &kind);
    void chk_and_set_mainfkv(const QString &kind);
    void set_biz_main_tk_status(const QString &kind);
    // The enabling rule of a button on the current row of the data set (modes 1 to 5).
    bool get_enabled(TDataSet *data, int mode, const QString &documentId, const QString &kind);
    bool get_konyvel_enabled() const { return true; }
    // Reloads the memory tables of the kind and positions them: the posting id to keep (0
    // the current one, -1 the last), the item id to keep (empty the current one, "-1" the
    // last posting row).
    void refresh_memfile(bool items, bool postings, int kontId, const QString &kind, const QString &itemId);
    void refresh_svegyes(bool items, bool postings, int kontId, const QString &kind, const QString &itemId);
    void delete_fkv_forg(int kontId);
    void storno_fkv_forg() {}
    bool chk_tmp_konyvelt(const QString &kind, const QString &documentId, const QString &trayDocumentId);
    // Sets the posting window's buttons for the rows of a kind (nothing without a window).
    void UpdatePostingButtons(const QString &kind);

private:
    void makeQueries(bool temporary);
    void itemsScrolled();
    void postingsScrolled();
    bool windowFlag() const;

    TZRpcClientDBSession *m_session = nullptr;
    QPointer<QWidget> m_windowWidget;
    IPostingWindow *m_window = nullptr;
    QString m_kind;
    bool m_temporary = false;
    bool m_queriesTemporary = false;
    std::map<QString, std::unique_ptr<TZRpcClientDBQuery>> m_heads, m_itemQueries, m_postings;
    std::unique_ptr<TZMemTable> m_items, m_kont;
    std::unique_ptr<TZRpcClientDBQuery> m_qkEgyebFej, m_qkEgyebTorzs, m_qFkvSvegyes, m_qDimenzioLeiro,
        m_qDimadat, m_qKarton;
    std::map<QString, std::unique_ptr<TZRpcClientDBStoredProc>> m_procedures;

    friend bool KMLoadLedgerAccount(TFokonyviSzamRec &account, int mode);
};

// The current row's value of a field; null for a closed or empty data set or a field it
// does not have. The text reads a date as "yyyy-MM-dd HH:mm:ss".
QVariant PostingFieldValue(TDataSet *data, const QString &field);
QString PostingFieldText(TDataSet *data, const QString &field);
// The names a posting grid shows beside a turnover row "f" for its dimensions: the cost
// centre (ktg_nev), the article group (cikkcs_nev), the brand (gkmarka_nev), the main brand
// (gkkiv_nev) and the accounting customer (knyvcim_nev), each in the default language.
QString PostingRowNamesSql();
// Binds a value to the named parameter when the statement names it.
void SetPostingQueryParam(TZRpcClientDBQuery &query, const QString &name, const QVariant &value);

// One ledger account into the record: mode 1 by its id, 2 by its number and year (a live
// account). True with the record filled when found; the record is cleared either way.
bool KMLoadLedgerAccount(TFokonyviSzamRec &account, int mode);

// Fills the posting module's reports of unknown value names; at the area's start.
void RegisterPostingDataModule();
