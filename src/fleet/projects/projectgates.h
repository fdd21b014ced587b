#pragma once
// The gates that bind projects to controls: one project (TGG_Project: id, name, parent,
// status and the read-only details) and a list (TGG_Projects: the tree and the status
// filter), with the control links of tree views, check-list boxes and list views.

#include "fleet/projects/guigate.h"

#include <QStringList>

class QTreeWidget;

namespace qiro::fleet {

class TProject;
class TProjects;

// The five status names by number; read once from text 1001254 when first asked for.
const QStringList &ProjectStatusNames();
void LoadProjectStatusNames();
void FillProjectStatusItems(QListWidget *items);

class TTreeViewLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    // Rebuilds the tree from the gate's list, whatever the value.
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TCheckListBoxLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TListViewLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    // Only while the list view itself is shown; a hidden one reads as all unchecked.
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TGG_Project : public TGUIGate
{
public:
    explicit TGG_Project(TProject *project = nullptr);
    ~TGG_Project() override;
    TProject *Project() const;

protected:
    void HookObject() override;
    void UnhookObject() override;
};

class TGG_Projects : public TGUIGate
{
public:
    explicit TGG_Projects(TProjects *projects = nullptr);
    ~TGG_Projects() override;
    TProjects *Projects() const;

protected:
    void HookObject() override;
    void UnhookObject() override;
};

} // namespace qiro::fleet
