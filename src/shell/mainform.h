#pragma once
// The main window a user works from all day: the main menu of every module, the bar
// with the session's brand and site, the status bar (user, data system, versions,
// on-line state, current year), the warnings panel of overdue accounting closes, the
// logo and the timers of reminders, queue alerts, server jobs and the session
// indicator. The session creates it before the login; the post-login steps of the
// global data module fill it.
//
// It lives inside the core window (the program's frame) for the whole session.

#include "controls/zform.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QKeyCombination>
#include <QPointer>
#include <functional>

class QKeyEvent;
#include <memory>

class QLabel;
class QTimer;
class TZComboEdit;
class TZLabel;
class TZMainMenu;
class TZPanel;
class TZSpeedButton;
class TZStatusBar;
class TZEdit;
class Tdata_mod;
class TZApplicationSession;
class TServerJobWatch;
class TSessionIndicator;
class TMainMenuBuilder;
class TMenuDefinition;
class TMenuState;
class TMenuRuleContext;
struct TMenuItemDef;

class TMainForm : public TZForm
{
    Q_OBJECT
public:
    TMainForm(TZApplicationSession *session, Tdata_mod *dataModule, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The session's main window, or null.
    static TMainForm *Instance();

    // Where the installation wants a brand chosen and the session has none: says so and
    // offers the brand chooser at once (the main window's brand box may lie behind a
    // modal window). True when the session has a brand, or needs none.
    static bool RequireBrand(QWidget *owner);

    // Components.
    TZPanel *ZPanel1 = nullptr;
    TZPanel *ZPanel2 = nullptr;
    TZPanel *ZPanel3 = nullptr;
    TZStatusBar *mainStatusBar = nullptr;
    TZLabel *l_webloader = nullptr;
    TZPanel *pnlBrand = nullptr;
    TZLabel *l_brand = nullptr;
    TZComboEdit *e_brand = nullptr;
    TZLabel *lb_site = nullptr;
    TZComboEdit *e_site = nullptr;
    TZPanel *pnlMainTop = nullptr;
    TZPanel *AddressBar = nullptr;
    TZSpeedButton *btnAddressBarBack = nullptr;
    TZSpeedButton *btnAddressBarForward = nullptr;
    TZSpeedButton *btnAddressBarRefresh = nullptr;
    TZSpeedButton *btnAddressBarHome = nullptr;
    TZEdit *UrlEdit = nullptr;
    TZPanel *pnlMainClient = nullptr;
    TZPanel *warnings_panel = nullptr;
    TZPanel *warnings_panel_inner = nullptr;
    TZLabel *Warnings1Label = nullptr;
    TZLabel *Warnings2Label = nullptr;
    TZLabel *DateZLabel2 = nullptr;
    TZLabel *Warnings3Label = nullptr;
    TZLabel *DateZLabel3 = nullptr;
    TZLabel *DMSLogoImage = nullptr;
    TZMainMenu *menuQiro = nullptr;

    QTimer *timer = nullptr;
    QTimer *Timer_c = nullptr;
    QTimer *timer_ZCFM = nullptr;
    QTimer *timer_session = nullptr;
    QTimer *timer_job = nullptr;
    QTimer *timer_blink = nullptr;

    // The status panel texts (0 .. 5).
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

    // Whether the window shows its main menu (only while a user is logged in).
    void SetMenuAttached(bool attached);
    bool MenuAttached() const { return m_menuAttached; }
    // The action of a menu item by its component name, or null.
    QAction *MenuItem(const QString &name) const;
    // Makes the menu's items unless they are made already (they are made when first
    // asked for, so that the login dialog does not wait for them).
    void EnsureMenu();
    // The item when the menu is made already (it is made when first asked for), else none.
    QAction *BuiltMenuItem(const QString &name) const;
    // Runs a menu item as a click would (nothing when it is hidden or disabled).
    bool ClickMenuItem(const QString &name);

    // The menu rules (every rule but the accounting ones) and what follows them.
    void RefreshMainMenu(bool showOnlineInvoiceMessages);
    // The post-login step "createMainMenu": the accounting menu and its warnings.
    void CreateMainMenu();
    // The menu state of the last evaluation.
    bool MenuItemVisible(const QString &name) const;
    bool MenuItemEnabled(const QString &name) const;

    // The run-mode dispatcher of the command line's mode; the process's exit code
    // for modes that end the program, or -1 when the window stays open.
    int ExecuteRunModeChooser();

    // Timers of the session (stopped during long jobs, never run in a run mode).
    TServerJobWatch *JobWatch() const { return m_jobWatch.get(); }
    TSessionIndicator *SessionIndicator() const { return m_sessionIndicator.get(); }

    // The accounting close-date warnings as the accounting module's check found them:
    // the labels of the due checks and the panel, with the close dates kept as texts.
    void ShowAccountingWarnings(bool yearLabelsShown, bool vatLabelsShown, bool panelShown,
                                const QString &yearCloseText, const QString &vatCloseText);
    // The formatted closing dates the warnings check keeps for the screen-info step.
    QString CloseDateYearText() const { return m_closeDateYearText; }
    QString CloseDateVatText() const { return m_closeDateVatText; }

    // The brand/site bar: brand and site names shown in the edits (typing restores them).
    void ShowBrandName(const QString &name);
    void ShowSiteName(const QString &name);

    // Where the logo goes in a client area (centred; at the edge on an axis where it
    // does not fit).
    static QPoint LogoPosition(const QSize &client, const QSize &logo);
    void SetBackgroundColor(const QColor &color);
    QColor BackgroundColor() const { return m_backgroundColor; }
    // The program icon as designed; the icon colour step recolours a copy of it.
    QImage OriginalIcon() const { return m_originalIcon; }

    // Handlers.
    void ZFormResize();
    void FitStatusStrip(const QLabel *panel);
    void mainStatusBarDblClick();
    void ZPanel2Click();
    void e_brandButtonClick();
    void e_brandClear();
    void mi_site_selectClick();
    void mi_disconnectClick(bool reconnect);
    void mi_refreshClick();
    void mi_language_changeClick();
    void Exit1Click();
    void timer_sessionTimer();
    void timer_blinkTimer();
    void wmuserchanged();

    // The language chooser the language change opens: the chosen index, or -1. Tests
    // and later modules replace it.
    static std::function<int(QWidget *owner, int activeIndex)> &LanguageChooser();
    // The brand chooser of the brand change: the chosen brand id, or -1 when cancelled.
    static std::function<int(QWidget *owner, int currentBrandId)> &BrandChooser();

    // The context the menu rules read (the session's data module and this window).
    TMenuRuleContext &RuleContext();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void buildMenu();
    void registerShellCommands();
    void runMenuCommand(const TMenuItemDef &item);
    void evaluateMenu(bool withAccounting);
    void runAccountingWarnings();
    void applyMenuState();
    void followTranslationMenu();
    void sendHostCommand(const QString &command);
    void loadLogo();

    QPointer<TZApplicationSession> m_session;
    QPointer<Tdata_mod> m_dataMod;
    std::unique_ptr<TMenuRuleContext> m_ruleContext;
    std::unique_ptr<TMainMenuBuilder> m_menuBuilder;
    std::unique_ptr<TMenuState> m_menuState;
    std::unique_ptr<TServerJobWatch> m_jobWatch;
    std::unique_ptr<TSessionIndicator> m_sessionIndicator;
    bool m_menuAttached = false;
    bool m_unpostedOffered = false;
    QString m_closeDateYearText;
    QString m_closeDateVatText;
    QString m_brandName;
    QString m_siteName;
    QString m_lastHostCommand;
    QColor m_backgroundColor;
    QImage m_originalIcon;
};

// Process-wide flag of list-price vouchers, toggled from the main window's status bar.
bool ListPriceVoucherMode();
void SetListPriceVoucherMode(bool on);
// True when the key is the shortcut of the main window's menu item of that name: the
// windows that give such a key a meaning of their own ask this (false without a main
// window or when the item has no shortcut).
bool IsMainMenuShortcut(const QString &itemName, const QKeyCombination &key);
// The main window's part-information key pressed in a window of parts: the part
// information search opens for the part the window names (partNumber is read only then)
// and the key is taken; false for any other key.
bool ShowPartInfoOnShortcut(QKeyEvent *event, const std::function<QString()> &partNumber);
