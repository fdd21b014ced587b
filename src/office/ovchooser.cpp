/*
 * A push button that shows which office package a local provider uses and lets the user pick
 * another, or the application default, from a menu. Loaded finds the provider in the window and
 * reconciles it with the choice stored under the window's object name. Menu picks go to the
 * provider, and Refresh then brings caption, check marks and storage into line with it. A kind
 * listener triggers the same Refresh when the provider changes elsewhere. Without a provider the
 * button is disabled.
 */
#include "office/ovchooser.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "office/ovproviders.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

namespace {

QString ovChooserNoProvider()
{
    return QStringLiteral("No Local Provider Found");
}

} // namespace

TZOVChooser::TZOVChooser(QWidget *owner) : QPushButton(owner)
{
    resize(169, 25);
    setFocusPolicy(Qt::StrongFocus);
    m_menu = new QMenu(this);
    m_menu->setMinimumWidth(300);
    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    m_useDefault = m_menu->addAction(GetLangText(-11003, QStringLiteral("Use Default Office")));
    m_useDefault->setCheckable(true);
    m_group->addAction(m_useDefault);
    connect(m_useDefault, &QAction::triggered, this, [this] {
        if (m_provider)
            m_provider->SetUseGlobal(true);
        Refresh();
    });
    m_menu->addSeparator();
    const auto packages = TOVPackageList::Instance().Items();
    // One action per package in list order; refreshItems and Refresh pair actions and packages by
    // index, so that order must not change later. The handler keeps the package pointer, so
    // packages must outlive the button.
    for (TOVPackage *package : packages) {
        QAction *action = m_menu->addAction(package->GetName());
        action->setCheckable(true);
        m_group->addAction(action);
        m_packageActions << action;
        connect(action, &QAction::triggered, this, [this, package] {
            if (!m_provider)
                return;
            m_provider->SetOfficeKind(package->GetKind());
            Refresh();
        });
    }
    connect(this, &QPushButton::clicked, this, &TZOVChooser::showMenu);
    SetProvider(nullptr);
}

// The listener captures this, so it must be removed before the button goes away.
TZOVChooser::~TZOVChooser()
{
    if (m_provider)
        m_provider->RemoveKindListener(this);
}

QString TZOVChooser::VersionText()
{
    return QStringLiteral("Ovelio Office Library\r\nVersion: 1.12.0.0");
}

// Looks only at direct children of the window, and the last local provider found wins. The window
// needs its object name by now, as it is the storage key.
void TZOVChooser::Loaded()
{
    QObject *owner = window();
    TZOVLocalProvider *found = nullptr;
    for (QObject *child : owner->children())
        if (auto *local = dynamic_cast<TZOVLocalProvider *>(child))
            found = local;
    SetProvider(found);
    auto *global = dynamic_cast<TZOVGlobalProvider *>(GlobalProvider());
    if (!m_provider || !global)
        return;
    // Fetched after SetProvider, whose Refresh writes to the storage and could otherwise replace
    // the saved choice before it is read.
    m_storage = global->GetStorage(owner->objectName());
    // A new entry is seeded from the provider; an existing one overrides the provider.
    if (m_storage->IsNew()) {
        m_storage->SetUseGlobal(m_provider->UseGlobal());
        m_storage->SetKind(m_provider->GetOfficeKind());
    } else if (m_storage->UseGlobal()) {
        m_provider->SetUseGlobal(true);
    } else {
        m_provider->SetOfficeKind(m_storage->Kind());
    }
    Refresh();
}

// Detaches from the old provider before taking the new one, so that only the current provider can
// trigger a refresh.
void TZOVChooser::SetProvider(TZOVLocalProvider *provider)
{
    if (m_provider) {
        m_provider->RemoveKindListener(this);
        disconnect(m_destroyedConnection);
    }
    m_provider = provider;
    if (m_provider) {
        m_provider->AddKindListener(this, [this](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) { Refresh(); });
        m_destroyedConnection = connect(m_provider, &QObject::destroyed, this, [this] {
            // Cleared before SetProvider runs: destroyed comes from the QObject destructor, when
            // the provider part is already gone and RemoveKindListener must not be called.
            m_provider = nullptr;
            m_storage = nullptr;
            SetProvider(nullptr);
        });
        Refresh();
    } else {
        setText(ovChooserNoProvider());
    }
    updateEnabled();
}

// Remembers the caller's wish separately, so it still applies when a provider arrives later.
void TZOVChooser::SetWantEnabled(bool value)
{
    m_wantEnabled = value;
    updateEnabled();
}

void TZOVChooser::updateEnabled()
{
    setEnabled(m_provider && m_wantEnabled);
}

void TZOVChooser::refreshItems()
{
    const TOVOfficeKind global = GlobalProvider()->GetOfficeKind();
    const auto packages = TOVPackageList::Instance().Items();
    // Stops at the shorter list, so packages added after construction get no entry.
    for (int i = 0; i < m_packageActions.size() && i < packages.size(); ++i) {
        TOVPackage *package = packages.at(i);
        QAction *action = m_packageActions.at(i);
        const bool installed = package->IsInstalled();
        action->setEnabled(installed);
        // The state and the application-wide mark take the shortcut column, right-aligned.
        QString state = installed ? GetLangText(-11001, QStringLiteral("Installed"))
                                  : GetLangText(-11002, QStringLiteral("Not installed"));
        if (package->GetKind() == global)
            state = GetLangText(-11000, QStringLiteral("Default")) + QStringLiteral("    ") + state;
        action->setText(package->GetName() + QLatin1Char('\t') + state);
        QFont font = m_menu->font();
        font.setBold(package->GetKind() == global);
        action->setFont(font);
        if (!installed && !package->NotInstalledReason().isEmpty())
            action->setToolTip(package->NotInstalledReason());
    }
    // Menus don't show action tooltips by default, and the reasons set above would stay hidden.
    m_menu->setToolTipsVisible(true);
}

void TZOVChooser::Refresh()
{
    refreshItems();
    if (!m_provider)
        return;
    const bool useGlobal = m_provider->UseGlobal();
    const TOVOfficeKind kind = m_provider->GetOfficeKind();
    // The group is exclusive, so checking one action unchecks the rest. setChecked does not emit
    // triggered, so the menu handlers don't run again.
    m_useDefault->setChecked(useGlobal);
    if (!useGlobal) {
        const auto packages = TOVPackageList::Instance().Items();
        for (int i = 0; i < m_packageActions.size() && i < packages.size(); ++i)
            if (packages.at(i)->GetKind() == kind)
                m_packageActions.at(i)->setChecked(true);
    }
    TOVPackage *package = m_provider->GetPackage();
    setText(package ? package->GetName() : QString());
    // Storage exists only after Loaded found a provider and a global provider; until then nothing
    // is saved.
    if (m_storage) {
        m_storage->SetUseGlobal(useGlobal);
        m_storage->SetKind(kind);
    }
}

void TZOVChooser::showMenu()
{
    // Repeated at each opening, since the global default or an installation may have changed
    // without the local provider's listener being called.
    refreshItems();
    m_menu->popup(mapToGlobal(QPoint(-1, height())));
}

// Ctrl+Alt+V shows the version; other keys go to the base class, so the keyboard still works the
// button.
void TZOVChooser::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_V && (event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier)) {
        AppMessageDlg(VersionText(), mtInformation, mbOK);
        return;
    }
    QPushButton::keyPressEvent(event);
}
