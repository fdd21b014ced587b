#pragma once
// The dealer-management client's core: the global data object, the language store,
// the short date format
// kept usable, and the user ini's memory of the last language, user, site and
// main-window bounds.

#include "framework/ui/applicationcore.h"

#include <functional>

class TZGlobalData;
class TZLangData;

class TQiroCore : public TZApplicationCore
{
    Q_OBJECT

public:
    explicit TQiroCore(const TZAppFrameworkConfig &fwConfig);
    ~TQiroCore() override;

    void Create() override;
    void Initialize() override;
    // Writes the user ini; the core window stays until the core is freed.
    void Finalize() override;
    void GetAppConfig(TZAppConfig &config) override;
    QWidget *CreateMainWindow() override;
    // The product's session class; the program registers it at start (the session
    // lives with the main window's modules, which build on this library).
    TZSessionClass GetSessionClass() override;
    static void SetSessionClass(const TZSessionClass &sessionClass);
    // Shows the About box (without the server buttons) through AboutBox().
    void ShowAbout() override;
    // The About box of the administration area, which builds on this library and
    // installs it at start; empty: About shows nothing.
    static std::function<void(QWidget *owner)> &AboutBox();

    // Rewrites the process-wide date separator and short date format.
    void normalize_shortdate_format();
    // The settings of the global data changed.
    void GlobalDataSettingsChanged(QObject *sender);

    TZGlobalData *GlobalData() const { return m_globalData; }
    TZLangData *LangData() const { return m_langData; }

protected:
    void UserIniReopened() override;

private:
    // The main window's bounds from the user ini, each defaulting to its current value.
    void ApplyMainFormBounds(QWidget *window);

    TZGlobalData *m_globalData = nullptr;
    TZLangData *m_langData = nullptr;
};
