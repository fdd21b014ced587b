/*
 * Edits one project in a modal dialog whose controls are tied by name to a project gate.
 * ShowProjectDetails builds the window, hands the project to the gate, runs the dialog and
 * detaches the project again. The store button checks the name, lets the gate store and closes
 * with Accepted, while the close button rejects without storing. Saving the project is left to the
 * caller, which acts on the returned bool. SetLayout switches between the compact and the advanced
 * height.
 */
#include "fleet/projects/prjwindetails.h"

#include "fleet/projects/projectgates.h"
#include "fleet/projects/projects.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

constexpr int kNameRequired = 1001272;

QLabel *AdvancedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TprojWinDetails::TprojWinDetails(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("projWinDetails"));
    setWindowTitle(GetTextById(1001280));
    ProjectIDEdit = new QLineEdit(this);
    ProjectIDEdit->setObjectName(QStringLiteral("ProjectIDEdit"));
    ProjectNameEdit = new QLineEdit(this);
    ProjectNameEdit->setObjectName(QStringLiteral("ProjectNameEdit"));
    ProjectNameEdit->setMaxLength(200);
    ProjectParentNameEdit = new QLineEdit(this);
    ProjectParentNameEdit->setObjectName(QStringLiteral("ProjectParentNameEdit"));
    ProjectStatusList = new QComboBox(this);
    ProjectStatusList->setObjectName(QStringLiteral("ProjectStatusList"));
    auto *form = new QFormLayout;
    form->addRow(GetTextById(1001281), ProjectIDEdit);
    form->addRow(GetTextById(1001282), ProjectNameEdit);
    form->addRow(GetTextById(1001283), ProjectParentNameEdit);
    form->addRow(GetTextById(1001284), ProjectStatusList);

    AdvancedViewBtn = new QToolButton(this);
    AdvancedViewBtn->setObjectName(QStringLiteral("AdvancedViewBtn"));
    AdvancedViewBtn->setText(GetTextById(1001279));
    AdvancedViewBtn->setCheckable(true);
    // Kept hidden: the window opens in its compact layout and keeps it.
    AdvancedViewBtn->setVisible(false);
    AdvancedPanel = new QWidget(this);
    AdvancedPanel->setObjectName(QStringLiteral("AdvancedPanel"));
    auto *advanced = new QFormLayout(AdvancedPanel);
    struct Detail
    {
        // control is both the label's object name and the visible caption of its row; link is the
        // name the gate binds the label under. The loop further down builds the rows in the order
        // of this table.
        const char *control, *link;
    };
    static const Detail details[] = {{"ProjectCreator", "PROJECT_CREATOR"},
                                     {"ProjectCreated", "PROJECT_CREATED"},
                                     {"ProjectActivator", "PROJECT_ACTIVATOR"},
                                     {"ProjectActivated", "PROJECT_ACTIVATED"},
                                     {"ProjectCloser", "PROJECT_CLOSER"},
                                     {"ProjectClosed", "PROJECT_CLOSED"},
                                     {"ProjectLastModification", "PROJECT_LAST_MODIFICATION"},
                                     {"ProjectLastModifier", "PROJECT_LAST_MODIFIER"},
                                     {"ProjectLastModified", "PROJECT_LAST_MODIFIED"},
                                     {"ProjectParentId", "PROJECT_PARENT_ID"},
                                     {"ProjectChildrenCount", "PROJECT_CHILDREN_COUNT"}};
    ProjectChildrenIds = new QListWidget(AdvancedPanel);
    ProjectChildrenIds->setObjectName(QStringLiteral("ProjectChildrenIds"));

    bStore = new QPushButton(GetTextById(1001271), this);
    bStore->setObjectName(QStringLiteral("bStore"));
    // Enter in an edit presses this button; bClose gives up auto-default so that it can't take
    // over that role when it has the focus.
    bStore->setDefault(true);
    bClose = new QPushButton(GetTextById(1001270), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setAutoDefault(false);
    bRecall = new QPushButton(GetTextById(1001278), this);
    bRecall->setObjectName(QStringLiteral("bRecall"));
    bRecall->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AdvancedViewBtn);
    buttons->addStretch(1);
    buttons->addWidget(bRecall);
    buttons->addWidget(bStore);
    buttons->addWidget(bClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(AdvancedPanel, 1);
    layout->addLayout(buttons);

    m_gate = std::make_unique<TGG_Project>();
    m_gate->BindControl(QStringLiteral("PROJECT_ID"), ProjectIDEdit);
    m_gate->BindControl(QStringLiteral("PROJECT_NAME"), ProjectNameEdit);
    m_gate->BindControl(QStringLiteral("PROJECT_PARENT_NAME"), ProjectParentNameEdit);
    m_gate->BindControl(QStringLiteral("PROJECT_STATUS"), ProjectStatusList);
    for (const Detail &d : details) {
        QLabel *label = AdvancedLabel(AdvancedPanel, d.control);
        advanced->addRow(QLatin1String(d.control), label);
        m_gate->BindControl(QLatin1String(d.link), label);
    }
    advanced->addRow(ProjectChildrenIds);
    m_gate->BindControl(QStringLiteral("PROJECT_CHILDREN_IDS"), ProjectChildrenIds);

    connect(bStore, &QPushButton::clicked, this, [this] { bStoreClick(); });
    connect(bClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(bRecall, &QPushButton::clicked, this, [this] { m_gate->Recall(); });
    connect(AdvancedViewBtn, &QToolButton::clicked, this, [this] { SetLayout(); });
    // Runs before the resize, so the height limits of the compact layout are already in force when
    // the window gets its first size.
    SetLayout();
    resize(420, 222);
    FinishCreate();
}

// Defaulted here because TGG_Project is only declared in the header, and unique_ptr needs the full
// type to delete it. As a member, the gate is destroyed before the base class deletes the child
// controls bound to it.
TprojWinDetails::~TprojWinDetails() = default;

void TprojWinDetails::SetLayout()
{
    const bool advanced = AdvancedViewBtn->isChecked();
    AdvancedPanel->setVisible(advanced);
    ProjectChildrenIds->setFixedHeight(advanced ? 53 : 0);
    // Compact mode sets minimum and maximum to the same 222, which fixes the height and leaves the
    // width free. Advanced mode asks for at least 568 and lifts the upper limit.
    setMinimumHeight(advanced ? 568 : 222);
    setMaximumHeight(advanced ? QWIDGETSIZE_MAX : 222);
}

void TprojWinDetails::SetProject(TProject *project)
{
    m_gate->SetObject(project);
}

void TprojWinDetails::bStoreClick()
{
    // A name of blanks alone counts as empty. The window then stays open with the focus in the
    // name edit, and the gate isn't asked to store.
    if (ProjectNameEdit->text().trimmed().isEmpty()) {
        ShowTextMessage(kNameRequired);
        ProjectNameEdit->setFocus();
        return;
    }
    m_gate->Store();
    accept();
}

bool ShowProjectDetails(TProject *project)
{
    TprojWinDetails window(QApplication::activeWindow());
    window.SetProject(project);
    const bool ok = window.exec() == QDialog::Accepted;
    // The gate lets go of the project while the window still exists; the project itself stays with
    // the caller, whatever the result.
    window.SetProject(nullptr);
    return ok;
}

} // namespace qiro::fleet
