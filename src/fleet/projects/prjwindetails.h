#pragma once
// The project details window ("Project Details"): the name and status of one project
// with its id and parent shown, all through a project gate.

#include "fleet/projects/petrolcommon.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace qiro::fleet {

class TGG_Project;
class TProject;

class TprojWinDetails : public TZForm
{
    Q_OBJECT
public:
    explicit TprojWinDetails(QWidget *owner = nullptr);
    ~TprojWinDetails() override;

    void SetProject(TProject *project);
    TGG_Project *Gate() const { return m_gate.get(); }

    QLineEdit *ProjectIDEdit = nullptr, *ProjectNameEdit = nullptr, *ProjectParentNameEdit = nullptr;
    QComboBox *ProjectStatusList = nullptr;
    QWidget *AdvancedPanel = nullptr;
    QToolButton *AdvancedViewBtn = nullptr;
    QListWidget *ProjectChildrenIds = nullptr;
    QPushButton *bStore = nullptr, *bClose = nullptr, *bRecall = nullptr;

    void bStoreClick();
    void SetLayout();

private:
    std::unique_ptr<TGG_Project> m_gate;
};

// True when the window closed with OK; the caller saves the project.
bool ShowProjectDetails(TProject *project);

} // namespace qiro::fleet
