#pragma once
// The session's cache of lookup lists: each list is fetched from the server the first
// time it is asked for ("get_" and the list's name on ClientSupportInterface) and
// handed out again, as the same data source, for every later request with the same
// name and parameters, until a reload is asked for or the entry is dropped. A reload
// refills the same data set, so every control bound to it follows.
//
// Main thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TDataSource;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;
class Tdata_mod;

class Tbase_datas_modul : public QObject
{
    Q_OBJECT
public:
    // `dataModule` gives the session's current site (null: site 0 stays 0).
    Tbase_datas_modul(TZRpcClientDBSession *session, Tdata_mod *dataModule, QObject *owner = nullptr);
    ~Tbase_datas_modul() override;

    // The module created last and still alive, or null.
    static Tbase_datas_modul *Instance();

    // The key of an entry: "ds_", the name, "_" and the four parameters as text
    // (blank ones empty) joined by "_", passed through SanitizeLookupKey.
    static QString LookupKey(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                             const QVariant &p4);
    // Letters, digits and "_" stay, "," becomes "_", every other byte (code page 1250,
    // UTF-8 for texts it cannot hold) "_" and two upper-case hex digits.
    static QString SanitizeLookupKey(const QString &text);

    // The data source of the name and parameters. A given reply that is not blank is
    // loaded instead of calling the server; null parameters at the end are not sent.
    TDataSource *FetchLookupDS(const QString &name, const QVariant &givenReply, const QVariant &p1 = QVariant(),
                               const QVariant &p2 = QVariant(), const QVariant &p3 = QVariant(),
                               const QVariant &p4 = QVariant(), bool reload = false,
                               const QString &interfaceName = QStringLiteral("ClientSupportInterface"));

    TDataSource *GetUserSitesDS(bool reload = false);
    TDataSource *GetSystemSitesDS(bool reload = false);
    // Site below 0 is sent as 0; 0 means the session's current site.
    TDataSource *GetSystemBrandsDS(int site, bool reload = false);
    TDataSource *GetStyleSheetDS(int styleSetId, bool reload = false);
    TDataSource *GetBrandDS();
    TDataSource *GetCurrencyDS(bool reload = false);
    // The user-interface languages (lang_id, description): row i is language index i.
    TDataSource *GetLanguageDS();
    // The sites (SITE_ID, SITE_CODE, SITE_NAME, CYTY, ADDRESS); callers pass "y" or
    // empty flags.
    TDataSource *GetSiteDS(const QString &flag1, const QString &flag2, int number);

    // Store a reply the caller already holds under the key the getter would use.
    TDataSource *LoadUserSitesDS(const QVariant &reply, bool reload);
    TDataSource *LoadSystemSitesDS(const QVariant &reply, bool reload);
    // The loaded rows are also appended to q_system_brands.
    TDataSource *LoadSystemBrandsDS(const QVariant &reply, int site, bool reload);
    TDataSource *LoadStyleSheetDS(int number, const QVariant &reply, bool reload);

    // Drops the entry of exactly that key (parameters as texts, empty where unused).
    void InvalidateLookupDS(const QString &name, const QString &t1 = QString(), const QString &t2 = QString(),
                            const QString &t3 = QString(), const QString &t4 = QString());
    // Drops every entry whose key contains "ds_" followed by the name.
    void InvalidateLookupDSAll(const QString &name);

    // Number of cached entries.
    int EntryCount() const { return int(m_entries.size()); }

    TZRpcClientDBDataset *q_system_brands() const { return m_systemBrands.get(); }

private:
    struct Entry;

    QPointer<TZRpcClientDBSession> m_session;
    QPointer<Tdata_mod> m_dataModule;
    std::unique_ptr<TZRpcClientDBDataset> m_systemBrands;
    std::vector<std::unique_ptr<Entry>> m_entries;
};
