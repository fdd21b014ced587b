#pragma once
// The project window: the projects as a tree. The main menu opens it to maintain them
// (add, edit, move a leaf, change the status, merge, see the documents); the project
// pickers open it to choose one or several projects.

#include "fleet/projects/projectpickers.h"

#include "controls/zform.h"

#include <QTreeWidget>

#include <memory>

class QCheckBox;
class QPushButton;
class QWidget;

namespace qiro::fleet {

class TGG_Projects;
class TListView;

// The tree of the project window: drags only leaves, drops onto another project.
class TProjectTree : public QTreeWidget
{
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    std::function<bool()> CanDrag;
    std::function<bool(QTreeWidgetItem *target)> DropOn;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class TprojWinMT : public TZForm
{
    Q_OBJECT
public:
    explicit TprojWinMT(QWidget *owner = nullptr);
    ~TprojWinMT() override;

    void SetOptions(const TProjectOptions &options);
    void SetEditable(bool value);
    void SetShowViewOptions(bool value);
    void SetQueryStatuses(const TProjectStatusSet &statuses);
    void SetMode(int mode);

    TProjects &Projects() { return *m_projects; }
    TProject *GetSelectedProject() const;
    void SelectProjectNode(TProject *project);
    void LoadIfNeeded();
    void Refresh();
    void Reload();

    // The actions of the buttons, keys and the mouse.
    void EditProject();
    void AddNewProject(const QString &parentId);
    void ChangeStatus(int target);
    void ToggleCheck();
    bool CanDragSelected() const;
    // Moves the dragged (selected) leaf under the target's project and saves it at once.
    bool DropSelectedOn(QTreeWidgetItem *target);
    void OKBtnClick();
    void ShowDocuments();
    void MergeProject();

    TProjectTree *ProjectTree = nullptr;
    TListView *QueryStatuses = nullptr;
    QWidget *ProjectEditPanel = nullptr, *ViewOptionsPanel = nullptr;
    QPushButton *AddProjectBtn = nullptr, *EditProjectBtn = nullptr, *DeactivateProjectBtn = nullptr,
                *ActivateProjectBtn = nullptr, *CloseProjectBtn = nullptr, *DeleteProjectBtn = nullptr,
                *ViewBrochuresBtn = nullptr, *b_customer_abridgement = nullptr;
    QPushButton *ShowAllBtn = nullptr, *InvertSelectionBtn = nullptr, *ShowActiveOnlyBtn = nullptr,
                *RefreshBtn = nullptr;
    QCheckBox *AutoFullExpand = nullptr;
    QPushButton *OKBtn = nullptr, *CloseBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void AfterRefresh();
    void RememberSelection();
    void SetStatusChecks(const std::function<bool(int status, bool checked)> &rule);

    std::unique_ptr<TProjects> m_projects;
    std::unique_ptr<TGG_Projects> m_gate;
    TProjectOptions m_options;
    bool m_editable = false;
    bool m_showViewOptions = false;
    TProjectStatusSet m_callerStatuses;
    int m_mode = 0;
    QString m_keptSelection;
};

} // namespace qiro::fleet
