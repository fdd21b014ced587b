#pragma once
// Which office package a window gets: one application-wide provider, at most one
// local provider per window (following the application-wide choice or holding its
// own), the remembered choice per window, and the lookup of the provider to use now.

#include "office/ovapi.h"

#include <QList>
#include <QObject>

#include <functional>

class TCustomIniFile;
class TOVProviderStorage;

class TZOVOfficeProvider : public QObject
{
public:
    using TOVOfficeKindEvent = std::function<void(TZOVOfficeProvider *sender, TOVOfficeKind kind, TOVPackage *package)>;
    using TNotifyEvent = std::function<void(TZOVOfficeProvider *sender)>;

    explicit TZOVOfficeProvider(QObject *owner = nullptr);
    ~TZOVOfficeProvider() override;

    TOVOfficeKindEvent OnPackageNotInstalled;
    TNotifyEvent OnSpreadSheetNotInstalled;
    TNotifyEvent OnWordProcessorNotInstalled;
    void SetOnKindChange(const TOVOfficeKindEvent &handler);

    virtual TOVOfficeKind GetOfficeKind() { return m_kind; }
    virtual void SetOfficeKind(TOVOfficeKind kind);
    virtual TOVSpreadSheet *CreateSpreadSheet();
    virtual TOVWordProcessor *CreateWordProcessor();
    virtual TOVPackage *GetPackage();
    virtual void LoadStates(TCustomIniFile &) {}
    virtual void SaveStates(TCustomIniFile &) {}

    // A new spreadsheet, or null after OnSpreadSheetNotInstalled took a 1002.
    TOVSpreadSheet *GetSpreadSheet();
    TOVWordProcessor *GetWordProcessor();

    // Listeners are kept by their key (the object that listens).
    void AddKindListener(const void *key, const TOVOfficeKindEvent &handler);
    void RemoveKindListener(const void *key);
    int KindListenerCount() const { return int(m_listeners.size()); }
    void NotifyKindChange();

    // While a window is being set up from its stored form, kinds are taken as they
    // come: no installation check and no leaving of the application-wide choice.
    void SetLoading(bool loading) { m_loading = loading; }
    bool Loading() const { return m_loading; }

protected:
    virtual void ApplyKind(TOVOfficeKind kind) { m_kind = kind; }
    void baseSetOfficeKind(TOVOfficeKind kind);
    TOVOfficeKind m_kind = ovMicrosoftOffice;

private:
    QList<QPair<const void *, TOVOfficeKindEvent>> m_listeners;
    bool m_loading = false;
};

class TZOVDefaultProvider : public TZOVOfficeProvider
{
public:
    using TZOVOfficeProvider::TZOVOfficeProvider;

protected:
    // Its kind never changes.
    void ApplyKind(TOVOfficeKind) override {}
};

class TZOVLocalProvider;

class TZOVGlobalProvider : public TZOVOfficeProvider
{
public:
    // Raises 2003 when another application-wide provider exists.
    explicit TZOVGlobalProvider(QObject *owner = nullptr);
    ~TZOVGlobalProvider() override;

    void LoadStates(TCustomIniFile &ini) override;
    void SaveStates(TCustomIniFile &ini) override;
    // The storage of a window by its (lower-cased) name, created when missing.
    TOVProviderStorage *GetStorage(const QString &name);
    const QList<TZOVLocalProvider *> &LocalProviders() const { return m_locals; }

protected:
    void ApplyKind(TOVOfficeKind kind) override;

private:
    friend class TZOVLocalProvider;
    QList<TZOVLocalProvider *> m_locals;
    QList<TOVProviderStorage *> m_storages;
};

class TZOVLocalProvider : public TZOVOfficeProvider
{
public:
    // Raises 2004 when the owner already has a local provider.
    explicit TZOVLocalProvider(QObject *owner);
    ~TZOVLocalProvider() override;
    // A window's own package choice, independent of the application's, starting with
    // kind; a missing package is told where a document is made, not by the provider.
    static TZOVLocalProvider *CreateForWindow(QObject *owner, TOVOfficeKind kind);

    bool UseGlobal() const { return m_useGlobal; }
    void SetUseGlobal(bool value);
    TZOVLocalProvider *Previous() const { return m_previous; }

    TOVOfficeKind GetOfficeKind() override;
    void SetOfficeKind(TOVOfficeKind kind) override;
    TOVSpreadSheet *CreateSpreadSheet() override;
    TOVWordProcessor *CreateWordProcessor() override;
    TOVPackage *GetPackage() override;

private:
    friend class TZOVGlobalProvider;
    void followGlobal();
    void takeGlobalKind(TOVOfficeKind kind);
    bool m_useGlobal = true;
    TZOVLocalProvider *m_previous = nullptr;
};

// The remembered chooser state of one window.
class TOVProviderStorage
{
public:
    explicit TOVProviderStorage(const QString &name) : m_name(name.toLower()) {}
    QString Name() const { return m_name; }
    bool UseGlobal() const { return m_useGlobal; }
    void SetUseGlobal(bool value);
    TOVOfficeKind Kind() const { return m_kind; }
    void SetKind(TOVOfficeKind kind);
    bool IsNew() const { return m_isNew; }
    void Load(TCustomIniFile &ini);
    void Save(TCustomIniFile &ini);

private:
    QString m_name;
    bool m_useGlobal = true;
    TOVOfficeKind m_kind = ovOpenOffice;
    bool m_isNew = true;
};

// The application-wide provider now (the default one until a global provider exists).
TZOVOfficeProvider *GlobalProvider();
TZOVOfficeProvider *DefaultProvider();
TZOVLocalProvider *NewestLocalProvider();
// The provider to use now: the active window's local provider, else the newest local
// provider, else the application-wide one.
TZOVOfficeProvider *GetActiveOfficeProvider();
