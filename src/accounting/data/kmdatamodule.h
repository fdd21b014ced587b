#pragma once
// The accounting module's global data module: the shared lookup lists of the accounting
// code tables, the cached accounting system parameters, the three close dates of the books
// and the checks against them, the server date, the country-code check and the accounting
// user. The session makes it once (component name "KMDataModule") and frees it at its
// end; every accounting window reaches it through Instance(). Every statement addresses
// the back end "accounting"; every value goes to the server as a bound parameter.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class TZRpcClientDBSession;
class TZRpcClientDBQuery;
class TZRpcClientDBDataset;
class TZRpcClientDBStoredProc;
class TZDataSource;
class TZDBLookupControl;

class TKMDataModule : public QObject
{
    Q_OBJECT
public:
    explicit TKMDataModule(TZRpcClientDBSession *session, QObject *parent = nullptr);
    ~TKMDataModule() override;

    // The session's module; null when none is made.
    static TKMDataModule *Instance();
    // The session's module; a session started without the factory's modules gets both
    // from the factory now, on the global data module's session; null without a session.
    static TKMDataModule *Ensure();
    TZRpcClientDBSession *Session() const { return m_session; }

    // The lookup lists by component name ("qryAfakod", "qryTelephely", ...); null for an
    // unknown name. A list stays closed until a window opens it.
    TZRpcClientDBQuery *Lookup(const QString &component) const;
    TZDataSource *LookupSource(const QString &component) const;
    static QStringList LookupNames();
    // Opens the list in the current language (reopened when its language differs);
    // extra parameters (":pdate", ":paktev" ...) are set by the caller first.
    TZRpcClientDBQuery *OpenLookup(const QString &component);
    // The language parameter of the lists: the current language index plus one.
    static int CurrentLangId();

    // Accounting system parameters, cached per code and kind (an unknown code gives 0,
    // an empty text or false, cached as well). A flag is set when its flag column holds
    // anything at all.
    int KMGetSysParamInt(const QString &code);
    QString KMGetSysParamStr(const QString &code);
    bool KMGetSysParamFlag(const QString &code);
    // Whether the parameter exists (read as a number when not cached yet).
    bool KMSysParamExists(const QString &code);
    void KMEnsureSysParamCache();
    void KMResetSysParamCache();

    // Close dates of kinds 5, 6 and 7 (the end of their day; null before loading or when
    // the server names none).
    void KMLoadCloseDates();
    QDateTime CloseDate(int kind) const;
    // 7 or 6 when the date lies before that kind's close date, else 0; shown when asked.
    int KMCheckCloseDate(bool show, const QDateTime &date);
    void KMShowCloseDateMessage(int kind, const QDateTime &date);
    // The document's booking date checked as above; a failing booking-date lookup counts
    // as an open date.
    int KMCheckDocumentCloseDate(bool show, const QString &documentKind, const QString &documentId);

    QDateTime KMGetServerDate();
    // True for an empty code (no server call) or a known ISO country code.
    bool chk_country_code(const QString &code);
    // True when the accounting master data come from the central system (flag
    // "torzsek_masterbol"); with show the message 9002830 says so.
    bool KMMasterDataLocked(bool show);

    int AccountingUserId() const { return m_accountingUserId; }
    void SetAccountingUserId(int id) { m_accountingUserId = id; }

    // Lines of the fixed-asset list's text export; made on first use.
    QStringList &ExportLines();

    // The own company rows and the current accounting user.
    TZRpcClientDBQuery *qryCegadatok() const { return m_qryCegadatok.get(); }
    TZRpcClientDBQuery *qryUgyintezo() const { return m_qryUgyintezo.get(); }
    // Work queries whose text the calling window sets; "q" serves KMGetServerDate.
    TZRpcClientDBQuery *q() const { return m_q.get(); }
    TZRpcClientDBQuery *qq() const { return m_qq.get(); }
    // Rows of interface calls.
    TZRpcClientDBDataset *qryR() const { return m_qryR.get(); }
    TZRpcClientDBStoredProc *stp() const { return m_stp.get(); }

    // Opens the own company rows and the sites, and places the sites on the own site.
    void OpenOwnCompany(const QString &ownSiteCode);

private:
    std::unique_ptr<TZRpcClientDBQuery> makeQuery(const QStringList &sql);
    struct CacheEntry
    {
        bool hasNum = false, hasStr = false, hasFlag = false, found = false;
        int num = 0;
        QString str;
        bool flag = false;
    };
    CacheEntry &readParam(const QString &code, int kind);
    void loadCloseDateRows(const QString &method, bool onlyKind5);

    TZRpcClientDBSession *m_session = nullptr;
    struct LookupList
    {
        std::unique_ptr<TZRpcClientDBQuery> query;
        std::unique_ptr<TZDataSource> source;
        int langId = 0;
    };
    std::map<QString, LookupList> m_lookups;
    bool m_cacheOpen = false;
    QHash<QString, CacheEntry> m_cache;
    QDateTime m_close5, m_close6, m_close7;
    int m_accountingUserId = -1;
    std::unique_ptr<QStringList> m_exportLines;
    std::unique_ptr<TZRpcClientDBQuery> m_qryCegadatok, m_qryUgyintezo, m_q, m_qq, m_qSyspar, m_qCountry;
    std::unique_ptr<TZRpcClientDBDataset> m_qryR;
    std::unique_ptr<TZRpcClientDBStoredProc> m_stp, m_stpKonyvdat;
};

// A query of the accounting back end on the session with its text.
std::unique_ptr<TZRpcClientDBQuery> KMMakeQuery(TZRpcClientDBSession *session, const QStringList &sql);

// The currencies besides the home one (empty: the system's default currency) that an
// accounting window offers: the accounting's active currencies, or, where the accounting
// keeps none (its currency table missing or empty), every currency of the server's
// register.
QStringList KMForeignCurrencies(TZRpcClientDBSession *session, const QString &home = QString());

// The session's module's operations, for windows that do not hold the module: neutral
// answers (0, empty, false, 0) while no module is made.
int KMGetSysParamInt(const QString &code);
QString KMGetSysParamStr(const QString &code);
bool KMGetSysParamFlag(const QString &code);
void KMLoadCloseDates();
int KMCheckCloseDate(bool show, const QDateTime &date);
QDateTime KMGetServerDate();
bool KMMasterDataLocked(bool show);
// True when the lookup box holds no real key: none, its null value, empty, 0 or -1.
bool KMLookupIsEmpty(const TZDBLookupControl *box);
// The window colour for an editable field, the button-face colour otherwise.
class QColor;
QColor KMEditColor(bool editable);

// The names other accounting windows know these by.
inline void KMReloadCloseDates()
{
    KMLoadCloseDates();
}
inline bool KMMasterDataFromMaster(bool show)
{
    return KMMasterDataLocked(show);
}
